#include "app/TempCleanup.h"

#include <QDir>
#include <QFile>

namespace orlavo {

int deleteTempTextFiles(const QString &folder) {
  if (folder.isEmpty())
    return 0;
  QDir dir(folder);
  // Hidden files are listed too, so that the rule below, not the filter, keeps them.
  const QStringList names = dir.entryList(
      {QStringLiteral("*.txt")}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
  int deleted = 0;
  for (const QString &name : names) {
    if (name.startsWith(u'.') || !name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
      continue;
    if (QFile::remove(dir.filePath(name)))
      ++deleted;
  }
  return deleted;
}

} // namespace orlavo
