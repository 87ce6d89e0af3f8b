#pragma once

#include <QString>

#include <functional>

namespace orlavo {

// Numbers of the message texts the speech commands show.
enum SpeechMessageNumber : int {
  kMsgEditor = 31,
  kMsgReading = 32,
  kMsgTypeAndRead = 33,
  kMsgPause = 34,
  kMsgRead = 35,
  kMsgResume = 36,
  kMsgVoiceDamaged = 40,
};

// The built-in English text of a message number; empty for numbers not listed above.
QString speechMessageDefault(int number);

// Looks message texts up by number; the language files replace the defaults.
using MessageLookup = std::function<QString(int)>;

} // namespace orlavo
