/*
 * Keeps the user's word lists as plain files in the "spelling/" subfolder of the data folder.
 * Every addition goes through appendLine, which creates the folder, takes the settings file lock,
 * reads the old content and writes the whole file back with the new line. Reading goes through
 * words(), which parses the personal file and then each path named in the custom list with
 * parseWordList.
 */
#include "spell/PersonalDictionaries.h"

#include "base/FileIo.h"

#include <QDir>
#include <QFileInfo>

namespace orlavo {

PersonalDictionaries::PersonalDictionaries(const QString &dataFolder)
    : m_folder(dataFolder + QStringLiteral("spelling/")) {}

QStringList parseWordList(const QByteArray &content) {
  QStringList words;
  const QStringList lines = QString::fromUtf8(content).split(u'\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString line = lines[i].trimmed();
    // A byte-order mark can only lead the first line.
    if (i == 0 && line.startsWith(QChar(0xFEFF)))
      line.remove(0, 1);
    bool isCount = false;
    line.toInt(&isCount);
    // Only a number on the first line is taken as the count line and skipped; a number on a later
    // line is kept as a word. Trimming also removes the '\r' of CRLF files.
    if (line.isEmpty() || (i == 0 && isCount) || line.startsWith(u'#'))
      continue;
    const qsizetype slash = line.indexOf(u'/');
    // "word/AB" gives "word"; a line that begins with '/' (slash at 0) is kept whole.
    words.append(slash > 0 ? line.left(slash) : line);
  }
  return words;
}

Status PersonalDictionaries::appendLine(const QString &file, const QString &line) {
  if (!QDir().mkpath(m_folder))
    return Error{QStringLiteral("Cannot create the folder \"%1\".").arg(m_folder)};
  // Taken before the read, so another writer's line cannot be lost between the read and the
  // rewrite.
  SettingsFileLock lock(file);
  if (!lock.status())
    return lock.status();
  Result<QByteArray> old = readWholeFile(file);
  if (!old)
    return old.error();
  QByteArray bytes = old.value();
  // Without this newline, the new word would join a last line that has no line end.
  if (!bytes.isEmpty() && !bytes.endsWith('\n'))
    bytes.append('\n');
  bytes.append(line.toUtf8()).append('\n');
  return writeFileAtomically(file, bytes);
}

Status PersonalDictionaries::addWord(const QString &word) {
  return appendLine(personalFile(), word.trimmed());
}

Status PersonalDictionaries::addCustomDictionary(const QString &path) {
  // Stored as an absolute path, so later reads do not depend on the working directory.
  const QString absolute = QFileInfo(path).absoluteFilePath();
  bool exists = false;
  Result<QByteArray> content = readWholeFile(absolute, &exists);
  if (!content)
    return content.error();
  if (!exists)
    return Error{QStringLiteral("The dictionary file \"%1\" does not exist.").arg(absolute)};
  // A file already listed counts as success and is not written twice.
  if (customDictionaries().contains(absolute))
    return {};
  return appendLine(customListFile(), absolute);
}

QStringList PersonalDictionaries::customDictionaries() const {
  Result<QByteArray> list = readWholeFile(customListFile());
  QStringList out;
  // A list that cannot be read gives an empty result, not an error.
  if (list)
    for (const QString &line : QString::fromUtf8(list.value()).split(u'\n', Qt::SkipEmptyParts))
      if (!line.trimmed().isEmpty())
        out.append(line.trimmed());
  return out;
}

QStringList PersonalDictionaries::words(QStringList *problems) const {
  QStringList out;
  QStringList files = customDictionaries();
  // The personal list comes first, so its words lead the result.
  files.prepend(personalFile());
  for (const QString &file : files) {
    Result<QByteArray> content = readWholeFile(file);
    if (content)
      out += parseWordList(content.value());
    else if (problems)
      problems->append(content.errorMessage());
  }
  return out;
}

} // namespace orlavo
