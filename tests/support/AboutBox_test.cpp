/*
 * Tests the pure helpers behind the about box: year substitution in the company caption, version
 * shortening, the counter that starts a colour effect, random effect colours, a fade-out stepper
 * and a looping text scroller. Each test feeds fixed inputs and compares exact results.
 */
#include "support/AboutBox.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace orlavo;

TEST(AboutBox, CompanyLineTakesTheYearEverywhereAndKeepsTheRest) {
  const struct {
    const char *caption;
    int year;
    const char *shown;
  } cases[] = {
      {"\u00a9 2003-YEAR Fenwold", 2026, "\u00a9 2003-2026 Fenwold"},
      {"\u00a9 2003-YEAR Fenwold", 2004, "\u00a9 2003-2004 Fenwold"},
      {"YEAR, YEAR", 2031, "2031, 2031"},
      {"\u00a9 2003-2026 Fenwold", 2030, "\u00a9 2003-2026 Fenwold"}, // already replaced: unchanged
      {"", 2026, ""},
  };
  // Every YEAR is replaced, and a caption without one, including the empty caption, comes back
  // unchanged.
  for (const auto &c : cases)
    EXPECT_EQ(companyLine(QString::fromUtf8(c.caption), c.year), QString::fromUtf8(c.shown)) << c.caption;
}

TEST(AboutBox, VersionShowsThreeCharactersAndTheWholeVersionInItsHint) {
  // Only the first three characters are kept, and a version shorter than that is kept whole.
  EXPECT_EQ(shortVersion(QStringLiteral("1.0.3.7")), QStringLiteral("1.0"));
  EXPECT_EQ(versionHint(QStringLiteral("1.0.3.7")), QStringLiteral("1.0 (1.0.3.7)"));
  EXPECT_EQ(shortVersion(QStringLiteral("2")), QStringLiteral("2"));
}

TEST(AboutBox, TheColourEffectStartsOnMultiplesOf17FromAHundredOn) {
  ColourEffectTrigger trigger;
  std::vector<int> starts;
  // The effect starts at 102, 119 and 136, but not at smaller multiples of 17 such as 85.
  for (int i = 1; i <= 140; ++i)
    if (trigger.moved())
      starts.push_back(trigger.count());
  EXPECT_EQ(starts, (std::vector<int>{102, 119, 136}));
}

TEST(AboutBox, EffectColoursStayInTheirRange) {
  // Seed 7 makes the 2000 draws the same on every run, so the exact extremes 100 and 249 can be
  // asserted.
  QRandomGenerator random(7);
  int lowest = 255, highest = 0;
  for (int i = 0; i < 2000; ++i) {
    const QColor c = effectColour(random);
    for (int part : {c.red(), c.green(), c.blue()}) {
      lowest = std::min(lowest, part);
      highest = std::max(highest, part);
    }
  }
  EXPECT_EQ(lowest, 100);
  EXPECT_EQ(highest, 249);
}

TEST(AboutBox, FadeTakes84StepsFromAnOpaqueWindowAndStopsAtZero) {
  const struct {
    bool translucent;
    int opacity;
    int steps;
  } cases[] = {{false, 255, 84}, {false, 0, 84}, {true, 255, 85}, {true, 10, 4}, {true, 0, 0}};
  for (const auto &c : cases) {
    FadeOut fade(c.translucent, c.opacity);
    int steps = 0;
    while (fade.step())
      ++steps;
    EXPECT_EQ(steps, c.steps) << c.translucent << ' ' << c.opacity;
    EXPECT_EQ(fade.opacity(), 0);
  }
}

TEST(AboutBox, TheThankYouTextScrollsInALoop) {
  const QString text = QStringLiteral("abcdef");
  const struct {
    int position;
    int width;
    const char *shown;
  } cases[] = {{0, 3, "abc"}, {4, 3, "efa"}, {6, 3, "abc"}, {5, 8, "fabcdefa"}, {1, 0, ""}};
  for (const auto &c : cases)
    EXPECT_EQ(scrolledText(text, c.position, c.width), QString::fromLatin1(c.shown)) << c.position;
  EXPECT_EQ(scrolledText(QString(), 3, 30), QString());
}
