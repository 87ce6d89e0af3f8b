#pragma once

#include <QString>

#include <array>
#include <functional>

namespace orlavo {

// The run-time messages and labels that the program's code asks for by number (the
// main window's list LngElements). Starts with the built-in English texts; applying a
// language and translating a dialog replace them.
class MessageList {
public:
  static constexpr int kCount = 53;

  MessageList();

  // Throws std::out_of_range for a number outside 0..52: asking for one is a
  // programming error.
  const QString &text(int n) const;
  void setText(int n, const QString &text);
  int count() const { return kCount; }

  static QString builtInText(int n);

  // Called after a text changed (the language debug view shows the list).
  std::function<void(int)> changed;

private:
  std::array<QString, kCount> m_texts;
};

// The support address named in the built-in help message.
inline constexpr const char *kSupportEmailAddress = "support@fenwold.com";

} // namespace orlavo
