/*
 * Tests the mappings behind the speed and pitch toolbar. For voice-object voices, slider position
 * p in 0 to 20 maps to box value 15p + 30, rate p - 10 and pitch markup value p - 10.
 * VoiceToolbarState keeps a slider position, arrow position and box text per control and switches
 * between those fixed ranges and a generation-4 mode's ranges. Its change handlers return the
 * value to send to a mode, empty for voice-object voices or while reading.
 */
#include "speech/VoiceSettings.h"

#include <gtest/gtest.h>

namespace orlavo {
namespace {

// Position 0 gives -10 and 13 gives 3; only the default markup carries an explicit plus sign.
TEST(PitchMarkup, PlainDecimalWithMinusOnlyWhenNegative) {
  const struct {
    int position;
    const char *markup;
  } rows[] = {{0, "<pitch absmiddle=\"-10\">"}, {5, "<pitch absmiddle=\"-5\">"},
              {9, "<pitch absmiddle=\"-1\">"},  {10, "<pitch absmiddle=\"0\">"},
              {13, "<pitch absmiddle=\"3\">"},  {20, "<pitch absmiddle=\"10\">"}};
  for (const auto &r : rows)
    EXPECT_EQ(pitchMarkupFor(r.position), QString::fromLatin1(r.markup)) << r.position;
  EXPECT_EQ(defaultPitchMarkup(), QStringLiteral("<pitch absmiddle=\"+2\">"));
}

// The reverse mapping rounds to the nearest step and clamps. 152 gives (152 - 30) / 15 = 8.13, so
// 8. 158 gives 8.53, so 9. 38 gives 0.53, so 1. Anything below 30 gives 0 and anything above 330
// gives 20.
TEST(Sapi5Mapping, BoxValuesRatesAndRestoredPositions) {
  for (int p = 0; p <= 20; ++p) {
    EXPECT_EQ(sapi5ValueFromSlider(p), 15 * p + 30);
    EXPECT_EQ(sapi5RateFor(p), p - 10);
    EXPECT_EQ(sapi5SliderFromValue(sapi5ValueFromSlider(p)), p) << "a saved value restores its position";
  }
  const struct {
    int value;
    int position;
  } rows[] = {{150, 8}, {152, 8},  {157, 8},  {158, 9},   {105, 5}, {30, 0},
              {0, 0},   {-100, 0}, {330, 20}, {1000, 20}, {37, 0},  {38, 1}};
  for (const auto &r : rows)
    EXPECT_EQ(sapi5SliderFromValue(r.value), r.position) << r.value;
}

// Selection resets speed to 8 and pitch to 5, so the boxes read 150 and 105 and the rate is -2,
// with all ranges 0 to 20; the earlier markup stays.
TEST(VoiceToolbarState, ChoosingAVoiceObjectVoiceSetsDefaultsButKeepsPitchMarkup) {
  VoiceToolbarState s;
  s.PitchMarkup = pitchMarkupFor(14);
  s.speed.setPosition(3);
  s.selectSapi5();
  EXPECT_TRUE(s.Sapi5Selected);
  EXPECT_EQ(s.speed.position, 8);
  EXPECT_EQ(s.pitch.position, 5);
  EXPECT_EQ(s.speed.edit, QStringLiteral("150"));
  EXPECT_EQ(s.pitch.edit, QStringLiteral("105"));
  EXPECT_EQ(s.rate(), -2);
  EXPECT_EQ(s.speed.maximum, 20);
  EXPECT_EQ(s.pitch.upDownMax, 20);
  EXPECT_EQ(s.PitchMarkup, pitchMarkupFor(14)) << "the spoken pitch stays until the pitch controls are used";
}

// Pitch 12 gives box 210 and markup 2. A program-set speed of 25 clamps to 20, box 330. Up at 20
// stays and down goes to 19, box 315, rate 9. Pitch down at 0 stays, and up gives markup -9 and
// box 45.
TEST(VoiceToolbarState, SlidersAndArrowsUpdateBoxesAndMarkup) {
  VoiceToolbarState s;
  s.selectSapi5();
  EXPECT_EQ(s.pitchMarkupForSpeaking(), defaultPitchMarkup()) << "no pitch chosen yet";

  s.pitch.setPosition(12);
  s.PitchTrackbarChanged(false);
  EXPECT_EQ(s.pitch.edit, QStringLiteral("210"));
  EXPECT_EQ(s.PitchMarkup, QStringLiteral("<pitch absmiddle=\"2\">"));

  s.speed.setPosition(25); // set by the program: clamped
  EXPECT_EQ(s.speed.position, 20);
  s.SpeedTrackbarChanged(false);
  EXPECT_EQ(s.speed.edit, QStringLiteral("330"));
  s.SpeedUpDownClick(true, false);
  EXPECT_EQ(s.speed.position, 20) << "the arrows stop at the end of the range";
  s.SpeedUpDownClick(false, false);
  EXPECT_EQ(s.speed.edit, QStringLiteral("315"));
  EXPECT_EQ(s.rate(), 9);

  s.pitch.setPosition(0);
  s.PitchUpDownClick(false, false);
  EXPECT_EQ(s.pitch.position, 0);
  s.PitchUpDownClick(true, false);
  EXPECT_EQ(s.PitchMarkup, QStringLiteral("<pitch absmiddle=\"-9\">"));
  EXPECT_EQ(s.pitch.edit, QStringLiteral("45"));
}

// Pitch 152 maps to position 8. The box keeps the read text until refreshEdits rewrites it from
// the position as 150, which is also the value savedPitch reports.
TEST(VoiceToolbarState, RestoringSavedValuesShowsThePitchAsRead) {
  VoiceToolbarState s;
  s.restoreSapi5(150, 152);
  EXPECT_EQ(s.pitch.position, 8);
  EXPECT_EQ(s.pitch.edit, QStringLiteral("152")) << "until the slider moves";
  EXPECT_EQ(s.PitchMarkup, QStringLiteral("<pitch absmiddle=\"-2\">"));
  EXPECT_EQ(s.speed.position, 8);
  EXPECT_EQ(s.speed.edit, QStringLiteral("150"));
  EXPECT_EQ(s.rate(), -2);
  EXPECT_EQ(s.savedPitch(), 150);
  s.refreshEdits();
  EXPECT_EQ(s.pitch.edit, QStringLiteral("150"));
}

// With speed 50 to 250 at 180 and pitch 60 to 160 at 100, the slider maxima are 200 and 100 and
// positions are 130 and 40. Moving the slider returns 50 + 130 = 180. The pitch arrow holds the
// value itself, so up returns 101.
TEST(VoiceToolbarState, GenerationFourModesUseTheirRangesAndOffsets) {
  VoiceToolbarState s;
  s.selectSapi5();
  s.selectSapi4(Sapi4Ranges{50, 250, 180, 60, 160, 100});
  EXPECT_FALSE(s.Sapi5Selected);
  EXPECT_EQ(s.speed.maximum, 200);
  EXPECT_EQ(s.pitch.maximum, 100);
  EXPECT_EQ(s.speed.position, 130);
  EXPECT_EQ(s.pitch.position, 40);
  EXPECT_EQ(s.speed.edit, QStringLiteral("150")) << "the boxes are not rewritten on selection";
  EXPECT_EQ(s.SpeedTrackbarChanged(false), std::optional<quint32>(180));
  EXPECT_EQ(s.speed.edit, QStringLiteral("180"));
  EXPECT_EQ(s.SpeedTrackbarChanged(true), std::nullopt) << "not applied while reading";
  EXPECT_EQ(s.PitchUpDownClick(true, false), std::optional<quint16>(101));
}

// Text is trimmed and must be a whole number. For voice-object voices 200 gives (200 - 30) / 15 =
// 11.3, so 11. For the mode, 150 gives 150 - 50 = 100 and 60 gives 10. Out-of-range numbers, even
// too long for int, clamp to the ends.
TEST(VoiceToolbarState, TypedNumbersStandForTheNearestPositionTheArrowsReach) {
  VoiceToolbarState five;
  five.selectSapi5();
  VoiceToolbarState four;
  four.selectSapi4(Sapi4Ranges{50, 250, 180, 60, 160, 100});
  const std::optional<int> none;
  const struct {
    const char *text;
    std::optional<int> sapi5; // speed position, voice-object voice: boxes 30 ... 330 in steps of 15
    std::optional<int> sapi4; // speed position, generation 4: values 50 ... 250
  } rows[] = {
      // clang-format off
      {"150",         8,    100},
      {"195",         11,   145},
      {"200",         11,   150},  // between two steps: the nearest
      {" 60 ",        2,    10},
      {"30",          0,    0},
      {"330",         20,   200},
      {"29",          0,    0},    // below the range: its lowest value
      {"0",           0,    0},
      {"-40",         0,    0},
      {"331",         20,   200},  // above the range: its highest value
      {"999",         20,   200},
      {"99999999999", 20,   200},
      {"abc",         none, none},
      {"12a",         none, none},
      {"1.5",         none, none},
      {"",            none, none},
      {"   ",         none, none},
      // clang-format on
  };
  for (const auto &r : rows) {
    const QString text = QString::fromLatin1(r.text);
    EXPECT_EQ(five.speedPositionFromText(text), r.sapi5) << r.text;
    EXPECT_EQ(four.speedPositionFromText(text), r.sapi4) << r.text;
  }
  // Each range is the lowest and highest value a typed number may stand for.
  EXPECT_EQ(five.speedEditRange(), std::make_pair(30, 330));
  EXPECT_EQ(four.speedEditRange(), std::make_pair(50, 250));
  EXPECT_EQ(four.pitchEditRange(), std::make_pair(60, 160));
  EXPECT_EQ(four.pitchPositionFromText(QStringLiteral("59")), 0);
  EXPECT_EQ(four.pitchPositionFromText(QStringLiteral("161")), 100);
}

// Typed 200 moves slider and arrow to 11 and rewrites the box as 195 with rate 1. Pitch 1000
// clamps to 20, box 330. Text that is not a number changes nothing. For the mode, speed 20 clamps
// to 50 and returns it. While reading, pitch 120 still moves the slider to 60 and the arrow to 120
// but returns nothing.
TEST(VoiceToolbarState, ATypedNumberMovesSliderBoxAndArrowsAsTheArrowsDo) {
  VoiceToolbarState s;
  s.selectSapi5();
  EXPECT_EQ(s.SpeedEditEntered(QStringLiteral("200"), false), std::nullopt);
  EXPECT_EQ(s.speed.position, 11);
  EXPECT_EQ(s.speed.upDownPosition, 11);
  EXPECT_EQ(s.speed.edit, QStringLiteral("195")) << "the box shows the value the slider stands for";
  EXPECT_EQ(s.rate(), 1);
  s.SpeedUpDownClick(true, false);
  EXPECT_EQ(s.speed.position, 12) << "the arrows go on from the typed value";
  EXPECT_EQ(s.speed.upDownPosition, 12);

  s.PitchEditEntered(QStringLiteral("1000"), false);
  EXPECT_EQ(s.pitch.position, 20);
  EXPECT_EQ(s.pitch.edit, QStringLiteral("330"));
  EXPECT_EQ(s.PitchMarkup, pitchMarkupFor(20)) << "the voice speaks with the typed pitch";

  // The pitch as restored (152) stays when the text is no number: nothing moves.
  s.restoreSapi5(150, 152);
  const QString markup = s.PitchMarkup;
  for (const QString &text : {QStringLiteral("x"), QString()}) {
    EXPECT_EQ(s.PitchEditEntered(text, false), std::nullopt);
    EXPECT_EQ(s.pitch.position, 8);
    EXPECT_EQ(s.pitch.edit, QStringLiteral("152"));
    EXPECT_EQ(s.PitchMarkup, markup);
    s.SpeedEditEntered(text, false);
    EXPECT_EQ(s.speed.edit, QStringLiteral("150"));
  }

  s.selectSapi4(Sapi4Ranges{50, 250, 180, 60, 160, 100});
  EXPECT_EQ(s.SpeedEditEntered(QStringLiteral("20"), false), std::optional<quint32>(50));
  EXPECT_EQ(s.speed.position, 0);
  EXPECT_EQ(s.speed.upDownPosition, 50);
  EXPECT_EQ(s.speed.edit, QStringLiteral("50"));
  EXPECT_EQ(s.PitchEditEntered(QStringLiteral("120"), true), std::nullopt) << "not applied while reading";
  EXPECT_EQ(s.pitch.position, 60);
  EXPECT_EQ(s.pitch.upDownPosition, 120);
  EXPECT_EQ(s.pitch.edit, QStringLiteral("120"));
}

// Only entries of the given kind are searched, comparing the start of each name case-sensitively.
// "English" matches the British entry at 1, while "german" and "Klingon" fall back to the first
// entry of the kind. For modes the callback supplies the mode name matched. A list without the
// kind gives 0, an empty list -1.
TEST(FindSavedVoice, FirstEntryOfTheKindWhoseNameBeginsWithTheSavedName) {
  const TVoicesList list{{QStringLiteral("Old mode"), kSapi4, 0},
                         {QStringLiteral("English (Great Britain) (eSpeak NG)"), kSapi5, 0},
                         {QStringLiteral("English (America) (eSpeak NG)"), kSapi5, 1},
                         {QStringLiteral("German (eSpeak NG)"), kSapi5, 2}};
  EXPECT_EQ(findSavedVoice(list, kSapi5, QStringLiteral("English")), 1);
  EXPECT_EQ(findSavedVoice(list, kSapi5, QStringLiteral("English (America)")), 2);
  EXPECT_EQ(findSavedVoice(list, kSapi5, QStringLiteral("german")), 1) << "exact comparison";
  EXPECT_EQ(findSavedVoice(list, kSapi5, QStringLiteral("Klingon")), 1);
  EXPECT_EQ(
      findSavedVoice(list, kSapi4, QStringLiteral("Mode A"), [](int) { return QStringLiteral("Mode A1"); }),
      0);
  EXPECT_EQ(findSavedVoice(TVoicesList{{QStringLiteral("x"), kSapi4, 0}}, kSapi5, QStringLiteral("x")), 0);
  EXPECT_EQ(findSavedVoice({}, kSapi5, QStringLiteral("x")), -1);
}

} // namespace
} // namespace orlavo
