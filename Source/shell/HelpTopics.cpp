/*
 * Builds the help file's path and qthelp: addresses from topic strings, normalising separators and
 * prefixes before adding the help namespace and folder.
 */
#include "shell/HelpTopics.h"

namespace orlavo {

QString helpFilePath(const QString &programFolder) {
  return programFolder + QStringLiteral("Help/Help.qch");
}

QUrl helpTopicUrl(const QString &topic) {
  QString path = topic.trimmed();
  // Backslashes are replaced first, so "::\x.html" becomes "::/x.html" and then "x.html".
  path.replace(u'\\', u'/');
  if (path.startsWith(QStringLiteral("::")))
    path.remove(0, 2);
  while (path.startsWith(u'/'))
    path.remove(0, 1);
  if (path.isEmpty())
    path = QString::fromLatin1(kHelpContentsTopic).replace(u'\\', u'/');
  QUrl url;
  url.setScheme(QStringLiteral("qthelp"));
  url.setHost(QString::fromLatin1(kHelpNamespace));
  url.setPath(u'/' + QString::fromLatin1(kHelpFolder) + u'/' + path);
  return url;
}

} // namespace orlavo
