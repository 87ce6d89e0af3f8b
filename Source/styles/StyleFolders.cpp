/*
 * Finds style folders in a directory, matches names ignoring letter case, fills a hint template
 * and reads item numbers from names.
 */
#include "styles/StyleFolders.h"

#include <QDirIterator>
#include <QFileInfo>

namespace orlavo {

QStringList listStyleFolders(const QString &stylesFolder) {
  QStringList names;
  // Hidden entries are listed too, so a hidden folder whose name does not begin with "." still
  // counts.
  QDirIterator it(stylesFolder, QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  while (it.hasNext()) {
    const QFileInfo info = it.nextFileInfo();
    const QString name = info.fileName();
    if (name.startsWith(u'_') || name.startsWith(u'.') || !info.isDir())
      continue;
    names.append(name);
  }
  return names;
}

int findStyleName(const QStringList &names, const QString &name) {
  for (qsizetype i = 0; i < names.size(); ++i)
    if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
      return int(i);
  return -1;
}

QString styleItemHint(QString hintTemplate, const QString &styleName) {
  return hintTemplate.replace(QStringLiteral("%STYLE%"), styleName, Qt::CaseInsensitive);
}

int styleItemNumber(const QString &itemName) {
  const qsizetype at = itemName.indexOf(u'_');
  if (at < 0)
    return -1;
  bool ok = false;
  // Everything after the first "_" must be a number, so "A_B_2" gives -1.
  const int n = itemName.mid(at + 1).toInt(&ok);
  return ok ? n : -1;
}

} // namespace orlavo
