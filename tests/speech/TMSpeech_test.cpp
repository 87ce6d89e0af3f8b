/*
 * Tests the speech component, first probeRanges against a scripted fake voice and then TMSpeech
 * over a real Flite voice, with each real-voice test skipped when no voice loads. The fixture
 * tests drive the component as a caller would: select a mode, set Text, call Speak, then wait on
 * OnStop through a QSignalSpy, since speech ends asynchronously. Selection errors arrive as an
 * EMSpeechException whose message equals one of its named texts. A failure to open an output file
 * is instead reported through the voice's Problem signal.
 */
#include "platform/SpVoice.h"
#include "speech/TMSpeech.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// speedHeard and pitchHeard say whether the fake's sound reacts to that setting; when speaks is
// false, every probe returns nothing.
struct ProbeCase {
  const char *name;
  bool speedHeard;
  bool pitchHeard;
  bool speaks;
};

// A fake back end: its sound depends on speed and pitch only where it honours them.
TEST(TMSpeechRanges, ProbingGivesAnIgnoredValueAsOneValue) {
  const ProbeCase cases[] = {
      {"both", true, true, true},
      {"pitch ignored", true, false, true},
      {"speed ignored", false, true, true},
      {"silent", true, true, false},
  };
  for (const ProbeCase &c : cases) {
    int calls = 0;
    // The first value falls as speed rises, 100000 / 170 = 588 at the starting speed, while an
    // ignored speed gives a fixed 500. An ignored pitch always reports 7. In both cases probing
    // sees no change, so that range must collapse to the starting value.
    const ProbeSpeech speak = [&](quint32 speed, quint16 pitch) -> std::optional<ProbeSound> {
      ++calls;
      if (!c.speaks)
        return std::nullopt;
      return ProbeSound{c.speedHeard ? qint64(100000 / speed) : 500, c.pitchHeard ? pitch : 7u};
    };
    // 170 and 110 are the starting speed and pitch; the expected pitch bounds 55 and 220 are half
    // and double 110.
    const auto r = probeRanges(speak, 170, 110);
    if (!c.speaks) {
      // A voice that never answers gives no ranges at all, rather than collapsed ones.
      EXPECT_FALSE(r) << c.name;
      continue;
    }
    ASSERT_TRUE(r) << c.name;
    EXPECT_GE(calls, 4) << c.name;
    EXPECT_EQ(r->speed, 170u);
    EXPECT_EQ(r->pitch, 110u);
    // A heard setting spans the component's constants, while an ignored one becomes a single value
    // with Min equal to Max.
    EXPECT_EQ(r->MinSpeed, c.speedHeard ? TMSpeech::kMinSpeed : 170u) << c.name;
    EXPECT_EQ(r->MaxSpeed, c.speedHeard ? TMSpeech::kMaxSpeed : 170u) << c.name;
    EXPECT_EQ(r->MinPitch, c.pitchHeard ? 55u : 110u) << c.name;
    EXPECT_EQ(r->MaxPitch, c.pitchHeard ? 220u : 110u) << c.name;
  }
}

TEST(TMSpeechFlite, ModesCarryTheirInformationAndStableIdentifiers) {
  TMSpeech speech;
  if (!speech.Initialized())
    GTEST_SKIP() << "no Flite voice";
  const QStringList modes = speech.ModeNames();
  ASSERT_EQ(modes.size(), 5);
  EXPECT_FALSE(speech.EngineSelected());
  EXPECT_FALSE(speech.ranges());
  const QRegularExpression guid(
      QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));
  QSet<QString> ids;
  for (int i = 0; i < modes.size(); ++i) {
    const TModeInfo info = speech.EngineInfo(i);
    EXPECT_EQ(info.ModeName, modes[i]);
    EXPECT_TRUE(guid.match(info.ModeID).hasMatch()) << info.ModeID.toStdString();
    // A second, freshly built component gives the same ModeID for the same index, so the
    // identifiers do not depend on the instance.
    EXPECT_EQ(info.ModeID, TMSpeech().EngineInfo(i).ModeID);
    EXPECT_EQ(info.EngineID, speech.EngineInfo(0).EngineID);
    ids.insert(info.ModeID);
    // Gender follows the mode name: a name ending in slt is Female and every other name is Male.
    EXPECT_EQ(info.Gender, modes[i].endsWith("slt") ? "Female" : "Male");
  }
  EXPECT_EQ(ids.size(), 5);

  // Unlike SelectEngine in the fixture tests, this entry point must not throw on an unknown name;
  // it leaves the selection where it was.
  speech.selectEngine(modes[4]);
  EXPECT_EQ(speech.speakerName(), speech.EngineInfo(4).Speaker);
  // An unknown mode leaves the selection alone.
  speech.selectEngine(QStringLiteral("no such mode"));
  EXPECT_EQ(speech.selectedMode(), 4);
  // Ranges exist only once a mode is selected, as the earlier check shows, and the current speed
  // and pitch must lie within them.
  const auto r = speech.ranges();
  ASSERT_TRUE(r);
  EXPECT_LT(r->MinSpeed, r->MaxSpeed);
  EXPECT_LT(r->MinPitch, r->MaxPitch);
  EXPECT_GE(r->speed, r->MinSpeed);
  EXPECT_LE(r->speed, r->MaxSpeed);
  EXPECT_GE(r->pitch, r->MinPitch);
  EXPECT_LE(r->pitch, r->MaxPitch);
}

// The component's own interface over a real Flite voice.
class TMSpeechComponent : public ::testing::Test {
protected:
  // Skipping in SetUp stops the test body from running, so each test below may assume modes is
  // filled.
  void SetUp() override {
    if (!speech.Initialized())
      GTEST_SKIP() << "no Flite voice";
    modes = speech.ModeNames();
  }

  // Runs until the component reports the end of its speech.
  bool waitForStop(QSignalSpy &stops, int count = 1) {
    // qWaitFor spins the event loop so that queued signals arrive. count lets a test wait for a
    // later OnStop on a spy it reuses, and the 20-second limit bounds a voice that never finishes.
    return QTest::qWaitFor([&] { return stops.size() >= count; }, 20000);
  }

  TMSpeech speech;
  QStringList modes;
};

TEST_F(TMSpeechComponent, SelectionFailsWithItsTextsAndIgnoresLetterCase) {
  // True only if call throws EMSpeechException with exactly this message; no throw, or another
  // message, gives false.
  const auto failsWith = [](auto &&call, const char *text) {
    try {
      call();
    } catch (const EMSpeechException &e) {
      return std::string(e.what()) == text;
    }
    return false;
  };
  EXPECT_TRUE(failsWith([&] { speech.Speak(); }, EMSpeechException::NotSelected));
  EXPECT_TRUE(
      failsWith([&] { speech.SelectEngine(QStringLiteral("no such mode")); }, EMSpeechException::NotFound));
  EXPECT_FALSE(speech.EngineSelected());

  // Upper-casing the name checks that lookup ignores letter case, while the stored ModeName keeps
  // the original case.
  speech.SelectEngine(modes.last().toUpper());
  ASSERT_TRUE(speech.EngineSelected());
  const TMSpeechEngineInfo &info = speech.EngineInfo();
  EXPECT_EQ(info.ModeName, modes.last());
  // This interface reports gender in capitals, unlike EngineInfo(i) in the earlier test.
  EXPECT_EQ(info.Gender, modes.last().endsWith(QLatin1String("slt")) ? "FEMALE" : "MALE");
  EXPECT_FALSE(info.Speaker.isEmpty());
  EXPECT_LT(info.MinSpeed, info.MaxSpeed);
  EXPECT_EQ(speech.GetSpeed(), 170u);
  EXPECT_GE(speech.GetPitch(), info.MinPitch);
  EXPECT_LE(speech.GetPitch(), info.MaxPitch);
  // A failed lookup keeps the selected mode and its information.
  EXPECT_TRUE(failsWith([&] { speech.SelectEngine(QStringLiteral("Flite")); }, EMSpeechException::NotFound));
  // Flite alone is no mode name, so this lookup fails and the earlier selection stays in place.
  EXPECT_TRUE(speech.EngineSelected());
  EXPECT_EQ(speech.EngineInfo().ModeName, modes.last());
}

// WordByteOffset must be a byte index into the UTF-8 form of spokenText, not a UTF-16 index. Here
// é, ï and ë take two bytes and the opening quote three, so character and byte positions part ways
// after café.
TEST_F(TMSpeechComponent, WordOffsetsAreBytesOfTheUtf8Text) {
  speech.SelectEngine(modes.first());
  QSignalSpy starts(&speech, &TMSpeech::OnStart);
  QSignalSpy stops(&speech, &TMSpeech::OnStop);
  QList<quint32> offsets;
  QObject::connect(&speech, &TMSpeech::OnVisual, &speech, [&] { offsets.append(speech.WordByteOffset()); });
  speech.Text = {QStringLiteral("Un café naïve,"), QStringLiteral("said Zoë “twice” today.")};
  speech.Speak();
  ASSERT_TRUE(waitForStop(stops));
  EXPECT_EQ(starts.size(), 1);
  const QByteArray utf8 = speech.spokenText().toUtf8();
  // The lines of Text are joined with CR LF, and one more CR LF ends the last line.
  EXPECT_EQ(speech.spokenText(), speech.Text.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  // Every word starts at its first byte, in order (a quoted word at its quote).
  const QList<QByteArray> words = {"Un",         "caf\xc3\xa9",       "na\xc3\xafve", "said",
                                   "Zo\xc3\xab", "\xe2\x80\x9ctwice", "today"};
  // Seven words must give seven visual events, so the comma and the full stop produce none of
  // their own.
  ASSERT_EQ(offsets.size(), words.size());
  for (int i = 0; i < words.size(); ++i)
    EXPECT_TRUE(utf8.mid(offsets[i]).startsWith(words[i])) << i << " at " << offsets[i];
}

// Pauses once the first word is heard, and checks that no word events arrive for 100 ms and that
// speech does not end. It then checks that Stop clears the pause and ends with OnStop before all
// twelve words.
TEST_F(TMSpeechComponent, PauseResumeAndStop) {
  speech.SelectEngine(modes.first());
  QSignalSpy stops(&speech, &TMSpeech::OnStop);
  QSignalSpy visuals(&speech, &TMSpeech::OnVisual);
  speech.Text = {QStringLiteral("one two three four five six seven eight nine ten eleven twelve")};
  speech.Speak();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !visuals.isEmpty(); }, 20000));
  speech.Pause();
  EXPECT_TRUE(speech.Paused());
  const auto heard = visuals.size();
  QTest::qWait(100);
  EXPECT_EQ(visuals.size(), heard);
  EXPECT_TRUE(stops.isEmpty());
  speech.Resume();
  EXPECT_FALSE(speech.Paused());
  speech.Pause();
  speech.Stop();
  EXPECT_FALSE(speech.Paused());
  ASSERT_TRUE(waitForStop(stops));
  // Fewer than twelve word events shows that Stop cut the sentence short.
  EXPECT_LT(visuals.size(), 12);
  // Speak clears a pause.
  speech.Pause();
  speech.Text = {QStringLiteral("again")};
  speech.Speak();
  EXPECT_FALSE(speech.Paused());
}

// Output and Filename take effect only when a mode is selected. So the first Speak still goes to
// the sound card and leaves no file, and only the second Speak, after selecting again, writes the
// WAV.
TEST_F(TMSpeechComponent, FileOutputTakesEffectAtTheNextSelection) {
  QTemporaryDir dir;
  const QString wav = dir.filePath(QStringLiteral("out.wav"));
  speech.SelectEngine(modes.first());
  speech.Output = soFile;
  speech.Filename = wav;
  QSignalSpy stops(&speech, &TMSpeech::OnStop);
  speech.Text = {QStringLiteral("To the sound card.")};
  speech.Speak();
  ASSERT_TRUE(waitForStop(stops));
  EXPECT_FALSE(QFile::exists(wav));

  speech.SelectEngine(modes.first());
  speech.Speak();
  // The count is 2 because the spy still holds the stop from the first run.
  ASSERT_TRUE(waitForStop(stops, 2));
  QFile file(wav);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray data = file.readAll();
  EXPECT_TRUE(data.startsWith("RIFF"));
  EXPECT_GT(data.size(), 16000); // half a second of 16 kHz 16-bit sound at least

  // A file that cannot be made: nothing is spoken and nothing is thrown.
  QSignalSpy starts(&speech, &TMSpeech::OnStart);
  QSignalSpy problems(speech.voice(), &SpVoice::Problem);
  // No new selection follows here, yet the unreachable path must still stop the speech from
  // starting.
  speech.Filename = dir.filePath(QStringLiteral("no/such/folder/out.wav"));
  EXPECT_NO_THROW(speech.Speak());
  QTest::qWait(200);
  EXPECT_TRUE(starts.isEmpty());
  // The user still hears of it, as of any problem of the voice.
  ASSERT_EQ(problems.size(), 1);
  // The reported text begins with CannotOpenFile, the same text the exception class names for this
  // case.
  EXPECT_TRUE(problems.first().first().toString().startsWith(EMSpeechException::CannotOpenFile));
}

} // namespace
