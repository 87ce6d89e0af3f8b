#pragma once

#include <QString>
#include <QUrl>

namespace orlavo {

// What the converter plug-in installer asks of the main window.
class PluginWindowApi {
public:
  virtual ~PluginWindowApi() = default;
  virtual QString Lng(int n) const = 0;
  // The program's message dialog (the icon and buttons of base/MessageDialogApi.h).
  virtual int tell(const QString &text, int iconKind) = 0;
  // Opens a key of the URL table.
  virtual void OpenWebLink(const QString &key, bool lookUp) = 0;
  // Where the bundle is fetched from, and the data folder it is installed into.
  virtual QUrl pluginAddress() const = 0;
  virtual QString dataFolder() const = 0;
  // After an installation: the file filters offer the converted types, and the
  // document that waited for the converter opens.
  virtual void converterInstalled() = 0;
};

} // namespace orlavo
