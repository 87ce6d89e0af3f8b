/*
 * Tests reading ProgramOptions from options.ini through TProfileIni and writing them back. The
 * OptionsFile fixture seeds raw bytes in a temporary folder, reads them for a 1920x1080 screen,
 * stores options, and splits the written file into CRLF lines. Beyond defaults, key order and a
 * full round trip, it covers the font-style code, the speed slider scale, centring and the
 * association flag. A table of damaged files must give defaults or the stored reading and stay
 * stable once written and read again.
 */
#include "base/FileIo.h"
#include "base/ProfileIni.h"
#include "base/ProgramOptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "OutcomeChecks.h"

using namespace orlavo;
using orlavo::test::succeeded;

namespace {

// Default window positions are centred on this size: 960 - 400 = 560 and 540 - 320 = 220.
const QSize kScreen(1920, 1080);

class OptionsFile : public ::testing::Test {
protected:
  QString path() const { return m_dir.path() + "/options.ini"; }
  // A failing ASSERT here returns only from the helper. The test is still marked failed, but its
  // body continues.
  void seed(const QByteArray &bytes) const { ASSERT_TRUE(succeeded(writeFileAtomically(path(), bytes))); }
  ProgramOptions readBack() const {
    TProfileIni ini(path());
    return ProgramOptions::read(ini, kScreen);
  }
  // The outcome of UpdateFile is checked, since it is the step the test relies on to reach the
  // disk.
  void store(const ProgramOptions &o) const {
    TProfileIni ini(path());
    o.write(ini);
    EXPECT_TRUE(succeeded(ini.UpdateFile()));
  }
  // Empty parts are dropped, so blank lines between sections do not count in comparisons.
  QStringList fileLines() const {
    QFile f(path());
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }

  QTemporaryDir m_dir;
};

// With no file, speed and pitch stay unset, yet the written file has Speed=150 and Pitch=150. The
// speller Ignore keys are written as 1 and AsYouType as 0. The list fixes both section order and
// key order.
TEST_F(OptionsFile, FirstStartGivesEveryDefaultAndWritesEveryKeyInOrder) {
  const ProgramOptions o = readBack();
  EXPECT_TRUE(o.typeAndRead);
  EXPECT_EQ(o.typeAndReadMode, 0);
  EXPECT_TRUE(o.sapi4SelConf);
  EXPECT_EQ(o.sapi, 5);
  EXPECT_TRUE(o.engine.isEmpty());
  EXPECT_FALSE(o.speed.has_value());
  EXPECT_FALSE(o.pitch.has_value());
  EXPECT_TRUE(o.statusBar && o.standardToolbar && o.formatToolbar && o.speechToolbar && o.voiceToolbar);
  EXPECT_EQ(o.style, "Gray");
  EXPECT_TRUE(o.wordWrap);
  EXPECT_EQ(o.backgroundColor, 16777215);
  EXPECT_EQ(o.readingColor, 255);
  EXPECT_FALSE(o.fontOverride);
  EXPECT_EQ(o.fontName, "Verdana");
  EXPECT_EQ(o.fontSize, 10);
  EXPECT_EQ(o.fontColor, 0);
  EXPECT_EQ(o.fontStyle.encode(), "----");
  EXPECT_TRUE(o.checkExt);
  EXPECT_TRUE(o.lastPosActive);
  EXPECT_EQ(o.language, "english.lng");
  EXPECT_EQ(o.spellerLanguage, 7);
  EXPECT_FALSE(o.changesCount);
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 640);
  EXPECT_EQ(o.left, 560); // 960 - 400
  EXPECT_EQ(o.top, 220);  // 540 - 320
  EXPECT_FALSE(o.maximized);

  store(o);
  const QStringList expected = {"[Speech]",
                                "Type&Read=1",
                                "Type&Read_Mode=0",
                                "SAPI4SelConf=1",
                                "Engine=",
                                "Speed=150",
                                "Pitch=150",
                                "SAPI=5",
                                "[View]",
                                "StatusBar=1",
                                "Standard=1",
                                "Format=1",
                                "Speech=1",
                                "Voice=1",
                                "Style=Gray",
                                "[Text]",
                                "WordWrap=1",
                                "BackgroundColor=16777215",
                                "ReadingColor=255",
                                "FontOverride=0",
                                "Font.Name=Verdana",
                                "Font.Size=10",
                                "Font.Color=0",
                                "Font.Style=----",
                                "[Other]",
                                "CheckExt=1",
                                "LastPosActive=1",
                                "Language=english.lng",
                                "[Speller]",
                                "Language=7",
                                "ChangesCount=0",
                                "IgnoreUppercase=1",
                                "IgnoreDigits=1",
                                "IgnoreAddresses=1",
                                "AsYouType=0",
                                "[Window]",
                                "Left=560",
                                "Top=220",
                                "Width=800",
                                "Height=640",
                                "Maximized=0"};
  EXPECT_EQ(fileLines(), expected);
}

// Every field is moved off its default, so any field the writer or reader skips shows up in the
// final equality check.
TEST_F(OptionsFile, EveryValueSurvivesAWriteAndARead) {
  ProgramOptions o;
  o.typeAndRead = false;
  o.typeAndReadMode = 1;
  o.sapi4SelConf = false;
  o.sapi = 4;
  o.engine = QStringLiteral("Mike in Space");
  o.speed = 180;
  o.pitch = -3;
  o.statusBar = false;
  o.standardToolbar = false;
  o.formatToolbar = true;
  o.speechToolbar = false;
  o.voiceToolbar = false;
  o.style = QStringLiteral("Blue Sky");
  o.wordWrap = false;
  o.backgroundColor = 0x00C0FFEE;
  o.readingColor = -16777203; // a system colour
  o.fontOverride = true;
  o.fontName = QStringLiteral("DejaVu Sans Mono");
  o.fontSize = 14;
  o.fontColor = 0x123456;
  o.fontStyle = FontStyleFlags{true, false, true, true};
  o.checkExt = false;
  o.lastPosActive = false;
  o.language = QStringLiteral("deutsch.lng");
  o.spellerLanguage = 255;
  o.changesCount = true;
  o.spellIgnoreUppercase = false;
  o.spellIgnoreDigits = false;
  o.spellIgnoreAddresses = false;
  o.spellAsYouType = true;
  o.left = -1920; // a screen to the left of the primary one
  o.top = 12;
  o.width = 1024;
  o.height = 700;
  o.maximized = true;
  store(o);
  EXPECT_EQ(readBack(), o);
}

// Place i is on only if it holds the i-th capital of BIUS. Small letters, other letters, spaces
// and missing places are off, and characters past the fourth are ignored. Every case encodes back
// to four characters, with '-' for each place that is off.
TEST(FontStyleCode, ReadsOnlyCapitalLettersInTheirPlace) {
  struct Case {
    const char *stored;
    FontStyleFlags flags;
    const char *written;
  };
  const Case cases[] = {
      {"----", {}, "----"},
      {"-I", {false, true, false, false}, "-I--"}, // shorter: missing places are off
      {"-i--", {}, "----"},                        // small letters count as off
      {"bius", {}, "----"},
      {"BIUS", {true, true, true, true}, "BIUS"},
      {"B-U-", {true, false, true, false}, "B-U-"},
      {"IBSU", {}, "----"},                        // right letters in wrong places
      {"BIUSX", {true, true, true, true}, "BIUS"}, // extra characters are ignored
      {"", {}, "----"},
      {"   S", {false, false, false, true}, "---S"},
  };
  for (const Case &c : cases) {
    const FontStyleFlags f = FontStyleFlags::decode(QString::fromLatin1(c.stored));
    EXPECT_EQ(f, c.flags) << c.stored;
    EXPECT_EQ(f.encode(), QString::fromLatin1(c.written)) << c.stored;
  }
}

// The slider position is round(v / 15) - 2, held to 0..20, and it is written back as 30 + 15 *
// position. So 173 gives 11.53, rounds to 12, becomes 10 and is written as 180. Values below 30
// and the int extremes land at the ends without overflow.
TEST(Sapi5SpeedScale, StoredValuesComeBackOnTheSliderScale) {
  struct Case {
    int stored, slider, written;
  };
  const Case cases[] = {
      {157, 8, 150}, // round(10.47) - 2
      {150, 8, 150},  {152, 8, 150},     {165, 9, 165},         {30, 0, 30},
      {330, 20, 330}, {172, 9, 165}, // 11.47 -> 11
      {173, 10, 180},                // 11.53 -> 12
      {0, 0, 30},                    // below the scale: the slider's lowest position
      {-500, 0, 30},  {100000, 20, 330}, {2147483647, 20, 330}, {-2147483647 - 1, 0, 30},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(sapi5SliderFromValue(c.stored), c.slider) << c.stored;
    EXPECT_EQ(sapi5ValueFromSlider(sapi5SliderFromValue(c.stored)), c.written) << c.stored;
  }
}

// Screen and window halves are rounded to even separately and then subtracted. So 1365 and 800
// give 682 - 400 = 282, a window as wide as the screen gives 0, and a zero screen gives -320.
TEST(CentredWindow, HalvesRoundToTheEvenNeighbour) {
  struct Case {
    int screen, window, expected;
  };
  const Case cases[] = {
      {1920, 800, 560}, {1366, 801, 283}, // 683 - round(400.5) = 683 - 400
      {1366, 803, 281},                   // 683 - round(401.5) = 683 - 402
      {1365, 800, 282},                   // round(682.5) = 682
      {1367, 800, 284},                   // round(683.5) = 684
      {800, 800, 0},    {0, 640, -320},
  };
  for (const Case &c : cases)
    EXPECT_EQ(centredCoordinate(c.screen, c.window), c.expected) << c.screen << " " << c.window;
}

// Check_TXT_Extension=0 under [Miscellaneous] overrides the stored CheckExt=1.
TEST_F(OptionsFile, AssociationCheckFlagReplacesCheckExt) {
  seed("[Other]\r\nCheckExt=1\r\n[Miscellaneous]\r\nCheck_TXT_Extension=0\r\n");
  ProgramOptions o = readBack();
  EXPECT_TRUE(o.checkExt);
  TProfileIni ini(path());
  o.takeAssociationCheckFlag(ini);
  EXPECT_FALSE(o.checkExt);
  // Written back under CheckExt, where the next LoadOptions reads it.
  o.write(ini);
  ASSERT_TRUE(succeeded(ini.UpdateFile()));
  EXPECT_FALSE(readBack().checkExt);
}

// Bad files: each case seeds options.ini and checks the values that must come out.
struct BadFileCase {
  const char *name;
  const char *content;
  // The check runs inside the test body, so its failures are reported under the row's named
  // instance.
  std::function<void(const ProgramOptions &)> check;
};

// Each damaged file gets its own fixture and so its own temporary folder.
class BadOptionsFile : public OptionsFile, public ::testing::WithParamInterface<BadFileCase> {};

// The options are written and read twice, and the second read must equal the first. Whatever
// reading makes of bad values must settle after one round.
TEST_P(BadOptionsFile, GivesDefaultsOrTheStoredReading) {
  seed(QByteArray(GetParam().content));
  GetParam().check(readBack());
  // What is written back reads the same ever after.
  store(readBack());
  const ProgramOptions second = readBack();
  store(second);
  EXPECT_EQ(readBack(), second);
}

// A value that is no integer as a whole gives the default, not a partial parse: "12px" gives 640,
// "yes" and "off" give the defaults.
const BadFileCase kBadFiles[] = {
    {"GarbageValues",
     "[Window]\r\nWidth=wide\r\nHeight=12px\r\nLeft=\r\nMaximized=yes\r\n[Text]\r\nFont.Size=big\r\n"
     "BackgroundColor=white\r\nWordWrap=off\r\n[Speech]\r\nSpeed=fast\r\nSAPI=five\r\n",
     [](const ProgramOptions &o) {
       EXPECT_EQ(o.width, 800);
       EXPECT_EQ(o.height, 640);
       EXPECT_EQ(o.left, 560);
       EXPECT_FALSE(o.maximized);
       EXPECT_EQ(o.fontSize, 10);
       EXPECT_EQ(o.backgroundColor, 16777215);
       EXPECT_TRUE(o.wordWrap);
       EXPECT_FALSE(o.speed.has_value());
       EXPECT_EQ(o.sapi, 5);
     }},
    {"MissingSectionsKeepDefaults", "[Speller]\r\nChangesCount=1\r\n",
     [](const ProgramOptions &o) {
       EXPECT_TRUE(o.changesCount);
       EXPECT_EQ(o.spellerLanguage, 7);
       EXPECT_EQ(o.fontName, "Verdana");
       EXPECT_EQ(o.style, "Gray");
     }},
    {"HexadecimalNumbers",
     "[Window]\r\nWidth=$400\r\nHeight=0x280\r\nLeft=0X10\r\nTop=$\r\n[Text]\r\nFont.Color=$FF\r\n"
     "ReadingColor=0x0000FF00\r\n",
     [](const ProgramOptions &o) {
       // Both "$" and "0x"/"0X" mark hexadecimal: $400 = 1024, 0X10 = 16, $FF = 255, 0x0000FF00 =
       // 65280.
       EXPECT_EQ(o.width, 1024);
       EXPECT_EQ(o.height, 640);
       EXPECT_EQ(o.left, 16);
       EXPECT_EQ(o.top, 220); // "$" alone is no number
       EXPECT_EQ(o.fontColor, 255);
       EXPECT_EQ(o.readingColor, 0xFF00);
     }},
    {"DuplicatedKeysAndSectionsFirstWins",
     "[Text]\r\nFont.Name=Arial\r\nFont.Name=Courier\r\n[Text]\r\nFont.Size=20\r\n[View]\r\nStyle=Blue\r\n"
     "style=Red\r\n",
     [](const ProgramOptions &o) {
       // Of duplicated keys the first wins. Keys match in any letter case, so "style=Red"
       // duplicates Style.
       EXPECT_EQ(o.fontName, "Arial");
       EXPECT_EQ(o.style, "Blue");
     }},
    {"HugeNumbers",
     "[Window]\r\nWidth=99999999999\r\nHeight=-99999999999\r\n[Speech]\r\nType&Read_Mode=300\r\n"
     "Speed=4294967296\r\n[Speller]\r\nLanguage=-1\r\n[Text]\r\nFont.Size=100000\r\n"
     "BackgroundColor=$FFFFFFFFF\r\n",
     [](const ProgramOptions &o) {
       // Values outside a field's range give its default: 99999999999 exceeds 32 bits, 300 exceeds
       // 255, 4294967296 is 2^32, -1 is below 0, 100000 is too large a font, and $FFFFFFFFF has
       // nine hex digits.
       EXPECT_EQ(o.width, 800);
       EXPECT_EQ(o.height, 640);
       EXPECT_EQ(o.typeAndReadMode, 0);
       EXPECT_FALSE(o.speed.has_value());
       EXPECT_EQ(o.spellerLanguage, 7);
       EXPECT_EQ(o.fontSize, 10);
       EXPECT_EQ(o.backgroundColor, 16777215);
     }},
    {"OtherLetterCase",
     "[TEXT]\r\nfont.name=Arial\r\nFONT.SIZE=12\r\nfont.style=-I\r\n[window]\r\nmaximized=1\r\n",
     [](const ProgramOptions &o) {
       // Section and key names match in any case, and the short code "-I" reads as italic alone.
       EXPECT_EQ(o.fontName, "Arial");
       EXPECT_EQ(o.fontSize, 12);
       EXPECT_EQ(o.fontStyle, (FontStyleFlags{false, true, false, false}));
       EXPECT_TRUE(o.maximized);
     }},
    {"EmptyNamesKeepTheirDefaults",
     "[Text]\r\nFont.Name=\r\n[View]\r\nStyle=   \r\n[Other]\r\nLanguage=\r\n[Speech]\r\nEngine=\r\n",
     [](const ProgramOptions &o) {
       // An empty or all-space name keeps its default. Engine's default is itself empty.
       EXPECT_EQ(o.fontName, "Verdana");
       EXPECT_EQ(o.style, "Gray");
       EXPECT_EQ(o.language, "english.lng");
       EXPECT_TRUE(o.engine.isEmpty());
     }},
    {"BooleansAreIntegers",
     "[View]\r\nStatusBar=2\r\nStandard=-1\r\nFormat=0\r\nSpeech=true\r\nVoice= 0 \r\n",
     [](const ProgramOptions &o) {
       // Nonzero integers mean true, so 2 and -1 are true. Spaces around " 0 " are tolerated.
       EXPECT_TRUE(o.statusBar);
       EXPECT_TRUE(o.standardToolbar);
       EXPECT_FALSE(o.formatToolbar);
       EXPECT_TRUE(o.speechToolbar); // no integer: the default
       EXPECT_FALSE(o.voiceToolbar);
     }},
    {"ByteOrderMarkAndLoneLineFeeds", "\xEF\xBB\xBF[Speech]\nSpeed=157\nEngine=Kristýna\n",
     [](const ProgramOptions &o) {
       // The UTF-8 byte order mark is skipped, and lone LF line ends separate lines too.
       EXPECT_EQ(o.speed, 157);
       EXPECT_EQ(o.engine, QStringLiteral("Krist\u00FDna"));
     }},
    {"BinaryGarbage", "\x00\x01\xFF\xFE[\x00]\r\n=\r\n==\r\n[Window\r\nWidth=900\r\n",
     [](const ProgramOptions &o) {
       EXPECT_EQ(o.width, 800); // the broken header does not open [Window]
       EXPECT_EQ(o.fontName, "Verdana");
     }},
    {"RangesAreKept",
     "[Speech]\r\nType&Read_Mode=255\r\n[Speller]\r\nLanguage=0\r\n[Text]\r\nFont.Size=1638\r\n",
     [](const ProgramOptions &o) {
       // These are the bounds that are kept: mode 255, speller language 0 and font size 1638 are
       // read as stored.
       EXPECT_EQ(o.typeAndReadMode, 255);
       EXPECT_EQ(o.spellerLanguage, 0);
       EXPECT_EQ(o.fontSize, 1638);
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, BadOptionsFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto &tp) { return std::string(tp.param.name); });

} // namespace
