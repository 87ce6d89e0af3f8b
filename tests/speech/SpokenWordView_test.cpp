/*
 * Checks two helpers of the reading display against tables of cases: spokenWordLook, which picks
 * the colours of the word being spoken, and scrollValueForSpokenWord, which picks the scroll
 * position that keeps it in view. For each look case the test asserts whether a box appears behind
 * the word. Without a box, the word must take the reading colour. With a box, the colours must
 * clear contrast thresholds measured by contrastRatio, whose own extremes are checked separately.
 */
#include "speech/ReadingScroll.h"
#include "speech/SpokenWordLook.h"

#include <gtest/gtest.h>

namespace orlavo {
namespace {

const QColor kWhite(Qt::white);
const QColor kBlack(Qt::black);
const QColor kRed(Qt::red);

struct LookCase {
  const char *name;
  QColor reading;
  QList<QColor> foregrounds; // invalid: the editor's text colour
  QList<QColor> backgrounds; // invalid: the page
  QColor page;
  QColor text;
  // Whether the result should carry a valid background colour, which is how a box behind the word
  // is signalled.
  bool boxExpected;
};

TEST(SpokenWordLook, TheSpokenWordAlwaysStandsOutAndReads) {
  const LookCase cases[] = {
      {"black text on white: colour alone", kRed, {QColor()}, {QColor()}, kWhite, kBlack, false},
      {"red words under the red reading colour", kRed, {kRed}, {QColor()}, kWhite, kBlack, true},
      {"one red letter in the word is enough", kRed, {kBlack, QColor(200, 0, 0)}, {}, kWhite, kBlack, true},
      {"word on a red background", kRed, {kBlack}, {QColor(230, 20, 20)}, kWhite, kBlack, true},
      {"yellow reading colour on a white page", QColor(Qt::yellow), {QColor()}, {}, kWhite, kBlack, true},
      {"dark page, light text", kRed, {QColor()}, {}, QColor(0x20, 0x20, 0x20), kWhite, false},
      {"dark blue on dark blue, white page",
       QColor(0, 0, 128),
       {QColor(0, 0, 140)},
       {},
       kWhite,
       kBlack,
       true},
      {"grey text of the same luminance as red is not red",
       kRed,
       {QColor(124, 124, 124)},
       {},
       kWhite,
       kBlack,
       false},
  };
  for (const LookCase &c : cases) {
    const SpokenWordLook look = spokenWordLook(c.reading, c.foregrounds, c.backgrounds, c.page, c.text);
    // Only the validity of the background is compared, so any box colour passes this line as long
    // as one is given.
    EXPECT_EQ(look.background.isValid(), c.boxExpected) << c.name;
    if (!look.background.isValid()) {
      EXPECT_EQ(look.foreground, c.reading) << c.name;
      continue;
    }
    // Readable in its box, and the box stands out from the page.
    EXPECT_GE(contrastRatio(look.foreground, look.background), 2.5) << c.name;
    // The box only needs 1.5 against the page, a lower bar than the 2.5 asked of the word against
    // its box.
    EXPECT_GE(contrastRatio(look.background, c.page), 1.5) << c.name;
    // The reading colour is kept: as the text's colour or as the box's.
    EXPECT_TRUE(look.foreground == c.reading || look.background == c.reading) << c.name;
  }
}

// Black on white gives 21 and a colour against itself gives 1, the two ends of the ratio; the last
// check asserts the order of the arguments does not change the result.
TEST(SpokenWordLook, ContrastRatioMatchesTheKnownExtremes) {
  EXPECT_NEAR(contrastRatio(kBlack, kWhite), 21.0, 0.01);
  EXPECT_NEAR(contrastRatio(kRed, kRed), 1.0, 0.001);
  EXPECT_NEAR(contrastRatio(kWhite, kRed), contrastRatio(kRed, kWhite), 1e-9);
}

struct ScrollCase {
  const char *name;
  ReadingScroll scroll;
  int expected;
};

// The 133 in the table is a third of the 400-pixel view, rounded down, so a word outside the
// view's comfortable band is expected that far below the top: 1380 - 133 = 1247. Results are
// clamped: 40 - 133 is negative and gives 0, and 9950 - 133 = 9817 is above 9600 and gives 9600.
TEST(ReadingScroll, KeepsTheSpokenWordWellInsideTheView) {
  // A 400-pixel view over a document of 10,000 pixels; lines are 20 pixels high.
  const ScrollCase cases[] = {
      {"word in the middle: no scroll", {1200, 1220, 400, 1000, 9600}, 1000},
      {"word at the top quarter's edge: no scroll", {1100, 1120, 400, 1000, 9600}, 1000},
      {"word on the bottom line: a third from the top", {1380, 1400, 400, 1000, 9600}, 1380 - 133},
      {"word below the view: a third from the top", {3000, 3020, 400, 1000, 9600}, 3000 - 133},
      {"word above the view: a third from the top", {200, 220, 400, 1000, 9600}, 200 - 133},
      {"near the start it cannot go lower than the top", {40, 60, 400, 300, 9600}, 0},
      {"near the end it stops at the last page", {9950, 9970, 400, 9000, 9600}, 9600},
      {"a view smaller than a line only needs the word in it", {1000, 1020, 30, 995, 9970}, 995},
  };
  for (const ScrollCase &c : cases)
    EXPECT_EQ(scrollValueForSpokenWord(c.scroll), c.expected) << c.name;
}

} // namespace
} // namespace orlavo
