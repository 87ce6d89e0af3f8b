#include "SpeechTestSupport.h"

#include "platform/AudioPlayer.h"
#include "platform/SpFileStream.h"
#include "platform/SpVoice.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orlavo;
using orlavo::test::VoiceEvents;
using orlavo::test::waitFor;

namespace {

const QString kMarkup = QStringLiteral("<pitch absmiddle=\"+2\">");
const QString kClose = QStringLiteral("</pitch>");

class SpeechPipeline : public ::testing::Test {
protected:
  void SetUp() override {
    voice = createSpVoice();
    ASSERT_NE(voice, nullptr) << "eSpeak NG could not be initialised";
    events = std::make_unique<VoiceEvents>(*voice);
  }
  int speakAndWait(const QString &text, int flags = SVSFlagsAsync) {
    const int stream = voice->Speak(text, flags);
    EXPECT_TRUE(waitFor([&] { return events->ended(stream); })) << "stream " << stream << " never ended";
    return stream;
  }
  std::unique_ptr<SpVoice> voice;
  std::unique_ptr<VoiceEvents> events;
};

TEST_F(SpeechPipeline, EveryWordIsReportedInOrder) {
  const QString inner = QStringLiteral("Première ligne: déjà vu.\nStraße über Öl 😀 and 👍🏽 emoji\r\n\r\n"
                                       "x < y & z > w, don't pay $5.50 for 3.5 e-mail U.S.A. now.\n"
                                       "Привет мир. שלום עולם 3.14");
  const QString text = kMarkup + inner + kClose;
  const int stream = speakAndWait(text);
  const QStringList expected = {
      "Première", "ligne:", "déjà", "vu.", "Straße", "über", "Öl", "😀", "and", "👍🏽", "emoji", "x", "<", "y",
      "&", "z", ">", "w,", "don't", "pay", "$5.50", "for", "3.5", "e-mail", "U.S.A.", "now.", "Привет",
      "мир.", "שלום", "עולם", "3.14"};
  EXPECT_EQ(events->wordTexts(stream, text), expected);

  // Start first, end last, positions never go back.
  ASSERT_FALSE(events->events.isEmpty());
  EXPECT_EQ(events->events.first().kind, 'S');
  EXPECT_EQ(events->events.last().kind, 'E');
  qint64 last = -1;
  for (const auto &w : events->words(stream)) {
    EXPECT_GE(w.streamPosition, last);
    last = w.streamPosition;
  }
  EXPECT_GE(events->events.last().streamPosition, last);
  EXPECT_TRUE(events->problems.isEmpty()) << events->problems.join('\n').toStdString();
}

} // namespace
