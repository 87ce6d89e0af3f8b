/*
 * Tests how the voice list is built from voice-object voices (kind 1) and generation-4 modes (kind
 * 0), filtered, grouped or sorted alphabetically. It also tests how a selection is remembered and
 * found again after a rebuild, how mode names are chosen, and the check for installed engines with
 * its message. FakeModes stands in for the mode source and records the last mode selected, while
 * test::FakeVoice supplies the voice-object voices. namesOf flattens each entry to
 * "Name/Kind/Index" so that whole lists compare as string lists.
 */
#include "FakeVoice.h"
#include "localisation/MessageList.h"
#include "speech/EngineCheck.h"
#include "speech/VoiceCatalogue.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace orlavo {
namespace {

// Generation-4 modes: mode name and speaker; selecting a mode makes its speaker known.
class FakeModes : public Sapi4ModeSource {
public:
  // Each pair is a mode name and the speaker that mode reports once selected.
  explicit FakeModes(QList<QPair<QString, QString>> modes) : m_modes(std::move(modes)) {}
  QStringList modeNames() const override {
    QStringList names;
    for (const auto &m : m_modes)
      names.append(m.first);
    return names;
  }
  // A name with no matching mode leaves the previous speaker but is still recorded in selected.
  void selectEngine(const QString &modeName) override {
    for (const auto &m : m_modes)
      if (m.first == modeName)
        m_speaker = m.second;
    selected = modeName;
  }
  QString speakerName() const override { return m_speaker; }
  std::optional<Sapi4Ranges> ranges() const override { return std::nullopt; }
  QString selected;

private:
  QList<QPair<QString, QString>> m_modes;
  QString m_speaker;
};

// For example the first generation-4 entry of the build test becomes "Mike/0/0".
QStringList namesOf(const TVoicesList &list) {
  QStringList names;
  for (const auto &e : list)
    names.append(e.Name + QLatin1Char('/') + QString::number(e.Kind) + QLatin1Char('/') +
                 QString::number(e.Index));
  return names;
}

struct BuildCase {
  const char *name;
  int filter;
  int order;
  bool withVoiceObject;
  QStringList expected; // Name/Kind/Index
};

class BuildVoicesListTest : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildVoicesListTest, FiltersAndOrders) {
  const BuildCase &c = GetParam();
  // Mixed-case names, so the alphabetical case must ignore case to put "Anna" before "mike" and
  // "zira".
  test::FakeVoice voice({QStringLiteral("zira"), QStringLiteral("Anna"), QStringLiteral("mike")});
  FakeModes modes(
      {{QStringLiteral("Mike"), QStringLiteral("Mike Speaker")}, {QStringLiteral("Bob"), QString()}});
  // kNameShorter picks the shorter of mode name and speaker, so "Mike" wins over "Mike Speaker"
  // and "Bob" gives way to its empty speaker name.
  const TVoicesList list = BuildVoicesList(c.filter, c.order, c.withVoiceObject ? &voice : nullptr, &modes,
                                           kNameShorter, QString(), QString::fromLatin1(kSapi5Suffix));
  EXPECT_EQ(namesOf(list), c.expected) << c.name;
}

// Voice-object voices keep the voice object's order and get the suffix appended, with indices 0 to
// 2.
const QStringList kSapi5Block{QStringLiteral("zira (eSpeak NG)/1/0"), QStringLiteral("Anna (eSpeak NG)/1/1"),
                              QStringLiteral("mike (eSpeak NG)/1/2")};
// "Bob" has an empty speaker name, which is shorter: the entry's name is empty.
const QStringList kSapi4Block{QStringLiteral("Mike/0/0"), QStringLiteral("/0/1")};

// Without a voice object only the generation-4 block remains, and the voice-object filter then
// leaves nothing at all. In alphabetical order the empty name sorts first, and "Mike" precedes
// "mike (eSpeak NG)" as its prefix.
INSTANTIATE_TEST_SUITE_P(
    Table, BuildVoicesListTest,
    ::testing::Values(
        BuildCase{"initial settings: voice-object voices first", kFilterAll, kOrderSapi5First, true,
                  kSapi5Block + kSapi4Block},
        BuildCase{"generation 4 first", kFilterAll, kOrderSapi4First, true, kSapi4Block + kSapi5Block},
        BuildCase{"alphabetical, case ignored, equal names keep their order",
                  kFilterAll,
                  kOrderAlphabetical,
                  true,
                  {QStringLiteral("/0/1"), QStringLiteral("Anna (eSpeak NG)/1/1"), QStringLiteral("Mike/0/0"),
                   QStringLiteral("mike (eSpeak NG)/1/2"), QStringLiteral("zira (eSpeak NG)/1/0")}},
        BuildCase{"only voice-object voices", kFilterSapi5Only, kOrderSapi4First, true, kSapi5Block},
        BuildCase{"only generation 4", kFilterSapi4Only, kOrderSapi5First, true, kSapi4Block},
        BuildCase{"no voice object", kFilterAll, kOrderSapi5First, false, kSapi4Block},
        BuildCase{"no voice object, voice-object filter", kFilterSapi5Only, kOrderSapi5First, false, {}}),
    [](const ::testing::TestParamInfo<BuildCase> &p) { return "case" + std::to_string(p.index); });

TEST(VoiceCatalogue, AlphabeticalOrderIsStableForNamesEqualButForCase) {
  TVoicesList list{{QStringLiteral("beta"), kSapi5, 0},       {QStringLiteral("Alpha"), kSapi5, 1},
                   {QStringLiteral("BETA"), kSapi4, 0},       {QStringLiteral("alpha"), kSapi4, 1},
                   {QStringLiteral("\u00C9mile"), kSapi5, 2}, {QStringLiteral("Zoe"), kSapi5, 3}};
  sortVoicesAlphabetically(list, QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(namesOf(list), (QStringList{QStringLiteral("Alpha/1/1"), QStringLiteral("alpha/0/1"),
                                        QStringLiteral("beta/1/0"), QStringLiteral("BETA/0/0"),
                                        QStringLiteral("\u00C9mile/1/2"), QStringLiteral("Zoe/1/3")}));
}

// Builds 300 entries so indices above 255 are exercised. The three-digit zero padding makes the
// alphabetical order of the names match their index order. The check is that the remembered key
// resolves to the entry whose Index is 280.
TEST(VoiceCatalogue, HoldsMoreVoicesThanOneByteCounts) {
  QStringList many;
  for (int i = 0; i < 300; ++i)
    many.append(QStringLiteral("voice %1").arg(i, 3, 10, QLatin1Char('0')));
  test::FakeVoice voice(many);
  const TVoicesList list = BuildVoicesList(kFilterAll, kOrderSapi5First, &voice, nullptr, kNameShorter, {},
                                           QStringLiteral(" (eSpeak NG)"));
  ASSERT_EQ(list.size(), 300);
  // The voice at index 280 is found again after a rebuild in another order.
  const auto key = rememberSelection(list, 280);
  const TVoicesList reversed = BuildVoicesList(kFilterAll, kOrderAlphabetical, &voice, nullptr, kNameShorter,
                                               {}, QStringLiteral(" (eSpeak NG)"));
  const int at = restoredSelection(reversed, key);
  ASSERT_GE(at, 0);
  EXPECT_EQ(reversed[at].Index, 280);
}

// Rows trace the key through kind and index. Entry 0 (kind 1, index 0) lands at position 1 when
// sorted alphabetically. Entry 2 (kind 0, index 1) is position 1 in sapi4Only. A voice missing
// from the new list, or no selection (-1), gives position 0. An empty list gives -1.
TEST(VoiceCatalogue, RestoredSelectionFollowsKindAndIndex) {
  const TVoicesList before{{QStringLiteral("B (eSpeak NG)"), kSapi5, 0},
                           {QStringLiteral("A (eSpeak NG)"), kSapi5, 1},
                           {QStringLiteral("C"), kSapi4, 1}};
  const TVoicesList alphabetical{{QStringLiteral("A (eSpeak NG)"), kSapi5, 1},
                                 {QStringLiteral("B (eSpeak NG)"), kSapi5, 0},
                                 {QStringLiteral("C"), kSapi4, 1}};
  const TVoicesList sapi4Only{{QStringLiteral("C0"), kSapi4, 0}, {QStringLiteral("C"), kSapi4, 1}};
  // The rows hold references to the lists above, which outlive the loop that reads them.
  const struct {
    const TVoicesList &after;
    int selectedBefore;
    int expected;
  } rows[] = {
      {alphabetical, 0, 1},                                           // same voice, new place
      {alphabetical, 1, 0},  {alphabetical, 2, 2}, {sapi4Only, 0, 0}, // the voice left the list: first entry
      {sapi4Only, 2, 1},                                              // same kind and index is the same voice
      {alphabetical, -1, 0},                                          // nothing was selected
  };
  for (const auto &r : rows)
    EXPECT_EQ(restoredSelection(r.after, rememberSelection(before, r.selectedBefore)), r.expected)
        << r.selectedBefore;
  EXPECT_EQ(restoredSelection({}, rememberSelection(before, 0)), -1);
}

// Each naming rule appends the given suffix. Speaker naming returns "Ann", "Thomas" and "Eva".
// kNameShorter picks "Ann" over "Long mode name" and keeps the mode name when lengths tie, as
// "Eve" and "Eva" do. Reading each speaker selects each mode in turn, so "Eve", the last, stays
// selected. A null source gives an empty list.
TEST(VoiceCatalogue, Sapi4NamingModesAndSelectionOfEveryMode) {
  FakeModes modes({{QStringLiteral("Long mode name"), QStringLiteral("Ann")},
                   {QStringLiteral("Tom"), QStringLiteral("Thomas")},
                   {QStringLiteral("Eve"), QStringLiteral("Eva")}});
  const struct {
    int naming;
    QStringList names;
  } rows[] = {
      {kNameMode, {QStringLiteral("Long mode name*"), QStringLiteral("Tom*"), QStringLiteral("Eve*")}},
      {kNameSpeaker, {QStringLiteral("Ann*"), QStringLiteral("Thomas*"), QStringLiteral("Eva*")}},
      {kNameShorter,
       {QStringLiteral("Ann*"), QStringLiteral("Tom*"), QStringLiteral("Eve*")}}, // equal length: mode
  };
  for (const auto &r : rows) {
    EXPECT_EQ(GetSapi4VoiceNames(&modes, r.naming, QStringLiteral("*")), r.names) << r.naming;
    EXPECT_EQ(modes.selected, QStringLiteral("Eve")) << "the last mode stays selected";
  }
  EXPECT_TRUE(GetSapi4VoiceNames(nullptr, kNameShorter, {}).isEmpty());
}

// The rows show that no counted engines means none installed, and that when both kinds report
// failure the answer is false even with five engines of each.
TEST(EngineCheck, NoEnginesWhenBothFailOrNothingIsInstalled) {
  const struct {
    EngineCensus census;
    bool installed;
  } rows[] = {
      {{0, false, 0, false}, false}, {{0, false, 3, false}, true}, {{2, false, 0, false}, true},
      {{0, true, 3, false}, true},   {{0, true, 0, true}, false},  {{5, true, 5, true}, false},
      {{0, true, 0, false}, false},
  };
  for (const auto &r : rows)
    EXPECT_EQ(enginesInstalled(r.census), r.installed)
        << r.census.sapi4Count << r.census.sapi4Failed << r.census.sapi5Count << r.census.sapi5Failed;

  // A default FakeVoice has voices while one built from an empty list has none; only the first
  // passes the probe, and a null voice fails it.
  test::FakeVoice voice;
  test::FakeVoice silent(QStringList{});
  EXPECT_TRUE(probeSapi5(&voice));
  EXPECT_FALSE(probeSapi5(&silent));
  EXPECT_FALSE(probeSapi5(nullptr));
}

// The message is split on CR LF into six lines, with blank lines at positions 2 and 4 and the
// support address constant ending the last line.
TEST(EngineCheck, MessageLinesJoinedByCrLf) {
  const QStringList lines = noEnginesMessage().split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 6);
  EXPECT_EQ(lines[0], QStringLiteral("Sorry, but there are no speech engines installed in your system."));
  EXPECT_EQ(lines[1], QStringLiteral("Please, install some speech engine and run Orlavo again."));
  EXPECT_TRUE(lines[2].isEmpty());
  EXPECT_EQ(lines[3], QStringLiteral("Web page with speech engines list will be opened now."));
  EXPECT_TRUE(lines[4].isEmpty());
  EXPECT_EQ(lines[5], QStringLiteral("If you still have problems, contact ") +
                          QString::fromLatin1(kSupportEmailAddress));
  EXPECT_EQ(noEnginesCaption(), QStringLiteral("Orlavo - No speech engines found"));
}

} // namespace
} // namespace orlavo
