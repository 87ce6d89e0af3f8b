/*
 * Tests TipsState and InfoPanelLayout. TipsState loads a file with one tip per line, picks the
 * first tip through a random source that can be injected, and steps with next and previous. The
 * fixture writes numbered tips to a temporary directory. It can also replace randomness with a
 * fixed value that records the bound it was asked for. Missing, empty and unreadable files all
 * leave one message tip, and only the unreadable case returns a reason. The InfoPanelLayout test
 * checks the width toggle and resize arithmetic with worked values.
 */
#include "localisation/TipsPanel.h"

#include "base/FileIo.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "OutcomeChecks.h"

using namespace orlavo;
using orlavo::test::succeeded;

namespace {

class TipsTest : public ::testing::Test {
protected:
  QString writeTips(int lines) {
    QByteArray b;
    for (int i = 0; i < lines; ++i)
      b += "Tip " + QByteArray::number(i) + "\r\n";
    const QString f = dir.filePath("tips_test.txt");
    EXPECT_TRUE(succeeded(writeFileAtomically(f, b)));
    return f;
  }
  // Random source that gives a fixed value and remembers the bound it was asked for.
  TipsState::Random fixed(int value) {
    // The lambda captures this, so the random source must not outlive the fixture.
    return [this, value](int bound) {
      lastBound = bound;
      return value;
    };
  }
  QTemporaryDir dir;
  int lastBound = -1;
};

TEST_F(TipsTest, ThreeTipsStepWithinTheirBounds) {
  TipsState tips(fixed(0));
  EXPECT_FALSE(tips.created());
  tips.reload(writeTips(3), "none");
  EXPECT_TRUE(tips.created());
  // reload asks the random source for a bound equal to the tip count.
  EXPECT_EQ(lastBound, 3);
  EXPECT_EQ(tips.currentTip(), "Tip 0");
  // previous at the first tip and next at the last tip stay put instead of wrapping.
  tips.previous();
  EXPECT_EQ(tips.currentTip(), "Tip 0");
  tips.next();
  tips.next();
  EXPECT_EQ(tips.currentTip(), "Tip 2");
  tips.next();
  EXPECT_EQ(tips.currentTip(), "Tip 2");
  tips.previous();
  EXPECT_EQ(tips.currentTip(), "Tip 1");
}

TEST_F(TipsTest, FirstTipIsRandom) {
  const QString f = writeTips(3);
  // Uses the default random source. With 3 tips, 200 reloads are expected to reach every tip.
  TipsState tips;
  QSet<QString> seen;
  for (int i = 0; i < 200; ++i) {
    tips.reload(f, "none");
    seen.insert(tips.currentTip());
  }
  EXPECT_EQ(seen, QSet<QString>({"Tip 0", "Tip 1", "Tip 2"}));
}

TEST_F(TipsTest, MissingOrEmptyFileShowsTheMessage) {
  const QString empty = dir.filePath("tips_empty.txt");
  EXPECT_TRUE(succeeded(writeFileAtomically(empty, "")));
  for (const QString &f : {dir.filePath("tips_none.txt"), empty}) {
    TipsState tips(fixed(7));
    // reload returns an empty string for a missing or empty file, unlike the folder case below,
    // which returns a reason.
    EXPECT_TRUE(tips.reload(f, "Text file with tips is not loaded.").isEmpty());
    EXPECT_EQ(tips.count(), 1);
    EXPECT_EQ(tips.currentTip(), "Text file with tips is not loaded.");
    tips.next();
    tips.previous();
    tips.previous();
    EXPECT_EQ(tips.currentTip(), "Text file with tips is not loaded.");
  }
}

// A tips file that exists and cannot be read: the message stands in for the tips and
// the reason comes back for the log.
TEST_F(TipsTest, UnreadableFileShowsTheMessageAndSaysWhy) {
  const QString folder = dir.filePath("tips_folder.txt");
  ASSERT_TRUE(QDir().mkdir(folder));
  TipsState tips(fixed(0));
  EXPECT_EQ(tips.reload(folder, "none"), QStringLiteral("\"%1\" is a folder, not a file.").arg(folder));
  EXPECT_EQ(tips.count(), 1);
  EXPECT_EQ(tips.currentTip(), "none");
}

// With 300 tips and a random value of 299, the number is 299 % 256 = 43, so "Tip 43" shows.
// Stepping past 255 wraps the number to 0.
TEST_F(TipsTest, TipNumberIsOneByte) {
  TipsState tips(fixed(299));
  tips.reload(writeTips(300), "none");
  EXPECT_EQ(tips.number(), 299 % 256);
  EXPECT_EQ(tips.currentTip(), "Tip 43");
  while (tips.number() != 255)
    tips.next();
  EXPECT_EQ(tips.currentTip(), "Tip 255");
  tips.next();
  EXPECT_EQ(tips.currentTip(), "Tip 0");
}

TEST_F(TipsTest, LinesAreShownUnchanged) {
  const QString f = dir.filePath("tips_x.txt");
  // The byte-order mark is dropped, but leading and trailing spaces, ~ and {#} stay as written,
  // unlike in language entries.
  EXPECT_TRUE(succeeded(writeFileAtomically(f, "\xEF\xBB\xBF  Press F9 ~ {#} to read.  \r\n")));
  TipsState tips(fixed(0));
  tips.reload(f, "none");
  EXPECT_EQ(tips.currentTip(), "  Press F9 ~ {#} to read.  ");
}

TEST(InfoPanelLayoutTest, ToggleAndResize) {
  // toggledWidth turns 6 into 169, and turns 169 or 120 into 6. resized refuses 323. At 324, with
  // 25 and 211, buttonsTop = 324 - 25 - 8 = 291, frameHeight = 324 - 33 - 211 - 8 = 72, and
  // textHeight is two less.
  EXPECT_EQ(InfoPanelLayout::toggledWidth(6), 169);
  EXPECT_EQ(InfoPanelLayout::toggledWidth(169), 6);
  EXPECT_EQ(InfoPanelLayout::toggledWidth(120), 6);
  EXPECT_FALSE(InfoPanelLayout::resized(323, 25, 211));
  const auto at324 = InfoPanelLayout::resized(324, 25, 211);
  ASSERT_TRUE(at324);
  EXPECT_EQ(at324->buttonsTop, 291);
  EXPECT_EQ(at324->frameHeight, 72);
  EXPECT_EQ(at324->textHeight, 70);
  const auto tall = InfoPanelLayout::resized(700, 25, 211);
  ASSERT_TRUE(tall);
  EXPECT_EQ(tall->buttonsTop + 25 + 8, 700);
  EXPECT_EQ(tall->frameHeight, 700 - 33 - 211 - 8);
}

} // namespace
