#include "platform/FliteSpeech.h"
#include "speech/SpeechMessages.h"

#include <gtest/gtest.h>

using namespace orlavo;

namespace {

TEST(SpeechProblemText, EngineProblemsAreShownInTheCurrentLanguage) {
  const MessageLookup german = [](int n) {
    return n == kLngFliteVoiceNotLoaded ? QStringLiteral("Die Flite-Stimme konnte nicht geladen werden.")
                                        : QString();
  };
  EXPECT_EQ(speechProblemText(fliteVoiceNotLoadedMessage(), german),
            QStringLiteral("Die Flite-Stimme konnte nicht geladen werden."));
  // A language without the text, and a problem no language file names, stay as reported.
  EXPECT_EQ(speechProblemText(fliteVoiceNotLoadedMessage(), [](int) { return QString(); }),
            fliteVoiceNotLoadedMessage());
  EXPECT_EQ(speechProblemText(QStringLiteral("Something else."), german), QStringLiteral("Something else."));
}

} // namespace
