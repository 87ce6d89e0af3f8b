/*
 * Lists the installed language files with their names and images, and decides whether a language
 * file's version is older than the program's.
 */
#include "localisation/LanguageList.h"

#include <QDir>

namespace orlavo {

Result<std::vector<LanguageListEntry>> listLanguageFiles(LanguageTexts &texts,
                                                         const QString &languagesFolder) {
  // Each file is loaded as the inspected file of texts; this copy brings back the one that was
  // inspected before the listing.
  const LanguageTexts remembered = texts;
  std::vector<LanguageListEntry> entries;
  const QDir dir(languagesFolder);
  const QStringList files = dir.entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Unsorted);
  for (const QString &file : files) {
    if (Status s = texts.LoadLanguageFile(dir.filePath(file)); !s)
      return s.error();
    entries.push_back({file, texts.LngStr(QStringLiteral("Name")),
                       languagesFolder + texts.LngStr(QStringLiteral("Image"))});
  }
  texts = remembered;
  return entries;
}

bool languageFileOutdated(const QString &olVersion, const QString &programVersion) {
  bool ok = false;
  const QString a = QString(olVersion).remove(u'.').left(2);
  const int fileVersion = a.toInt(&ok);
  if (!ok || a.isEmpty() || !a.at(0).isDigit())
    return false;
  // The program version is cut to as many digits as the file's number has: "5" gives 5, which is
  // compared with the program's first digit only, so 5 against 5.2 is not older.
  const int digits = static_cast<int>(QString::number(fileVersion).size());
  const int program = QString(programVersion).remove(u'.').left(digits).left(2).toInt(&ok);
  if (!ok)
    return false;
  return fileVersion < program;
}

} // namespace orlavo
