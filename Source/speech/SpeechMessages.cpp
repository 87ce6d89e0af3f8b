/*
 * Supplies the texts the speech commands show. One part gives built-in English defaults by message
 * number. The other turns a known English engine problem into its language-file text.
 */
#include "speech/SpeechMessages.h"

#include "localisation/MessageList.h"
#include "platform/FliteSpeech.h"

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

QString speechProblemText(const QString &problem, const MessageLookup &lookup) {
  const std::pair<QString, int> known[] = {{fliteVoiceNotLoadedMessage(), kLngFliteVoiceNotLoaded}};
  for (const auto &[english, number] : known) {
    if (problem != english)
      continue;
    // Without a lookup, or with an empty translation, the engine's English text is shown as it is,
    // so a problem never appears blank.
    const QString text = lookup ? lookup(number) : QString();
    return text.isEmpty() ? problem : text;
  }
  return problem;
}

} // namespace orlavo
