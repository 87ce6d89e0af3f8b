#include "SpeechTestSupport.h"

#include "platform/FliteEngine.h"
#include "platform/FliteText.h"
#include "platform/FliteVoice.h"

#include <gtest/gtest.h>

using namespace orlavo;

namespace {

struct FoldCase {
  const char16_t *text;
  const char *ascii;
};

// Every byte of the folded text must lead back to the character it came from, so a
// word found in the folded text is exactly the word of the original.
TEST(FliteText, FoldsToAsciiKeepingEachCharactersPosition) {
  const FoldCase cases[] = {
      {u"café", "cafe"},      {u"naïve Zoë", "naive Zoe"},
      {u"Straße", "Strasse"}, {u"“quoted” it’s", "\"quoted\" it's"},
      {u"a😀b", "a b"},        {u"漢字", "  "},
      {u"x\u00A0y", "x y"},   {u"plain", "plain"},
  };
  for (const FoldCase &c : cases) {
    const QString text = QString::fromUtf16(c.text);
    const FoldedText folded = foldToAscii(text);
    EXPECT_EQ(folded.ascii, QByteArray(c.ascii)) << text.toStdString();
    ASSERT_EQ(folded.origin.size(), std::size_t(folded.ascii.size()) + 1);
    EXPECT_EQ(folded.origin.back(), text.size());
    for (qsizetype i = 0; i < folded.ascii.size(); ++i) {
      const int from = folded.origin[std::size_t(i)];
      ASSERT_LT(from, text.size());
      const QChar original = text[from];
      if (original.unicode() < 0x80) {
        EXPECT_EQ(QChar(folded.ascii[i]), original) << text.toStdString() << " byte " << i;
      }
      if (i > 0) {
        EXPECT_GE(from, folded.origin[std::size_t(i) - 1]);
      }
    }
  }
  // The emoji is two UTF-16 units: the letter after it is at 3, not 2.
  const FoldedText emoji = foldToAscii(u"a😀b");
  EXPECT_EQ(emoji.position(2), 3);
  const FoldedText ss = foldToAscii(u"Straße!");
  EXPECT_EQ(ss.position(int(ss.ascii.indexOf('!'))), 6);
}

TEST(FliteText, TokensAreFoundInOrderEvenWhenTheWalkLosesStep) {
  const QByteArray ascii = "  \"Hello,\" she said -- twice.";
  const QList<FliteToken> tokens = {
      {"  ", "\"", "Hello", ",\""}, {" ", "", "she", ""},    {" ", "", "said", ""},
      {" ", "", "--", ""},          {" ", "", "twice", "."},
  };
  EXPECT_EQ(tokenOffsets(ascii, tokens), (QList<int>{3, 11, 15, 20, 23}));
  // A token whose whitespace Flite reports differently is still found after the last one.
  const QList<FliteToken> odd = {
      {"", "", "Hello", ""}, {"", "", "she", ""}, {"", "", "nowhere", ""}, {"", "", "twice", ""}};
  EXPECT_EQ(tokenOffsets(ascii, odd), (QList<int>{3, 11, -1, 23}));
}

class FliteSynthesis : public ::testing::Test {
protected:
  void SetUp() override {
    engine = FliteEngine::instance();
    if (!engine)
      GTEST_SKIP() << "no Flite voice";
  }
  FliteEngine *engine = nullptr;
};

TEST_F(FliteSynthesis, ListsTheShippedVoices) {
  QStringList names;
  for (const FliteVoiceInfo &v : engine->voices())
    names.append(v.name);
  EXPECT_EQ(names, (QStringList{"kal", "kal16", "awb", "rms", "slt"}));
  EXPECT_EQ(engine->voices().last().gender, "Female");
}

// Real synthesis: every word of a text with accents, typographic quotes and an emoji
// is reported once, in order, at its place in the original text, with rising samples.
TEST_F(FliteSynthesis, ReportsEveryWordAtItsPlaceInTheOriginalText) {
  const QString text = QString::fromUtf16(u"The café was naïve, “Zoë” said 😀 twice.");
  for (int voice : {0, 4}) {
    const auto speech = engine->synthesise(voice, text, 1.0, *engine->defaultF0Mean(voice));
    ASSERT_TRUE(speech);
    EXPECT_GT(speech->pcm.size(), std::size_t(FliteEngine::sampleRate() / 2));
    QStringList words;
    qint64 last = -1;
    for (const SpeechWordMark &w : speech->words) {
      words.append(text.mid(w.position, w.length));
      EXPECT_GE(w.sample, last);
      last = w.sample;
    }
    EXPECT_EQ(words, (QStringList{"The", "café", "was", "naïve,", "“Zoë”", "said", "twice."})) << voice;
  }
}

TEST_F(FliteSynthesis, SilentTextsMakeNoSoundAndSpeedChangesTheLength) {
  for (const char16_t *silent : {u"", u"   ", u"😀😀", u"漢字"}) {
    const auto speech = engine->synthesise(4, QString::fromUtf16(silent), 1.0, 170);
    ASSERT_TRUE(speech);
    EXPECT_TRUE(speech->words.isEmpty());
  }
  const auto normal = engine->synthesise(4, u"A sentence of some length.", 1.0, 170);
  const auto slow = engine->synthesise(4, u"A sentence of some length.", 2.0, 170);
  ASSERT_TRUE(normal && slow);
  EXPECT_GT(slow->pcm.size(), normal->pcm.size() * 3 / 2);
}

// The voice plays through the player: its words come in order with their positions in
// the text given to Speak, pitch markup included, and the stream ends.
TEST_F(FliteSynthesis, VoiceSpeaksWithWordEventsThroughThePlayer) {
  qputenv("ORLAVO_AUDIO", "null:50");
  FliteVoice voice(engine);
  test::VoiceEvents events(voice);
  voice.setVoice(4);
  const QString text =
      QString::fromUtf16(u"<pitch absmiddle=\"0\">First sentence here. Then “Zoë” again.</pitch>");
  const int stream = voice.Speak(text, SVSFlagsAsync);
  ASSERT_TRUE(test::waitFor([&] { return events.ended(stream); }));
  EXPECT_EQ(events.wordTexts(stream, text),
            (QStringList{"First", "sentence", "here.", "Then", "“Zoë”", "again."}));
  EXPECT_EQ(events.events.first().kind, 'S');
  // A purge ends what was queued, and nothing of it is heard afterwards.
  const int purged = voice.Speak(QStringLiteral("A long text that will not be heard at all."), SVSFlagsAsync);
  voice.Speak(QString(), SVSFPurgeBeforeSpeak);
  ASSERT_TRUE(test::waitFor([&] { return events.ended(purged); }));
  EXPECT_TRUE(events.words(purged).isEmpty());
}

// A new speed reaches the speech already made: the words not yet played are made again
// at the new speed, every word still reported once, in order. The text is one sentence,
// so without that nothing of it would change.
TEST_F(FliteSynthesis, SpeedChangeReachesTheSpeechAlreadyQueued) {
  qputenv("ORLAVO_AUDIO", "null:4");
  const QString text = QStringLiteral(
      "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen "
      "seventeen eighteen nineteen twenty twenty one twenty two twenty three twenty four");
  const auto lengthOfStream = [&](bool faster) {
    FliteVoice voice(engine);
    test::VoiceEvents events(voice);
    const int stream = voice.Speak(text, SVSFlagsAsync);
    if (faster) {
      EXPECT_TRUE(test::waitFor([&] { return !events.words(stream).isEmpty(); }));
      voice.setSpeed(400);
    }
    EXPECT_TRUE(test::waitFor([&] { return events.ended(stream); }));
    EXPECT_EQ(events.wordTexts(stream, text), text.split(' ')) << faster;
    return events.events.last().streamPosition;
  };
  const qint64 natural = lengthOfStream(false);
  const qint64 faster = lengthOfStream(true);
  EXPECT_LT(faster, natural * 3 / 4);
}

} // namespace
