/*
 * Computes the message dialog's geometry from a text measurement, the button set and the frame and
 * screen sizes, and maps button kinds to their results. layoutMessage sizes the label first, then
 * the top band under it. It then widens the window for its buttons, centres the buttons and
 * finally centres the whole window on the screen.
 */
#include "styles/MessageLayout.h"

#include "base/Rounding.h"

#include <algorithm>
#include <cmath>

namespace orlavo {

std::vector<int> messageButtons(int buttonsKind) {
  using namespace message_result;
  switch (buttonsKind) {
  case message_buttons::YesNo:
    return {Yes, No};
  case message_buttons::YesNoCancel:
    return {Yes, No, Cancel};
  case message_buttons::OkCancel:
    return {Ok, Cancel};
  default:
    return {Ok};
  }
}

int escapeButton(const std::vector<int> &shown) {
  using namespace message_result;
  // This is the order of preference for Esc; when none of these is shown, ClosedByBox is returned.
  for (int r : {Cancel, No, Ok, Yes})
    if (std::find(shown.begin(), shown.end(), r) != shown.end())
      return r;
  return ClosedByBox;
}

namespace {

int roundToInt(double value) {
  return static_cast<int>(roundHalfEven(value));
}

} // namespace

MessageLayout layoutMessage(const MessageMeasure &measure, int buttonsKind, const QMargins &frame,
                            const QSize &screen) {
  MessageLayout l;
  const int w = measure.singleLineWidth;
  // Text wider than 500 as one line is wrapped at 500, while narrower text keeps its own width.
  l.wrap = w > MessageLayout::kWrapWidth;
  const int labelWidth = l.wrap ? MessageLayout::kWrapWidth : w;
  const int labelHeight = measure.labelHeight ? measure.labelHeight(labelWidth, l.wrap) : 0;
  l.label = QRect(MessageLayout::kLabelLeft, MessageLayout::kLabelTop, labelWidth, labelHeight);

  int clientWidth = l.label.left() + labelWidth + 12;
  // The band is at least 52 high, even for a short label.
  l.bandHeight = std::max(l.label.top() + labelHeight + 8, 52);

  const int frameWidth = frame.left() + frame.right();
  const int frameHeight = frame.top() + frame.bottom();
  const std::vector<int> shown = messageButtons(buttonsKind);
  const int n = static_cast<int>(shown.size());
  int outerWidth = clientWidth + frameWidth;
  // Three buttons need 3 × 83 + 15 = 264 of outer width. A narrower window is widened, and the
  // client width grows with it.
  const int minimum = n * MessageLayout::kButtonStep + 15;
  if (outerWidth < minimum) {
    outerWidth = minimum;
    clientWidth = outerWidth - frameWidth;
  }
  // This centres the row of buttons. With three buttons and an outer width of 300, first = 150 -
  // 124 = 26, so the buttons start at 26, 109 and 192.
  const int first = roundToInt(outerWidth / 2.0) - roundToInt((n * MessageLayout::kButtonStep - 1) / 2.0);
  for (int i = 0; i < n; ++i)
    l.buttons.emplace_back(QPoint(first + i * MessageLayout::kButtonStep, l.bandHeight + 8),
                           MessageLayout::kButtonSize);

  const int clientHeight = l.bandHeight + 41;
  l.client = QSize(clientWidth, clientHeight);
  l.outer = QSize(outerWidth, clientHeight + frameHeight);
  l.outerTopLeft = QPoint(roundToInt(screen.width() / 2.0) - roundToInt(outerWidth / 2.0),
                          roundToInt(screen.height() / 2.0) - roundToInt(l.outer.height() / 2.0));
  return l;
}

QColor gradientStep(const QColor &start, const QColor &end, int step, int steps) {
  if (steps <= 1)
    return start;
  // Integer division truncates toward zero. From 248 to 240 over 65 steps, step 1 stays 248, and
  // step 32 gives 248 - 256 / 64 = 244.
  auto mix = [&](int a, int b) { return a + (b - a) * step / (steps - 1); };
  return QColor(mix(start.red(), end.red()), mix(start.green(), end.green()), mix(start.blue(), end.blue()));
}

} // namespace orlavo
