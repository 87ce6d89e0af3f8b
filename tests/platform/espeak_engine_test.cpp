#include "SpeechTestSupport.h"

#include "platform/EspeakEngine.h"
#include "platform/VoiceListCache.h"

#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstring>

using namespace orlavo;

namespace {

// Collects what the engine hands to one channel, as a voice would.
class ChannelProbe {
public:
  ChannelProbe() : engine(EspeakEngine::instance()) {
    if (engine)
      channel = engine->openChannel([] {});
  }
  ~ChannelProbe() {
    if (engine)
      engine->closeChannel(channel);
  }
  // Takes blocks until the stream ends or the time is up; passes the sound on when asked.
  bool collect(bool passOn, int milliseconds = 20000) {
    return orlavo::test::waitFor(
        [&] {
          for (SpeechBlock &b : engine->take(channel)) {
            samples += qint64(b.pcm.size());
            sound.insert(sound.end(), b.pcm.begin(), b.pcm.end());
            for (const SpeechWordMark &w : b.words)
              words.append(w);
            if (passOn)
              engine->handed(channel, qint64(b.pcm.size()));
            if (!b.problem.isEmpty())
              problems.append(b.problem);
            ended = ended || b.endOfStream;
          }
          if (!ended)
            QThread::msleep(1);
          return ended;
        },
        milliseconds);
  }

  EspeakEngine *engine;
  EspeakEngine::ChannelPtr channel;
  qint64 samples = 0;
  std::vector<qint16> sound;
  QList<SpeechWordMark> words;
  bool ended = false;
  QStringList problems;
};

TEST(EspeakEngine, PreparedInTheBackgroundItSpeaksWithAUtf8CharacterLocale) {
  // A process that starts without a UTF-8 locale: the engine's character classes need one,
  // and it is set before the preparation returns, on the calling thread, not later under
  // that thread's feet.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
  EspeakEngine::prepareInBackground();
  const char *locale = std::setlocale(LC_CTYPE, nullptr);
  ASSERT_NE(locale, nullptr);
  EXPECT_TRUE(std::strstr(locale, "UTF-8") || std::strstr(locale, "utf8")) << locale;
  // A second call starts nothing more; the first use waits for the preparation.
  EspeakEngine::prepareInBackground();
  ChannelProbe probe;
  ASSERT_NE(probe.engine, nullptr);
  EXPECT_FALSE(probe.engine->voices().isEmpty());
  probe.engine->submit(probe.channel, SpeechRequest{1, "Caf\u00e9 cr\u00e8me, d\u00e9j\u00e0 vu.", ""});
  ASSERT_TRUE(probe.collect(true));
  EXPECT_GT(probe.samples, 0);
  EXPECT_TRUE(probe.problems.isEmpty());
}

TEST(EspeakEngine, TheVoiceListKeptFromTheLastRunIsTakenThenCheckedAgainstTheEngine) {
  EspeakEngine *engine = EspeakEngine::instance();
  ASSERT_NE(engine, nullptr);
  const VoiceListCache cache = EspeakEngine::voiceListCache();
  // A list kept before a voice file was changed in place: the folders' times are the same,
  // the voices are not what the engine now lists.
  SpVoiceToken kept;
  kept.id = QStringLiteral("kept");
  kept.description = QStringLiteral("Kept");
  ASSERT_TRUE(cache.save(engine->cacheIdentity(), {{kept}, FolderTreeStamp::of(engine->voiceFolders())}));
  const QList<SpVoiceToken> first = engine->voices();
  ASSERT_EQ(first.size(), 1) << "the first list of the run is the one kept";
  EXPECT_EQ(first.front().id, QStringLiteral("kept"));

  engine->confirmSavedVoices();
  const QList<SpVoiceToken> now = engine->voices();
  const auto ids = [](const QList<SpVoiceToken> &voices) {
    QStringList list;
    for (const SpVoiceToken &v : voices)
      list.append(v.id);
    list.sort();
    return list;
  };
  EXPECT_GT(now.size(), 10);
  EXPECT_FALSE(ids(now).contains(QStringLiteral("kept")));
  const std::optional<VoiceListCache::Saved> saved = cache.load(engine->cacheIdentity());
  ASSERT_TRUE(saved) << "the engine's own list is kept for the next run";
  EXPECT_EQ(ids(saved->voices), ids(now));
  // A voice the text asks for is found although the run's first list did not come from
  // the engine.
  ChannelProbe probe;
  probe.engine->submit(probe.channel, SpeechRequest{1, "Good day.", now.at(now.size() / 2).id.toUtf8()});
  ASSERT_TRUE(probe.collect(true));
  EXPECT_GT(probe.samples, 0);
  EXPECT_TRUE(probe.problems.isEmpty());
}

TEST(EspeakEngine, MissingVoiceDataIsReportedAndTheTextEnds) {
  ChannelProbe probe;
  ASSERT_NE(probe.engine, nullptr);
  probe.engine->submit(probe.channel, SpeechRequest{1, "Hello there.", "no-such/voice"});
  ASSERT_TRUE(probe.collect(true));
  EXPECT_EQ(probe.samples, 0);
  ASSERT_EQ(probe.problems.size(), 1);
  EXPECT_TRUE(probe.problems[0].contains("no-such/voice")) << probe.problems[0].toStdString();

  // The engine goes on with the next text and a voice that exists.
  probe.ended = false;
  probe.problems.clear();
  probe.engine->submit(probe.channel, SpeechRequest{2, "Hello there.", "gmw/en"});
  ASSERT_TRUE(probe.collect(true));
  EXPECT_GT(probe.samples, 0);
  EXPECT_TRUE(probe.problems.isEmpty());
}

TEST(EspeakEngine, NeverSynthesisesFarAheadOfTheListener) {
  ChannelProbe probe;
  ASSERT_NE(probe.engine, nullptr);
  QString text;
  for (int i = 0; i < 40; ++i)
    text += QStringLiteral("This sentence is one of many in a long text. ");
  probe.engine->submit(probe.channel, SpeechRequest{1, text, "gmw/en"});
  // Nobody plays the sound: the engine stops after a few seconds of it (one sentence
  // may go past the limit).
  EXPECT_FALSE(probe.collect(false, 500));
  EXPECT_GT(probe.samples, 0);
  EXPECT_LT(probe.samples, probe.engine->highWater() + probe.engine->sampleRate() * 10);
  // Once the sound is passed on, the rest follows.
  probe.engine->handed(probe.channel, probe.samples);
  ASSERT_TRUE(probe.collect(true));
  EXPECT_GT(probe.samples, probe.engine->sampleRate() * 60);
}

TEST(EspeakEngine, AJobStartsWithItsFirstSoundAndItsWordsKeepTheirPlaces) {
  ChannelProbe probe;
  ASSERT_NE(probe.engine, nullptr);
  // Two paragraphs, two pieces for the engine: each begins with the engine's silence,
  // which only the job's start leaves out.
  probe.engine->submit(probe.channel, SpeechRequest{1, "Hello there.\nHello there.", "gmw/en"});
  ASSERT_TRUE(probe.collect(true));
  ASSERT_FALSE(probe.sound.empty());
  EXPECT_NE(probe.sound.front(), 0);
  ASSERT_EQ(probe.words.size(), 4);
  EXPECT_EQ(probe.words[0].sample, 0);
  const qint64 secondStart = probe.words[2].sample;
  ASSERT_LT(secondStart, qint64(probe.sound.size()));
  const auto sound = std::find_if(probe.sound.begin() + secondStart, probe.sound.end(),
                                  [](qint16 sample) { return sample != 0; });
  const qint64 silenceKept = sound - (probe.sound.begin() + secondStart);
  EXPECT_GT(silenceKept, 0);
  // The same sentence twice: its second word is as far from its first in both, once the
  // silence left out at the start is counted (to a millisecond: the engine's filters
  // carry a little sound from one piece into the next).
  EXPECT_NEAR(double(probe.words[3].sample - probe.words[2].sample),
              double(probe.words[1].sample - probe.words[0].sample + silenceKept),
              probe.engine->sampleRate() / 1000.0);
}

TEST(EspeakEngine, AVoiceLoadedAheadSpeaksAsItWouldHaveAndNeverOverridesTheTextsVoice) {
  // The engine's sound varies a little with what it said before, so texts are compared by
  // their length: French takes 6 % less time than English here, the channel's rate (which
  // a voice change resets in the engine) a third.
  const auto speak = [](const QByteArray &voice) {
    ChannelProbe probe;
    probe.engine->setRate(probe.channel, 3);
    probe.engine->submit(probe.channel, SpeechRequest{1, "Good day, friends.", voice});
    EXPECT_TRUE(probe.collect(true));
    EXPECT_TRUE(probe.problems.isEmpty()) << probe.problems.join(' ').toStdString();
    return double(probe.samples);
  };
  ASSERT_NE(EspeakEngine::instance(), nullptr);
  EspeakEngine &engine = *EspeakEngine::instance();
  const double english = speak("gmw/en");
  ASSERT_GT(english, 0);
  // The text's voice ahead, after another one; another voice ahead, which the text
  // replaces with its own; a voice that cannot be loaded.
  const struct {
    const char *before, *ahead;
  } cases[] = {{"roa/fr", "gmw/en"}, {"gmw/en", "roa/fr"}, {"roa/fr", "no-such/voice"}};
  for (const auto &c : cases) {
    speak(c.before);
    engine.preloadVoice(c.ahead);
    QThread::msleep(100); // the engine is idle: the voice is loaded meanwhile
    EXPECT_NEAR(speak("gmw/en"), english, english / 100) << c.before << ", then " << c.ahead << " ahead";
  }
}

} // namespace
