#include "speech/SpeechMessages.h"

namespace orlavo {

QString speechMessageDefault(int number) {
  switch (number) {
  case kMsgEditor:
    return QStringLiteral("Editor");
  case kMsgReading:
    return QStringLiteral("Reading");
  case kMsgTypeAndRead:
    return QStringLiteral(" (Type and Read)");
  case kMsgPause:
    return QStringLiteral("Pause");
  case kMsgRead:
    return QStringLiteral("Read");
  case kMsgResume:
    return QStringLiteral("Resume");
  case kMsgVoiceDamaged:
    return QStringLiteral("Sorry, but this voice is possibly damaged.");
  default:
    return {};
  }
}

} // namespace orlavo
