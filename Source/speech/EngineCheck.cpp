/*
 * Decides at start-up whether any speech engine can speak, from a probe of the generation-5 voice
 * object and a count of both generations, and builds the caption and text of the message shown
 * when none can.
 */
#include "speech/EngineCheck.h"

#include "localisation/MessageList.h"
#include "platform/SpVoice.h"

#include <QStringList>

namespace orlavo {

bool probeSapi5(const SpVoice *voice) {
  if (!voice)
    return false;
  const QList<SpVoiceToken> tokens = voice->GetVoices();
  return !tokens.isEmpty();
}

bool enginesInstalled(const EngineCensus &census) {
  // When both generations failed, no voice counts.
  if (census.sapi4Failed && census.sapi5Failed)
    return false;
  // Otherwise, one voice of either generation is enough; for example, counts 0 and 2 give true.
  return census.sapi4Count + census.sapi5Count > 0;
}

QString noEnginesCaption() {
  return QStringLiteral("Orlavo - No speech engines found");
}

QString noEnginesMessage() {
  const QStringList lines{
      QStringLiteral("Sorry, but there are no speech engines installed in your system."),
      QStringLiteral("Please, install some speech engine and run Orlavo again."),
      QString(),
      QStringLiteral("Web page with speech engines list will be opened now."),
      QString(),
      QStringLiteral("If you still have problems, contact ") + QString::fromLatin1(kSupportEmailAddress),
  };
  // The empty strings become blank lines between the paragraphs.
  return lines.join(QStringLiteral("\r\n"));
}

} // namespace orlavo
