#include "base/ProfileIni.h"

#include "base/FileIo.h"
#include "base/TextCodec.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <sys/stat.h>

#include <atomic>
#include <map>
#include <vector>

namespace orlavo {

namespace {

std::atomic<quint64> g_parseCount{0};

// What identifies a file's content on disk without reading it.
struct DiskStamp {
  bool exists = false;
  quint64 device = 0;
  quint64 inode = 0;
  qint64 size = -1;
  qint64 mtimeNs = 0;
  bool operator==(const DiskStamp &) const = default;
};

DiskStamp stampOf(const QString &fileName) {
  struct stat st {};
  DiskStamp s;
  if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
    return s;
  s.exists = true;
  s.device = st.st_dev;
  s.inode = st.st_ino;
  s.size = st.st_size;
  s.mtimeNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return s;
}

QString unquote(const QString &v) {
  if (v.size() >= 2 && v.front() == u'"' && v.back() == u'"')
    return v.mid(1, v.size() - 2);
  return v;
}

} // namespace

// The parsed file: sections in file order with their raw lines, and indexes by lower-case
// name so that a lookup in a file of thousands of sections is one hash probe.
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

  // exact: always ask the disk (before a write, which would otherwise put older lines
  // back over another writer's change).
  void refreshIfChanged(bool exact) {
    if (m_dirty)
      return;
    // A lookup loop reads thousands of keys in a row; for reads, asking the disk once a
    // millisecond is enough to see another writer's change.
    if (!exact && m_loaded && m_lastCheck.isValid() && m_lastCheck.nsecsElapsed() < kRecheckNs)
      return;
    m_lastCheck.start();
    const DiskStamp now = stampOf(m_fileName);
    if (m_loaded && now == m_stamp)
      return;
    load(now);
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
    m_dirty = true;
  }

  void eraseSection(const QString &section) {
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
    if (erased) {
      rebuildSectionIndex();
      m_dirty = true;
    }
  }

  void deleteKey(const QString &section, const QString &key) {
    Section *s = findMutable(section);
    if (!s)
      return;
    auto it = s->keyIndex.constFind(key.toLower());
    if (it == s->keyIndex.constEnd())
      return;
    s->lines.erase(s->lines.begin() + *it);
    s->reindex();
    m_dirty = true;
  }

  QStringList sectionNames() const {
    QStringList names;
    for (const Section &s : m_sections)
      if (!s.header.isEmpty())
        names.append(s.name);
    return names;
  }

  void flush() {
    if (!m_dirty)
      return;
    QStringList out;
    for (const Section &s : m_sections) {
      if (!s.header.isEmpty())
        out.append(s.header);
      for (const Line &l : s.lines)
        out.append(l.raw);
    }
    writeFileAtomically(m_fileName, encodeSettingsLines(out));
    m_dirty = false;
    m_stamp = stampOf(m_fileName);
  }

private:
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

  void load(const DiskStamp &stamp) {
    m_sections.clear();
    m_sections.push_back(Section{}); // lines before the first header
    if (stamp.exists) {
      const QStringList lines = splitLines(decodeTextWithBom(readWholeFile(m_fileName)));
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
    m_stamp = stamp;
    m_loaded = true;
  }

  QString m_fileName;
  std::vector<Section> m_sections;
  QHash<QString, int> m_sectionIndex;
  static constexpr qint64 kRecheckNs = 1000000;
  DiskStamp m_stamp;
  QElapsedTimer m_lastCheck;
  bool m_loaded = false;
  bool m_dirty = false;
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
  // The last object on a file writes what is still pending; an error here cannot
  // propagate out of a destructor, and settings writes ignore their errors.
  if (m_doc.use_count() <= 2) {
    try {
      m_doc->flush();
    } catch (const IoError &) {
    }
  }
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

void TProfileIni::UpdateFile() {
  m_doc->flush();
}

quint64 TProfileIni::parseCount() {
  return g_parseCount.load();
}

} // namespace orlavo
