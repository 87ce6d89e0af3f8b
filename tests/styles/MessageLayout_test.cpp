/*
 * Checks layoutMessage, the button table and the background gradient of the message box against
 * fixed numbers. Font metrics are replaced by a MessageMeasure built from numbers, so every
 * expected size is plain arithmetic. The label sits at (64, 14), and buttons are 75×25, 83 apart,
 * at the band height plus 8. The table rows trace widths, wrapping, frames and rounding on a
 * 1280×900 screen.
 */
#include "styles/MessageLayout.h"

#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// A text measure with a fixed line height: wrapping at width w makes ceil(W / w) lines.
MessageMeasure measure(int width, int lines = 1, int lineHeight = 13) {
  MessageMeasure m;
  m.singleLineWidth = width;
  // Wrapped text wider than w takes ceil(width / w) lines, never fewer than the given lines;
  // unwrapped text stays at lines. Width 501 at w 500 gives 2 lines, 26 pixels.
  m.labelHeight = [=](int w, bool wrap) {
    const int wrapped = wrap ? (width + w - 1) / w : 1;
    return std::max(lines, wrapped) * lineHeight;
  };
  return m;
}

// The inputs come first (text width, lines, button kind, frame), then the expected results of
// layoutMessage.
struct LayoutCase {
  const char *name;
  int textWidth;
  int lines;
  int buttonsKind;
  QMargins frame;
  bool wrap;
  int labelWidth;
  int bandHeight;
  int clientWidth;
  int clientHeight;
  int outerWidth;
  std::vector<int> buttonLefts;
};

class LayoutTable : public ::testing::TestWithParam<LayoutCase> {};

// Every row uses the same 1280×900 screen, and every button is expected at the same top, the band
// height plus 8.
TEST_P(LayoutTable, PlacesEverything) {
  const LayoutCase &c = GetParam();
  const MessageLayout l = layoutMessage(measure(c.textWidth, c.lines), c.buttonsKind, c.frame, {1280, 900});
  EXPECT_EQ(l.wrap, c.wrap);
  EXPECT_EQ(l.label.topLeft(), QPoint(64, 14));
  EXPECT_EQ(l.label.width(), c.labelWidth);
  EXPECT_EQ(l.bandHeight, c.bandHeight);
  EXPECT_EQ(l.client, QSize(c.clientWidth, c.clientHeight));
  EXPECT_EQ(l.outer.width(), c.outerWidth);
  ASSERT_EQ(l.buttons.size(), c.buttonLefts.size());
  for (size_t i = 0; i < l.buttons.size(); ++i) {
    EXPECT_EQ(l.buttons[i].left(), c.buttonLefts[i]) << i;
    EXPECT_EQ(l.buttons[i].top(), c.bandHeight + 8);
    EXPECT_EQ(l.buttons[i].size(), QSize(75, 25));
  }
}

// Client width is the label width plus 76, and client height is the band plus 41. The outer width
// is at least the button row plus 16: 82 + 16 = 98 for one button, 248 + 16 = 264 for three.
// Buttons are centred on the outer width; for three at 376, round(188) − 124 = 64.
INSTANTIATE_TEST_SUITE_P(
    Messages, LayoutTable,
    ::testing::Values(
        // One short word: at least 98 outside, band 52, OK centred: round(98/2) - round(82/2).
        LayoutCase{"one word", 10, 1, 1, {}, false, 10, 52, 98, 93, 98, {8}},
        LayoutCase{"exactly 500 not wrapped", 500, 1, 1, {}, false, 500, 52, 576, 93, 576, {247}},
        LayoutCase{"501 wraps at 500", 501, 1, 1, {}, true, 500, 52, 576, 93, 576, {247}},
        // Three lines: 14 + 39 + 8 = 61.
        LayoutCase{"line breaks grow the band", 200, 3, 1, {}, false, 200, 61, 276, 102, 276, {97}},
        LayoutCase{"yes no cancel", 300, 1, 3, {}, false, 300, 52, 376, 93, 376, {64, 147, 230}},
        // Outer 181: round(90.5) = 90 (half to even), round(82.5) = 82.
        LayoutCase{"halves to even", 105, 1, 2, {}, false, 105, 52, 181, 93, 181, {8, 91}},
        LayoutCase{"ok cancel at minimum", 20, 1, 4, {}, false, 20, 52, 181, 93, 181, {8, 91}},
        LayoutCase{"kind 990 is one OK", 100, 1, 990, {}, false, 100, 52, 176, 93, 176, {47}},
        // A frame of 3 + 3: outer 182 -> round(91) - 82 = 9.
        LayoutCase{"frame counts in the outer width",
                   100,
                   1,
                   2,
                   QMargins(3, 22, 3, 3),
                   false,
                   100,
                   52,
                   176,
                   93,
                   182,
                   {9, 92}},
        LayoutCase{"minimum raises the client",
                   10,
                   1,
                   3,
                   QMargins(3, 22, 3, 3),
                   false,
                   10,
                   52,
                   258,
                   93,
                   264,
                   {8, 91, 174}}));

// Frame margins of 3 + 3 and 22 + 3 turn the 106×93 client into 112×118, and half of that, 56 and
// 59, is taken from the screen centre.
TEST(MessageLayoutTest, CentredOnTheScreen) {
  const MessageLayout l = layoutMessage(measure(30), 1, QMargins(3, 22, 3, 3), {1280, 900});
  EXPECT_EQ(l.outer, QSize(112, 118));
  EXPECT_EQ(l.outerTopLeft, QPoint(640 - 56, 450 - 59));
  // 99 / 2 = 49.5 rounds to 50 (even); 93 / 2 = 46.5 rounds to 46.
  const MessageLayout odd = layoutMessage(measure(23), 1, {}, {1281, 901});
  EXPECT_EQ(odd.outer, QSize(99, 93));
  EXPECT_EQ(odd.outerTopLeft, QPoint(640 - 50, 450 - 46));
}

// Kinds 0 and 990 fall back to a single Ok. In each case Escape gives the last button of the list,
// and the only one when there is just one.
TEST(MessageLayoutTest, ButtonsAndEscape) {
  const std::pair<int, std::vector<int>> kinds[] = {
      {1, {message_result::Ok}},
      {2, {message_result::Yes, message_result::No}},
      {3, {message_result::Yes, message_result::No, message_result::Cancel}},
      {4, {message_result::Ok, message_result::Cancel}},
      {0, {message_result::Ok}},
      {990, {message_result::Ok}},
  };
  for (const auto &[kind, buttons] : kinds)
    EXPECT_EQ(messageButtons(kind), buttons) << kind;
  EXPECT_EQ(escapeButton(messageButtons(1)), message_result::Ok);
  EXPECT_EQ(escapeButton(messageButtons(2)), message_result::No);
  EXPECT_EQ(escapeButton(messageButtons(3)), message_result::Cancel);
  EXPECT_EQ(escapeButton(messageButtons(4)), message_result::Cancel);
  EXPECT_EQ(escapeButton({message_result::Yes}), message_result::Yes);
}

// Step 0 of 65 gives a, and step 64 gives b. Step 32 is halfway: 128·32/64 = 64 and 255·32/64 =
// 127.5, which ends at 127.
TEST(MessageLayoutTest, GradientRunsFromStartToEnd) {
  const QColor a(0xF8, 0xF8, 0xF8), b(0xF0, 0xF0, 0xF0);
  EXPECT_EQ(gradientStep(a, b, 0, 65), a);
  EXPECT_EQ(gradientStep(a, b, 64, 65), b);
  EXPECT_EQ(gradientStep(QColor(0, 0, 0), QColor(64, 128, 255), 32, 65), QColor(32, 64, 127));
}

} // namespace
