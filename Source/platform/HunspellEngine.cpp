// The spelling engine over Hunspell; nothing else includes Hunspell's header.
#include "platform/SpellEngine.h"

#include <hunspell/hunspell.hxx>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <mutex>
#include <set>

namespace orlavo {

namespace {

// Every call takes m_mutex, because even const calls change the Hunspell object, the converters
// and the shared buffer.
class HunspellEngine final : public SpellEngine {
public:
  HunspellEngine(QString name, const QString &aff, const QString &dic)
      : m_name(std::move(name)),
        m_hunspell(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData()) {
    // Words are converted to and from the dictionary's own encoding; an encoding Qt does not know
    // falls back to UTF-8.
    const QByteArray encoding = QByteArray(m_hunspell.get_dict_encoding().c_str());
    m_encoder = QStringEncoder(encoding.constData());
    m_decoder = QStringDecoder(encoding.constData());
    if (!m_encoder.isValid() || !m_decoder.isValid()) {
      m_encoder = QStringEncoder(QStringConverter::Utf8);
      m_decoder = QStringDecoder(QStringConverter::Utf8);
    }
  }

  QString name() const override { return m_name; }

  bool spell(QStringView word) const override {
    std::lock_guard lock(m_mutex);
    // Encoded into a kept buffer: a check asks for every word of the text.
    m_buffer.resize(static_cast<size_t>(m_encoder.requiredSpace(word.size())));
    char *end = m_encoder.appendToBuffer(m_buffer.data(), word);
    m_buffer.resize(static_cast<size_t>(end - m_buffer.data()));
    return m_hunspell.spell(m_buffer);
  }

  QStringList suggest(const QString &word) const override {
    std::lock_guard lock(m_mutex);
    QStringList out;
    // Suggestions arrive in the dictionary's encoding and are decoded one at a time.
    for (const std::string &s : m_hunspell.suggest(encode(word)))
      out.append(m_decoder.decode(QByteArrayView(s.data(), static_cast<qsizetype>(s.size()))));
    return out;
  }

  void addWord(const QString &word) override {
    std::lock_guard lock(m_mutex);
    // Changes the loaded dictionary only; nothing is written back to its files.
    m_hunspell.add(encode(word));
  }

private:
  // Callers hold the mutex: the converters keep state between calls.
  std::string encode(const QString &word) const {
    const QByteArray bytes = m_encoder.encode(word);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
  }

  QString m_name;
  mutable std::mutex m_mutex;
  mutable Hunspell m_hunspell;
  mutable QStringEncoder m_encoder;
  mutable QStringDecoder m_decoder;
  mutable std::string m_buffer;
};

// Hunspell accepts any file and then knows no word; a dictionary whose files are
// unreadable or whose word list lacks its count line is refused here instead.
Status checkDictionaryFiles(const QString &aff, const QString &dic) {
  // Both files must open for reading. The first one that does not is named together with Qt's
  // reason.
  for (const QString &path : {aff, dic}) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
      return Error{QStringLiteral("Cannot read the dictionary file \"%1\". %2").arg(path, f.errorString())};
  }
  QFile f(dic);
  (void)f.open(QIODevice::ReadOnly); // opened above
  // readLine(256) reads at most 255 bytes, and a UTF-8 byte order mark is removed before the count
  // is parsed. A negative count, or a file that ends right after its count line, is refused.
  QByteArray first = f.readLine(256).trimmed();
  if (first.startsWith("\xEF\xBB\xBF"))
    first = first.mid(3);
  bool isNumber = false;
  const int count = first.toInt(&isNumber);
  if (!isNumber || count < 0 || f.atEnd())
    return Error{
        QStringLiteral("The dictionary file \"%1\" is damaged: it does not start with its number of words.")
            .arg(dic)};
  return {};
}

} // namespace

// DICPATH folders, split at colons with empty parts skipped, come before the three system folders.
// openSpellDictionary stops at the first folder that holds both files, so DICPATH entries win.
QStringList spellDictionaryFolders() {
  QStringList folders;
  const QString env = qEnvironmentVariable("DICPATH");
  for (const QString &p : env.split(u':', Qt::SkipEmptyParts))
    folders.append(p);
  folders << QStringLiteral("/usr/share/hunspell") << QStringLiteral("/usr/local/share/hunspell")
          << QStringLiteral("/usr/share/myspell/dicts");
  return folders;
}

// A name is listed when some folder holds a readable name.dic with a name.aff beside it. The set
// merges names found in several folders and returns them sorted.
QStringList installedSpellDictionaries(const QStringList &folders) {
  std::set<QString> names;
  for (const QString &folder : folders) {
    const QDir dir(folder);
    for (const QFileInfo &fi : dir.entryInfoList({QStringLiteral("*.dic")}, QDir::Files | QDir::Readable))
      if (QFileInfo::exists(dir.filePath(fi.completeBaseName() + QStringLiteral(".aff"))))
        names.insert(fi.completeBaseName());
  }
  return QStringList(names.begin(), names.end());
}

// The first folder holding both files decides the result. Damaged files there give their error
// even when a later folder has a good copy.
Result<std::unique_ptr<SpellEngine>> openSpellDictionary(const QString &name, const QStringList &folders) {
  for (const QString &folder : folders) {
    const QDir dir(folder);
    const QString dic = dir.filePath(name + QStringLiteral(".dic"));
    const QString aff = dir.filePath(name + QStringLiteral(".aff"));
    if (!QFileInfo::exists(dic) || !QFileInfo::exists(aff))
      continue;
    if (Status s = checkDictionaryFiles(aff, dic); !s)
      return s.error();
    return std::unique_ptr<SpellEngine>(std::make_unique<HunspellEngine>(name, aff, dic));
  }
  return Error{QStringLiteral("No dictionary \"%1\" is installed.").arg(name)};
}

} // namespace orlavo
