#include "speech/SpeechMessages.h"

#include "localisation/MessageList.h"

namespace orlavo {

QString speechMessageDefault(int number) {
  switch (number) {
  case kMsgEditor:
  case kMsgReading:
  case kMsgTypeAndRead:
  case kMsgPause:
  case kMsgRead:
  case kMsgResume:
  case kMsgVoiceDamaged:
    return MessageList::builtInText(number);
  case kLngReadingStopped:
    return QStringLiteral("Stopped");
  default:
    return {};
  }
}

} // namespace orlavo
