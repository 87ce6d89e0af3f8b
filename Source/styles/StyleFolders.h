#pragma once

#include <QString>
#include <QStringList>

namespace orlavo {

// The style folders under stylesFolder in the order the directory listing gives them,
// without entries whose names begin with "_" or "." and without plain files.
QStringList listStyleFolders(const QString &stylesFolder);
// The position of name in names, letter case ignored; -1 when absent.
int findStyleName(const QStringList &names, const QString &name);
// A style item's hint: the template with every "%STYLE%" (any letter case) replaced.
QString styleItemHint(QString hintTemplate, const QString &styleName);
// The number in a style item's name ("Style_3" gives 3); -1 when there is none.
int styleItemNumber(const QString &itemName);

} // namespace orlavo
