#pragma once

#include <QString>
#include <QUrl>

namespace orlavo {

// What the bug report dialog asks of the main window.
class BugReportWindowApi {
public:
  virtual ~BugReportWindowApi() = default;
  virtual int MessageDialog(const QString &text, int iconKind, const QString &caption, int buttonsKind) = 0;
  // A message text (the hidden list), and a language text, in the current language.
  virtual QString messageText(int number) const = 0;
  virtual QString Lng(int number) const = 0;
  // Speaks a spoken-help text.
  virtual void readHelp(int number) = 0;
  // An address of the URL table, section URLs.
  virtual QString urlAddress(const QString &key) const = 0;
  // Hands an address to the desktop (the mail program for mailto:).
  virtual void openAddress(const QUrl &url) = 0;
  virtual QString programFolder() const = 0;
  virtual QString dataFolder() const = 0;
};

} // namespace orlavo
