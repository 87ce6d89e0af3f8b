/*
 * Checks how colour values and style settings are read. The parameterised suite feeds
 * parseColorValue texts in decimal, $-hex and 0x-hex notation and expects a number or nullopt.
 * StyleIniTest writes each ini text to its own file in a temporary folder. It then reads the file
 * with StyleValues::read against a palette built from one colour, so that system colours,
 * dependent defaults and junk values can be checked field by field.
 */
#include "styles/StyleValues.h"

#include "FileFixtures.h"
#include "base/ProfileIni.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// One notation case: the text given to parseColorValue and the number it must yield, where nullopt
// means the text is rejected.
struct ColorCase {
  const char *text;
  std::optional<qint64> value;
};

class ColorValueTest : public ::testing::TestWithParam<ColorCase> {};

// The text is streamed after a failure so that the failing case is named.
TEST_P(ColorValueTest, ReadsDecimalDollarHexAndNegativeValues) {
  EXPECT_EQ(parseColorValue(QString::fromLatin1(GetParam().text)), GetParam().value) << GetParam().text;
}

// The expected -16777201 for "$FF00000F" is that hex value as a signed 32-bit number: 0xFF00000F -
// 2^32 = -16777201, the same as the decimal case. Surrounding blanks are accepted. An empty text,
// a bare prefix, a trailing letter, a fraction and a decimal too large for 32 bits all yield
// nullopt.
INSTANTIATE_TEST_SUITE_P(Notations, ColorValueTest,
                         ::testing::Values(ColorCase{"16777215", 0xFFFFFF}, ColorCase{"$FFFFFF", 0xFFFFFF},
                                           ColorCase{"0xFFFFFF", 0xFFFFFF}, ColorCase{"0Xffffff", 0xFFFFFF},
                                           ColorCase{" 255 ", 255}, ColorCase{"-16777201", -16777201},
                                           ColorCase{"$FF00000F", -16777201}, ColorCase{"0", 0},
                                           ColorCase{"white", std::nullopt}, ColorCase{"", std::nullopt},
                                           ColorCase{"$", std::nullopt}, ColorCase{"12abc", std::nullopt},
                                           ColorCase{"0x", std::nullopt}, ColorCase{"1.5", std::nullopt},
                                           ColorCase{"99999999999", std::nullopt}));

class StyleIniTest : public ::testing::Test {
protected:
  StyleValues read(const QByteArray &ini) {
    // A new file each time: the settings reader may keep a file it has read.
    const QString file = dir.filePath(QStringLiteral("style%1.ini").arg(++m_files));
    test::writeFile(file, ini);
    return StyleValues::read(TProfileIni(file), palette);
  }
  QTemporaryDir dir;
  // Every palette role is derived from this one colour, so a system colour read from the file must
  // equal whichever role it maps to.
  QPalette palette{QColor(10, 20, 30)};
  int m_files = 0;
};

TEST_F(StyleIniTest, WhiteInEveryNotationAndJunkGivesTheDefault) {
  for (const char *white : {"16777215", "$FFFFFF", "0xFFFFFF"})
    EXPECT_EQ(read(QByteArray("[Colors]\nBgColor=") + white + "\n").BgColor, QColor(Qt::white)) << white;
  // 0xF2F9FF with red in the low byte.
  EXPECT_EQ(read("[Colors]\nBgColor=white\n").BgColor, QColor(0xFF, 0xF9, 0xF2));
  EXPECT_EQ(read("[Colors]\nBgColor=\n").BgColor, QColor(0xFF, 0xF9, 0xF2));
}

// Values are read with red in the low byte, so $0000FF is red and $FF0000 is blue. The Menu
// section's TextColor is read apart from the Colors one.
TEST_F(StyleIniTest, ValuesAreRedInTheLowByte) {
  const StyleValues v = read("[Colors]\nTextColor=$0000FF\n[Menu]\nTextColor=$FF0000\n");
  EXPECT_EQ(v.TextColor, QColor(255, 0, 0));
  EXPECT_EQ(v.menu.TextColor, QColor(0, 0, 255)) << "the Menu section has its own TextColor";
}

// A negative value is a system colour looked up in the palette, and -16777201 is expected to give
// the Button role. $FF0000FF is also negative as a 32-bit value but has no palette counterpart, so
// it keeps the built-in default.
TEST_F(StyleIniTest, SystemColoursComeFromThePalette) {
  const StyleValues v = read("[Colors]\nBorderColor=-16777201\nLinkColor=$FF0000FF\n");
  EXPECT_EQ(v.BorderColor, palette.color(QPalette::Button)) << "button face";
  EXPECT_EQ(v.LinkColor, StyleValues::defaults().LinkColor) << "a system colour without counterpart";
}

// With no file, each field keeps its StyleValues::defaults() value; this is shown for a few
// colours and both boolean defaults.
TEST_F(StyleIniTest, MissingFileGivesEveryDefault) {
  const StyleValues v = StyleValues::read(TProfileIni(dir.filePath(QStringLiteral("none.ini"))), palette);
  const StyleValues d = StyleValues::defaults();
  EXPECT_EQ(v.BgColor, d.BgColor);
  EXPECT_EQ(v.menu.GradientStart, QColor(0xFF, 0xC8, 0xA0));
  EXPECT_EQ(v.menu.ShortcutsColor, QColor(0x00, 0x5E, 0xBB));
  EXPECT_TRUE(v.ShowLineInDialogs);
  EXPECT_FALSE(v.menu.DrawUnderlines);
}

// ReadTipButtonFontColor copies the TextColor read from the file. ReadingProgressEnd defaults to
// 0x42A0FF when no start is set, equals the start when only the start is set, and is otherwise
// read itself: $654321 gives red 0x21, green 0x43 and blue 0x65.
TEST_F(StyleIniTest, DependentDefaults) {
  StyleValues v = read("[Colors]\nTextColor=$00FF00\n");
  EXPECT_EQ(v.ReadTipButtonFontColor, QColor(0, 0xFF, 0)) << "follows the file's TextColor";
  EXPECT_EQ(v.ReadingProgressEnd, QColor(0xFF, 0xA0, 0x42)) << "0x42A0FF without a start colour";
  v = read("[Colors]\nReadingProgressStart=$123456\n");
  EXPECT_EQ(v.ReadingProgressEnd, v.ReadingProgressStart) << "one even colour when only the start is set";
  v = read("[Colors]\nReadingProgressStart=$123456\nReadingProgressEnd=$654321\n");
  EXPECT_EQ(v.ReadingProgressEnd, QColor(0x21, 0x43, 0x65));
}

// Any nonzero integer is true and 0 is false. A non-number such as "no" keeps the default, which
// is true.
TEST_F(StyleIniTest, BooleansAreIntegers) {
  EXPECT_TRUE(read("[Menu]\nDrawUnderlines=5\n").menu.DrawUnderlines);
  EXPECT_FALSE(read("[Other]\nShowLineInDialogs=0\n").ShowLineInDialogs);
  EXPECT_TRUE(read("[Other]\nShowLineInDialogs=no\n").ShowLineInDialogs) << "junk keeps the default";
}

} // namespace
