#pragma once

#include <QString>

namespace orlavo {

// What the get-more-voices dialog asks of the main window.
class EnginesWindowApi {
public:
  virtual ~EnginesWindowApi() = default;
  // Opens the address stored under key in a section of the URL table.
  virtual void openUrlTableLink(const QString &section, const QString &key) = 0;
  // Text n of the current language file; empty when it has none.
  virtual QString Lng(int n) const = 0;
  // Speaks the welcome text as the first start greets the user.
  virtual void SpeakWelcome() = 0;
};

} // namespace orlavo
