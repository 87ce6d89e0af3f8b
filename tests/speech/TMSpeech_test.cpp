#include "speech/TMSpeech.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace orlavo;

namespace {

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
    const ProbeSpeech speak = [&](quint32 speed, quint16 pitch) -> std::optional<ProbeSound> {
      ++calls;
      if (!c.speaks)
        return std::nullopt;
      return ProbeSound{c.speedHeard ? qint64(100000 / speed) : 500, c.pitchHeard ? pitch : 7u};
    };
    const auto r = probeRanges(speak, 170, 110);
    if (!c.speaks) {
      EXPECT_FALSE(r) << c.name;
      continue;
    }
    ASSERT_TRUE(r) << c.name;
    EXPECT_GE(calls, 4) << c.name;
    EXPECT_EQ(r->speed, 170u);
    EXPECT_EQ(r->pitch, 110u);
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
    EXPECT_EQ(info.ModeID, TMSpeech().EngineInfo(i).ModeID);
    EXPECT_EQ(info.EngineID, speech.EngineInfo(0).EngineID);
    ids.insert(info.ModeID);
    EXPECT_EQ(info.Gender, modes[i].endsWith("slt") ? "Female" : "Male");
  }
  EXPECT_EQ(ids.size(), 5);

  speech.selectEngine(modes[4]);
  EXPECT_EQ(speech.speakerName(), speech.EngineInfo(4).Speaker);
  // An unknown mode leaves the selection alone.
  speech.selectEngine(QStringLiteral("no such mode"));
  EXPECT_EQ(speech.selectedMode(), 4);
  const auto r = speech.ranges();
  ASSERT_TRUE(r);
  EXPECT_LT(r->MinSpeed, r->MaxSpeed);
  EXPECT_LT(r->MinPitch, r->MaxPitch);
  EXPECT_GE(r->speed, r->MinSpeed);
  EXPECT_LE(r->speed, r->MaxSpeed);
  EXPECT_GE(r->pitch, r->MinPitch);
  EXPECT_LE(r->pitch, r->MaxPitch);
}

} // namespace
