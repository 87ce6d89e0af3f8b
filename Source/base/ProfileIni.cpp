#include "base/ProfileIni.h"

#include "base/FileIo.h"
#include "base/TextCodec.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>

#include <atomic>
#include <map>
#include <vector>

namespace orlavo {

namespace {

Q_LOGGING_CATEGORY(lcSettings, "orlavo.settings")

std::atomic<quint64> g_parseCount{0};

QString unquote(const QString &v) {
  if (v.size() >= 2 && v.front() == u'"' && v.back() == u'"')
    return v.mid(1, v.size() - 2);
  return v;
}

} // namespace

// The parsed file: sections in file order with their raw lines, and indexes by lower-case
// name so that a lookup in a file of thousands of sections is one hash probe.
//
// The changes made through it are kept as a list besides: when the file changes on disk,
// and before every write of the file, the file is read afresh and the list applied on
// top, so that another writer's keys are never replaced by older values read earlier.
class IniDocument {
public:
  struct Line {
    QString raw;
    QString key;   // trimmed key; empty when the line is no key line
    QString value; // trimmed value
    bool isKey = false;
  };
  struct Section {
    QString name;
    QString header; // raw header line; empty for the lines before the first header
    std::vector<Line> lines;
    QHash<QString, int> keyIndex; // lower-case key -> first line with that key
    void reindex() {
      keyIndex.clear();
      for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (lines[i].isKey) {
          const QString k = lines[i].key.toLower();
          if (!keyIndex.contains(k))
            keyIndex.insert(k, i);
        }
    }
  };

  explicit IniDocument(QString fileName) : m_fileName(std::move(fileName)) {}

  // exact: always ask the disk (before a write, so that it is placed in the file as it
  // is now).
  void refreshIfChanged(bool exact) {
    // A lookup loop reads thousands of keys in a row; for reads, asking the disk once a
    // millisecond is enough to see another writer's change.
    if (!exact && m_loaded && m_lastCheck.isValid() && m_lastCheck.nsecsElapsed() < kRecheckNs)
      return;
    m_lastCheck.start();
    if (m_loaded && fileStamp(m_fileName) == m_stamp)
      return;
    reload();
  }

  // Reads the file whatever its stamp says: a stamp can repeat (a reused inode number,
  // a rewrite within the time granularity), so a read-modify-write under the lock
  // never trusts it.
  void reload() {
    m_lastCheck.start();
    bool exists = false;
    FileStamp stamp;
    Result<QByteArray> bytes = readWholeFile(m_fileName, &exists, &stamp);
    if (!bytes) {
      // Reads never fail: the file reads as empty until it changes. Said once per state
      // of the file, not at every read.
      stamp = fileStamp(m_fileName);
      if (!m_loaded || stamp != m_stamp)
        qCWarning(lcSettings).noquote() << bytes.errorMessage();
      exists = false;
    }
    parse(bytes.valueOr(QByteArray()), exists);
    m_stamp = stamp;
    replayChanges();
  }

  const Section *find(const QString &section) const {
    auto it = m_sectionIndex.constFind(section.toLower());
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections[static_cast<size_t>(*it)];
  }
  const Line *find(const QString &section, const QString &key) const {
    const Section *s = find(section);
    if (!s)
      return nullptr;
    auto it = s->keyIndex.constFind(key.toLower());
    return it == s->keyIndex.constEnd() ? nullptr : &s->lines[static_cast<size_t>(*it)];
  }

  void write(const QString &section, const QString &key, const QString &value) {
    m_changes.push_back(Change{Change::Kind::Write, section, key, value});
    apply(m_changes.back());
  }
  void eraseSection(const QString &section) {
    m_changes.push_back(Change{Change::Kind::EraseSection, section, {}, {}});
    apply(m_changes.back());
  }
  void deleteKey(const QString &section, const QString &key) {
    m_changes.push_back(Change{Change::Kind::DeleteKey, section, key, {}});
    apply(m_changes.back());
  }

  QStringList sectionNames() const {
    QStringList names;
    for (const Section &s : m_sections)
      if (!s.header.isEmpty())
        names.append(s.name);
    return names;
  }

  // Writes this program's changes into the file as it is now, under the lock that keeps
  // other writers out meanwhile. A file that exists but cannot be read is not replaced.
  // On failure the changes stay for the next flush.
  Status flush() {
    if (m_changes.empty())
      return {};
    SettingsFileLock lock(m_fileName);
    if (!lock.status())
      return lock.status();
    bool exists = false;
    FileStamp stamp;
    const Result<QByteArray> current = readWholeFile(m_fileName, &exists, &stamp);
    if (!current)
      return current.error();
    parse(current.value(), exists);
    m_stamp = stamp;
    replayChanges();
    const QByteArray bytes = serialize();
    if (exists ? bytes != current.value() : !bytes.isEmpty()) {
      if (Status written = writeFileAtomically(m_fileName, bytes); !written)
        return written;
      m_stamp = fileStamp(m_fileName);
    }
    m_changes.clear();
    m_lastCheck.start();
    return {};
  }

private:
  struct Change {
    enum class Kind { Write, EraseSection, DeleteKey };
    Kind kind;
    QString section;
    QString key;
    QString value;
  };

  void apply(const Change &c) {
    switch (c.kind) {
    case Change::Kind::Write:
      applyWrite(c.section, c.key, c.value);
      break;
    case Change::Kind::EraseSection:
      applyEraseSection(c.section);
      break;
    case Change::Kind::DeleteKey:
      applyDeleteKey(c.section, c.key);
      break;
    }
  }

  void replayChanges() {
    for (const Change &c : m_changes)
      apply(c);
  }

  void applyWrite(const QString &section, const QString &key, const QString &value) {
    Section *s = findMutable(section);
    if (!s) {
      // A new section goes to the end, separated from what precedes by a blank line.
      if (!m_sections.empty() && !lastLineBlank())
        m_sections.back().lines.push_back(Line{});
      Section fresh;
      fresh.name = section;
      fresh.header = u'[' + section + u']';
      m_sections.push_back(std::move(fresh));
      m_sectionIndex.insert(section.toLower(), static_cast<int>(m_sections.size() - 1));
      s = &m_sections.back();
    }
    Line line;
    line.raw = key + u'=' + value;
    line.key = key;
    line.value = value;
    line.isKey = true;
    auto it = s->keyIndex.constFind(key.toLower());
    if (it != s->keyIndex.constEnd()) {
      auto &existing = s->lines[static_cast<size_t>(*it)];
      line.key = existing.key; // the file keeps the key's own spelling
      line.raw = existing.key + u'=' + value;
      existing = std::move(line);
    } else {
      // New keys follow the section's last non-blank line.
      size_t at = s->lines.size();
      while (at > 0 && trimControl(s->lines[at - 1].raw).isEmpty())
        --at;
      s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
      s->reindex();
    }
  }

  void applyEraseSection(const QString &section) {
    const QString lower = section.toLower();
    bool erased = false;
    for (size_t i = 0; i < m_sections.size();) {
      if (!m_sections[i].header.isEmpty() && m_sections[i].name.toLower() == lower) {
        m_sections.erase(m_sections.begin() + static_cast<std::ptrdiff_t>(i));
        erased = true;
      } else {
        ++i;
      }
    }
    if (erased)
      rebuildSectionIndex();
  }

  void applyDeleteKey(const QString &section, const QString &key) {
    Section *s = findMutable(section);
    if (!s)
      return;
    auto it = s->keyIndex.constFind(key.toLower());
    if (it == s->keyIndex.constEnd())
      return;
    s->lines.erase(s->lines.begin() + *it);
    s->reindex();
  }

  QByteArray serialize() const {
    QStringList out;
    for (const Section &s : m_sections) {
      if (!s.header.isEmpty())
        out.append(s.header);
      for (const Line &l : s.lines)
        out.append(l.raw);
    }
    return encodeSettingsLines(out);
  }

  Section *findMutable(const QString &section) {
    auto it = m_sectionIndex.constFind(section.toLower());
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections[static_cast<size_t>(*it)];
  }

  bool lastLineBlank() const {
    const Section &last = m_sections.back();
    if (last.lines.empty())
      return last.header.isEmpty();
    return trimControl(last.lines.back().raw).isEmpty();
  }

  void rebuildSectionIndex() {
    m_sectionIndex.clear();
    for (int i = 0; i < static_cast<int>(m_sections.size()); ++i) {
      const Section &s = m_sections[static_cast<size_t>(i)];
      if (s.header.isEmpty())
        continue;
      const QString k = s.name.toLower();
      if (!m_sectionIndex.contains(k))
        m_sectionIndex.insert(k, i);
    }
  }

  void parse(const QByteArray &bytes, bool exists) {
    m_sections.clear();
    m_sections.push_back(Section{}); // lines before the first header
    if (exists) {
      const QStringList lines = splitLines(decodeTextWithBom(bytes));
      for (const QString &raw : lines) {
        const QString t = trimControl(raw);
        if (t.size() >= 2 && t.startsWith(u'[') && t.endsWith(u']')) {
          Section s;
          s.name = trimControl(t.mid(1, t.size() - 2));
          s.header = raw;
          m_sections.push_back(std::move(s));
          continue;
        }
        Line line;
        line.raw = raw;
        const qsizetype eq = raw.indexOf(u'=');
        if (eq >= 0 && !t.startsWith(u';')) {
          line.key = trimControl(raw.left(eq));
          line.value = trimControl(raw.mid(eq + 1));
          line.isKey = !line.key.isEmpty();
        }
        m_sections.back().lines.push_back(std::move(line));
      }
      ++g_parseCount;
    }
    for (Section &s : m_sections)
      s.reindex();
    rebuildSectionIndex();
    m_loaded = true;
  }

  QString m_fileName;
  std::vector<Section> m_sections;
  QHash<QString, int> m_sectionIndex;
  std::vector<Change> m_changes; // made here and not yet in the file
  static constexpr qint64 kRecheckNs = 1000000;
  FileStamp m_stamp;
  QElapsedTimer m_lastCheck;
  bool m_loaded = false;
};

namespace {

// One parsed document per file, shared while objects on it exist and kept afterwards so
// the next object on the same unchanged file needs no parse.
QMutex g_registryMutex;
std::map<QString, std::shared_ptr<IniDocument>> &registry() {
  static std::map<QString, std::shared_ptr<IniDocument>> r;
  return r;
}

std::shared_ptr<IniDocument> documentFor(const QString &fileName) {
  const QString key = QFileInfo(fileName).absoluteFilePath();
  QMutexLocker lock(&g_registryMutex);
  auto &r = registry();
  auto it = r.find(key);
  if (it == r.end())
    it = r.emplace(key, std::make_shared<IniDocument>(key)).first;
  return it->second;
}

} // namespace

TProfileIni::TProfileIni(const QString &fileName) : m_fileName(fileName), m_doc(documentFor(fileName)) {}

TProfileIni::~TProfileIni() {
  // The last object on a file writes what is still pending. Nobody is left to hear of
  // a failure: it is logged, and the changes stay for the next object's write.
  if (m_doc.use_count() <= 2)
    logIgnoredSettingsFailure(m_doc->flush());
}

TProfileIni::WriteLock::WriteLock(TProfileIni &ini)
    : m_lock(std::make_unique<SettingsFileLock>(ini.m_fileName)) {
  ini.m_doc->reload();
}

TProfileIni::WriteLock::~WriteLock() = default;

const Status &TProfileIni::WriteLock::status() const {
  return m_lock->status();
}

IniDocument &TProfileIni::doc() const {
  m_doc->refreshIfChanged(false);
  return *m_doc;
}

IniDocument &TProfileIni::docForWrite() {
  m_doc->refreshIfChanged(true);
  return *m_doc;
}

QString TProfileIni::ReadString(const QString &section, const QString &key,
                                const QString &defaultValue) const {
  const auto *line = doc().find(section, key);
  return line ? unquote(line->value) : defaultValue;
}

int TProfileIni::ReadInteger(const QString &section, const QString &key, int defaultValue) const {
  const auto *line = doc().find(section, key);
  int value = 0;
  return line && parseIniInteger(unquote(line->value), value) ? value : defaultValue;
}

bool TProfileIni::ReadBool(const QString &section, const QString &key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double TProfileIni::ReadFloat(const QString &section, const QString &key, double defaultValue) const {
  const auto *line = doc().find(section, key);
  if (!line)
    return defaultValue;
  QString t = unquote(line->value);
  t.replace(u',', u'.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? v : defaultValue;
}

void TProfileIni::WriteString(const QString &section, const QString &key, const QString &value) {
  docForWrite().write(section, key, value);
}

void TProfileIni::WriteInteger(const QString &section, const QString &key, int value) {
  WriteString(section, key, QString::number(value));
}

void TProfileIni::WriteBool(const QString &section, const QString &key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TProfileIni::WriteFloat(const QString &section, const QString &key, double value) {
  WriteString(section, key, QString::number(value, 'g', 15));
}

bool TProfileIni::SectionExists(const QString &section) const {
  return doc().find(section) != nullptr;
}

bool TProfileIni::ValueExists(const QString &section, const QString &key) const {
  return doc().find(section, key) != nullptr;
}

QStringList TProfileIni::ReadSections() const {
  return doc().sectionNames();
}

QStringList TProfileIni::ReadSection(const QString &section) const {
  QStringList keys;
  if (const auto *s = doc().find(section))
    for (const auto &l : s->lines)
      if (l.isKey)
        keys.append(l.key);
  return keys;
}

void TProfileIni::EraseSection(const QString &section) {
  docForWrite().eraseSection(section);
}

void TProfileIni::DeleteKey(const QString &section, const QString &key) {
  docForWrite().deleteKey(section, key);
}

Status TProfileIni::UpdateFile() {
  return m_doc->flush();
}

quint64 TProfileIni::parseCount() {
  return g_parseCount.load();
}

void logIgnoredSettingsFailure(const Status &status) {
  if (!status)
    qCWarning(lcSettings).noquote() << status.errorMessage();
}

} // namespace orlavo
