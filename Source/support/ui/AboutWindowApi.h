#pragma once

#include <QString>

namespace orlavo {

// What the about box asks of the main window.
class AboutWindowApi {
public:
  virtual ~AboutWindowApi() = default;
  // Opens a key of the URL table.
  virtual void OpenWebLink(const QString &key, bool lookUp) = 0;
  // The program folder, with its trailing separator (the splash's pictures live there).
  virtual QString programFolder() const = 0;
  // Shows the licences of the libraries the program is built with.
  virtual void showLicences() = 0;
};

} // namespace orlavo
