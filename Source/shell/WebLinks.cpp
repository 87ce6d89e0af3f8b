#include "shell/WebLinks.h"

#include "base/ProfileIni.h"

#include <QDesktopServices>
#include <QUrl>

namespace orlavo {

QString UrlTable::address(const QString &section, const QString &key) const {
  return TProfileIni(m_fileName).ReadString(section, key, QString());
}

QString resolveWebLink(const UrlTable &table, const QString &nameOrAddress, bool lookUp,
                       const QString &section) {
  return lookUp ? table.address(section, nameOrAddress) : nameOrAddress;
}

void openAddress(const QString &address) {
  // The desktop service starts the handler with the address as its argument; an empty
  // or unusable address simply opens nothing.
  QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

void OpenWebLink(const UrlTable &table, const QString &nameOrAddress, bool lookUp, const QString &section) {
  openAddress(resolveWebLink(table, nameOrAddress, lookUp, section));
}

} // namespace orlavo
