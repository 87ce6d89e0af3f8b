#include "SpeechTestSupport.h"

#include "platform/AudioOutput.h"
#include "platform/AudioPlayer.h"
#include "platform/EspeakVoice.h"
#include "platform/SpFileStream.h"
#include "platform/SpVoice.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace orlavo;
using orlavo::test::VoiceEvents;
using orlavo::test::waitFor;

namespace {

const QString kMarkup = QStringLiteral("<pitch absmiddle=\"+2\">");
const QString kClose = QStringLiteral("</pitch>");

// Sets an environment variable for one test and puts the old value back.
class EnvGuard {
public:
  EnvGuard(const char *name, const QByteArray &value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)) {
    m_old = qgetenv(name);
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  ~EnvGuard() {
    if (m_had)
      qputenv(m_name, m_old);
    else
      qunsetenv(m_name);
  }

private:
  const char *m_name;
  bool m_had;
  QByteArray m_old;
};

constexpr double kBytesPerSecond = 22050 * 2;

QString longText(int sentences) {
  QString text;
  for (int i = 0; i < sentences; ++i)
    text += QStringLiteral("Sentence number %1 has a few plain words in it. ").arg(i + 1);
  return text;
}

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
  // A new voice on the private sound server ORLAVO_PULSE_SERVER names, for the rest of
  // the test.
  void useRealSoundServer() {
    m_pulse.emplace("PULSE_SERVER", qgetenv("ORLAVO_PULSE_SERVER"));
    m_audio.emplace("ORLAVO_AUDIO", QByteArray());
    ASSERT_TRUE(AudioOutput::deviceAvailable()) << "the sound server offers no output";
    events.reset();
    voice = createSpVoice();
    events = std::make_unique<VoiceEvents>(*voice);
  }
  // Pauses a reading after its fifth word: nothing is shown and the position stands still
  // while it is paused, and after it resumes every word comes, in order.
  void checkPauseAndResume(int sentences) {
    const QString text = kMarkup + longText(sentences) + kClose;
    const int stream = voice->Speak(text, SVSFlagsAsync);
    ASSERT_TRUE(waitFor([&] { return events->words(stream).size() >= 5; }));
    voice->Pause();
    EXPECT_TRUE(voice->isPaused());
    auto *player = static_cast<EspeakVoice *>(voice.get())->player();
    const qsizetype wordsAtPause = events->words(stream).size();
    const qint64 playedAtPause = player->playedSamples();
    // Long enough for several seconds of sound at the test clock.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(events->words(stream).size(), wordsAtPause);
    EXPECT_EQ(player->playedSamples(), playedAtPause);
    EXPECT_FALSE(events->ended(stream));

    voice->Resume();
    EXPECT_FALSE(voice->isPaused());
    ASSERT_TRUE(waitFor([&] { return events->ended(stream); }));
    QStringList expected;
    for (const QString &w : longText(sentences).split(u' ', Qt::SkipEmptyParts))
      expected.append(w);
    EXPECT_EQ(events->wordTexts(stream, text), expected);
    EXPECT_GE(player->playedSamples(), playedAtPause);
  }
  std::optional<EnvGuard> m_pulse;
  std::optional<EnvGuard> m_audio;
  std::unique_ptr<SpVoice> voice;
  std::unique_ptr<VoiceEvents> events;
};

TEST_F(SpeechPipeline, EveryWordIsReportedInOrder) {
  const QString inner =
      QStringLiteral("Première ligne: déjà vu.\nStraße über Öl 😀 and 👍🏽 emoji\r\n\r\n"
                     "x < y & z > w, don't pay $5.50 for 3.5 e-mail U.S.A. now.\n"
                     "Привет мир. שלום עולם 3.14");
  const QString text = kMarkup + inner + kClose;
  const int stream = speakAndWait(text);
  const QStringList expected = {"Première", "ligne:",   "déjà",   "vu.",  "Straße", "über", "Öl",  "😀",
                                "and",      "👍🏽", "emoji",  "x",    "<",      "y",    "&",   "z",
                                ">",        "w,",       "don't",  "pay",  "$5.50",  "for",  "3.5", "e-mail",
                                "U.S.A.",   "now.",     "Привет", "мир.", "שלום",   "עולם", "3.14"};
  EXPECT_EQ(events->wordTexts(stream, text), expected);

  // Start first, end last, each word later than the one before (a word sharing its
  // position with the next is never seen lit).
  ASSERT_FALSE(events->events.isEmpty());
  EXPECT_EQ(events->events.first().kind, 'S');
  EXPECT_EQ(events->events.last().kind, 'E');
  qint64 last = -1;
  for (const auto &w : events->words(stream)) {
    EXPECT_GT(w.streamPosition, last);
    last = w.streamPosition;
  }
  EXPECT_GE(events->events.last().streamPosition, last);
  EXPECT_TRUE(events->problems.isEmpty()) << events->problems.join('\n').toStdString();
}

TEST_F(SpeechPipeline, TheFirstSoundIsPassedOnWithoutTheEventLoopAndTheReadingGoesOn) {
  auto *player = static_cast<EspeakVoice *>(voice.get())->player();
  // Nothing is being spoken: nothing to wait for.
  QElapsedTimer idle;
  idle.start();
  voice->passFirstSound(60000);
  EXPECT_LT(idle.elapsed(), 30000);
  EXPECT_EQ(player->handedSamples(), 0);

  const QString text = kMarkup + longText(2) + kClose;
  const int stream = voice->Speak(text, SVSFlagsAsync);
  EXPECT_EQ(player->handedSamples(), 0) << "sound reaches the player only through the event loop";
  voice->passFirstSound(60000);
  // Enough for a sound server to start: one that holds less than its prebuffer waits.
  EXPECT_GE(player->handedSamples(), qint64(kBytesPerSecond / 2) * AudioOutput::kDeviceBufferMs / 1000);
  // The rest comes through the event loop: every word once, in order.
  ASSERT_TRUE(waitFor([&] { return events->ended(stream); }));
  EXPECT_EQ(events->wordTexts(stream, text), longText(2).split(u' ', Qt::SkipEmptyParts));
  EXPECT_TRUE(events->problems.isEmpty()) << events->problems.join('\n').toStdString();
}

TEST_F(SpeechPipeline, SynchronousSpeakReturnsWhenSpoken) {
  const QString text = kMarkup + QStringLiteral("One two three.") + kClose;
  const int stream = voice->Speak(text, SVSFDefault);
  EXPECT_TRUE(events->ended(stream));
  EXPECT_EQ(events->wordTexts(stream, text), (QStringList{"One", "two", "three."}));
}

TEST_F(SpeechPipeline, AsyncTextsQueueBehindSpeechInProgress) {
  const QString first = kMarkup + QStringLiteral("First text here.") + kClose;
  const QString second = kMarkup + QStringLiteral("Second one.") + kClose;
  const int a = voice->Speak(first, SVSFlagsAsync);
  const int b = voice->Speak(second, SVSFlagsAsync);
  EXPECT_NE(a, b);
  ASSERT_TRUE(waitFor([&] { return events->ended(b); }));
  // All of the first stream's events come before any of the second's.
  QList<int> order;
  for (const auto &e : events->events)
    if (order.isEmpty() || order.last() != e.stream)
      order.append(e.stream);
  EXPECT_EQ(order, (QList<int>{a, b}));
  EXPECT_EQ(events->wordTexts(b, second), (QStringList{"Second", "one."}));
}

TEST_F(SpeechPipeline, PauseAndResumeKeepThePosition) {
  checkPauseAndResume(6);
}

TEST_F(SpeechPipeline, PurgeDropsEverythingAndEndsEveryStream) {
  const QString text = kMarkup + longText(6) + kClose;
  const int a = voice->Speak(text, SVSFlagsAsync);
  const int b = voice->Speak(text, SVSFlagsAsync);
  ASSERT_TRUE(waitFor([&] { return events->words(a).size() >= 3; }));
  EXPECT_EQ(voice->Speak(QString(), SVSFPurgeBeforeSpeak), 0);
  // The ends of purged streams come from the event loop, not from inside Speak.
  EXPECT_FALSE(events->ended(a));
  const qsizetype wordsAtPurge = events->words(a).size();
  ASSERT_TRUE(waitFor([&] { return events->ended(a) && events->ended(b); }));
  waitFor([] { return false; }, 200);
  EXPECT_EQ(events->words(a).size(), wordsAtPurge);
  EXPECT_TRUE(events->words(b).isEmpty());

  // The voice goes on speaking afterwards.
  const QString next = kMarkup + QStringLiteral("After the purge.") + kClose;
  const int c = voice->Speak(next, SVSFlagsAsync);
  ASSERT_TRUE(waitFor([&] { return events->ended(c); }));
  EXPECT_EQ(events->wordTexts(c, next), (QStringList{"After", "the", "purge."}));
}

TEST_F(SpeechPipeline, PurgeBeforeSpeakStartsTheNewTextAtOnce) {
  const int a = voice->Speak(kMarkup + longText(6) + kClose, SVSFlagsAsync);
  ASSERT_TRUE(waitFor([&] { return events->words(a).size() >= 2; }));
  const QString next = kMarkup + QStringLiteral("Instead.") + kClose;
  const int b = voice->Speak(next, SVSFlagsAsync | SVSFPurgeBeforeSpeak);
  ASSERT_TRUE(waitFor([&] { return events->ended(b); }));
  EXPECT_TRUE(events->ended(a));
  EXPECT_EQ(events->wordTexts(b, next), QStringList{"Instead."});
}

TEST_F(SpeechPipeline, DocumentMarkupIsSpokenLiterally) {
  // Obeyed as SSML, the break would add twenty seconds of silence and the entity would
  // be one character.
  const QString inner = QStringLiteral("a <break time=\"20s\"/> b &amp; c <pitch absmiddle=\"10\">d</pitch>");
  const QString text = kMarkup + inner + kClose;
  const int stream = speakAndWait(text);
  EXPECT_EQ(events->wordTexts(stream, text), (QStringList{"a", "<break", "time=\"20s\"/>", "b", "&amp;", "c",
                                                          "<pitch", "absmiddle=\"10\">d</pitch>"}));
  ASSERT_EQ(events->events.last().kind, 'E');
  EXPECT_LT(events->events.last().streamPosition / kBytesPerSecond, 12.0);
}

TEST_F(SpeechPipeline, EmptyAndBlankTextsStartAndEnd) {
  for (const QString &text : {kMarkup + kClose, kMarkup + QStringLiteral(" \n\t ") + kClose, QString()}) {
    const int stream = speakAndWait(text);
    EXPECT_TRUE(events->words(stream).isEmpty());
  }
}

TEST_F(SpeechPipeline, RateSpreadsOverTheEnginesRange) {
  EXPECT_EQ(EspeakEngine::wordsPerMinute(-10), 80);
  EXPECT_EQ(EspeakEngine::wordsPerMinute(0), 175);
  EXPECT_EQ(EspeakEngine::wordsPerMinute(10), 450);
  for (int r = -10; r < 10; ++r)
    EXPECT_LT(EspeakEngine::wordsPerMinute(r), EspeakEngine::wordsPerMinute(r + 1));
  // And the engine really speaks faster.
  const QString text = kMarkup + QStringLiteral("The same words at two speeds.") + kClose;
  voice->setRate(-10);
  EXPECT_EQ(voice->rate(), -10);
  const int slow = speakAndWait(text);
  voice->setRate(10);
  const int fast = speakAndWait(text);
  auto length = [&](int stream) {
    for (const auto &e : events->events)
      if (e.kind == 'E' && e.stream == stream)
        return e.streamPosition;
    return qint64(0);
  };
  EXPECT_LT(length(fast) * 3, length(slow));
}

TEST_F(SpeechPipeline, RateChangeIsHeardFromTheNextWordOn) {
  const QString text = kMarkup + longText(8) + kClose;
  const QString queued = kMarkup + QStringLiteral("And a queued text.") + kClose;
  const int steady = speakAndWait(text);

  // A fresh voice, so its timeline starts with the text. Pause, change the rate, resume:
  // as the speed slider does.
  auto changedVoice = createSpVoice();
  VoiceEvents changedEvents(*changedVoice);
  auto *player = static_cast<EspeakVoice *>(changedVoice.get())->player();
  const int changed = changedVoice->Speak(text, SVSFlagsAsync);
  const int after = changedVoice->Speak(queued, SVSFlagsAsync);
  ASSERT_TRUE(waitFor([&] { return changedEvents.words(changed).size() >= 4; }));
  changedVoice->Pause();
  const qint64 handedBytes = player->handedSamples() * 2;
  changedVoice->setRate(10);
  changedVoice->Resume();
  ASSERT_TRUE(waitFor([&] { return changedEvents.ended(after); }));

  // Every word once, in order, never back.
  EXPECT_EQ(changedEvents.wordTexts(changed, text), events->wordTexts(steady, text));
  EXPECT_EQ(changedEvents.wordTexts(after, queued), (QStringList{"And", "a", "queued", "text."}));
  const auto slow = events->words(steady);
  const auto fast = changedEvents.words(changed);
  ASSERT_EQ(slow.size(), fast.size());
  // The first word spoken faster follows right after the sound already given to the
  // output, not after what the engine had made ahead.
  int firstFaster = -1;
  for (int i = 1; i < fast.size(); ++i) {
    ASSERT_GT(fast[i].streamPosition, fast[i - 1].streamPosition);
    const qint64 gap = fast[i].streamPosition - fast[i - 1].streamPosition;
    const qint64 steadyGap = slow[i].streamPosition - slow[i - 1].streamPosition;
    if (firstFaster < 0 && gap * 4 < steadyGap * 3)
      firstFaster = i;
  }
  ASSERT_GT(firstFaster, 0) << "the rate change was never heard";
  EXPECT_LT(fast[firstFaster - 1].streamPosition, handedBytes + qint64(kBytesPerSecond * 1.5));
  EXPECT_GE(fast[firstFaster - 1].streamPosition + qint64(kBytesPerSecond), handedBytes);
}

TEST_F(SpeechPipeline, VoiceCatalogueDescribesEveryVoice) {
  const QList<SpVoiceToken> tokens = voice->GetVoices();
  ASSERT_FALSE(tokens.isEmpty());
  int german = -1;
  for (int i = 0; i < tokens.size(); ++i) {
    const SpVoiceToken &t = tokens[i];
    EXPECT_FALSE(t.GetDescription().isEmpty());
    EXPECT_EQ(t.GetAttribute("Name"), t.GetDescription());
    EXPECT_EQ(t.GetAttribute("Vendor"), "eSpeak NG");
    EXPECT_FALSE(t.GetAttribute("Language").isEmpty()) << t.id.toStdString();
    EXPECT_TRUE(QStringList({"Male", "Female", ""}).contains(t.GetAttribute("Gender")));
    EXPECT_FALSE(t.GetAttribute("Age").isEmpty());
    EXPECT_TRUE(t.GetAttribute("Missing").isEmpty());
    if (t.GetAttribute("Language") == "de")
      german = i;
  }
  QStringList ids, again;
  for (const auto &t : tokens)
    ids.append(t.id);
  for (const auto &t : voice->GetVoices())
    again.append(t.id);
  EXPECT_EQ(ids, again);

  ASSERT_GE(german, 0) << "no German voice in the catalogue";
  voice->setVoice(german);
  EXPECT_EQ(voice->voice(), german);
  const QString text = kMarkup + QStringLiteral("Grüße aus Köln.") + kClose;
  const int stream = speakAndWait(text);
  EXPECT_EQ(events->wordTexts(stream, text), (QStringList{"Grüße", "aus", "Köln."}));
}

TEST_F(SpeechPipeline, FileOutputIsWrittenAsFastAsSynthesised) {
  // A real-time clock for the sound card: the file must not follow it.
  EnvGuard audio("ORLAVO_AUDIO", "null:1");
  QTemporaryDir dir;
  SpFileStream file;
  ASSERT_TRUE(file.setFormatType(22));
  ASSERT_TRUE(file.Open(dir.filePath("speech.wav"), SpFileStream::SSFMCreateForWrite, false));
  voice = createSpVoice();
  events = std::make_unique<VoiceEvents>(*voice);
  voice->setAudioOutputStream(&file);
  EXPECT_EQ(static_cast<EspeakVoice *>(voice.get())->audioOutputStream(), &file);
  const QString text = kMarkup + longText(4) + kClose;
  QElapsedTimer clock;
  clock.start();
  const int stream = voice->Speak(text, SVSFDefault);
  const double wallSeconds = clock.elapsed() / 1000.0;
  voice->setAudioOutputStream(nullptr);
  ASSERT_TRUE(file.Close()) << file.errorString().toStdString();

  ASSERT_TRUE(events->ended(stream));
  EXPECT_EQ(events->wordTexts(stream, text).size(), longText(4).split(u' ', Qt::SkipEmptyParts).size());
  const double audioSeconds = file.dataLength() / kBytesPerSecond;
  EXPECT_GT(audioSeconds, 5.0);
  EXPECT_LT(wallSeconds, audioSeconds / 4);
  EXPECT_EQ(QFile(dir.filePath("speech.wav")).size(), file.dataLength() + 44);

  // Back on the audio output the next text is played, not written.
  const qint64 written = file.dataLength();
  const int after = voice->Speak(kMarkup + QStringLiteral("Heard again.") + kClose, SVSFlagsAsync);
  ASSERT_TRUE(waitFor([&] { return events->ended(after); }));
  EXPECT_EQ(file.dataLength(), written);
}

TEST_F(SpeechPipeline, WithoutAudioDeviceSpeechGoesOnAndTheUserIsToldOnce) {
  EnvGuard audio("ORLAVO_AUDIO", QByteArray());
  EnvGuard server("PULSE_SERVER", "unix:/nonexistent/orlavo-test/native");
  if (AudioOutput::deviceAvailable())
    GTEST_SKIP() << "an audio device is present in this process";
  const QString text = kMarkup + QStringLiteral("Nobody hears this.") + kClose;
  const qint64 spoken = events->clock.elapsed();
  const int a = speakAndWait(text);
  EXPECT_EQ(events->wordTexts(a, text), (QStringList{"Nobody", "hears", "this."}));
  // The sound handed to the device before its failure showed is timed as silence: no word
  // comes before the time its sound would have taken.
  for (const VoiceEvents::Event &w : events->words(a))
    EXPECT_GE(w.msecs - spoken, qint64(w.streamPosition * 1000 / kBytesPerSecond) - 20) << w.position;
  auto second = createSpVoice();
  VoiceEvents secondEvents(*second);
  const int b = second->Speak(text, SVSFlagsAsync);
  ASSERT_TRUE(waitFor([&] { return secondEvents.ended(b); }));
  EXPECT_EQ(events->problems, QStringList{AudioPlayer::noDeviceMessage()});
  EXPECT_TRUE(secondEvents.problems.isEmpty());
}

TEST_F(SpeechPipeline, PlaysThroughARealSoundServer) {
  if (qEnvironmentVariableIsEmpty("ORLAVO_PULSE_SERVER"))
    GTEST_SKIP() << "ORLAVO_PULSE_SERVER is not set (scripts/test starts a private PulseAudio server)";
  ASSERT_NO_FATAL_FAILURE(useRealSoundServer());
  const QString text = kMarkup + QStringLiteral("Heard through a sound server, word by word.") + kClose;
  QElapsedTimer clock;
  clock.start();
  const int stream = speakAndWait(text);
  const double wallSeconds = clock.elapsed() / 1000.0;
  EXPECT_TRUE(events->problems.isEmpty()) << events->problems.join('\n').toStdString();
  EXPECT_EQ(events->wordTexts(stream, text),
            (QStringList{"Heard", "through", "a", "sound", "server,", "word", "by", "word."}));
  const double audioSeconds = events->events.last().streamPosition / kBytesPerSecond;
  EXPECT_GT(wallSeconds, audioSeconds * 0.8) << "played faster than real time: not a sound device";
}

// A sound server holds a new stream, and one that ran dry, until its prebuffer fills; a
// word shown while it waits is seen long before it is heard. From the first word to the
// end no more time may pass than the sound between them lasts.
TEST_F(SpeechPipeline, FirstWordIsShownWhenTheSoundServerPlaysIt) {
  if (qEnvironmentVariableIsEmpty("ORLAVO_PULSE_SERVER"))
    GTEST_SKIP() << "ORLAVO_PULSE_SERVER is not set (scripts/test starts a private PulseAudio server)";
  ASSERT_NO_FATAL_FAILURE(useRealSoundServer());
  const QString text = kMarkup + QStringLiteral("First, then the rest of the sentence.") + kClose;
  // The second time the device is still open but its stream has run dry.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "new stream" : "stream run dry");
    const int stream = speakAndWait(text);
    const QList<VoiceEvents::Event> words = events->words(stream);
    ASSERT_FALSE(words.isEmpty());
    const VoiceEvents::Event &end = events->events.last();
    ASSERT_EQ(end.kind, 'E');
    const double soundSeconds = (end.streamPosition - words.first().streamPosition) / kBytesPerSecond;
    const double shownSeconds = (end.msecs - words.first().msecs) / 1000.0;
    EXPECT_LT(shownSeconds, soundSeconds + 0.15) << "the first word came before its sound was played";
    waitFor([] { return false; }, 500);
  }
  EXPECT_TRUE(events->problems.isEmpty()) << events->problems.join('\n').toStdString();
}

// Through the sound server the stream is corked on the device's own thread; the position
// the words follow stops at once all the same.
TEST_F(SpeechPipeline, PauseAndResumeThroughARealSoundServer) {
  if (qEnvironmentVariableIsEmpty("ORLAVO_PULSE_SERVER"))
    GTEST_SKIP() << "ORLAVO_PULSE_SERVER is not set (scripts/test starts a private PulseAudio server)";
  ASSERT_NO_FATAL_FAILURE(useRealSoundServer());
  checkPauseAndResume(1);
  EXPECT_TRUE(events->problems.isEmpty()) << events->problems.join('\n').toStdString();
}

} // namespace
