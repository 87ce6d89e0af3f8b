#include "styles/MessageLayout.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace orlavo {

std::vector<MessageResult> messageButtons(int buttonsKind) {
  switch (buttonsKind) {
  case 2:
    return {MessageYes, MessageNo};
  case 3:
    return {MessageYes, MessageNo, MessageCancel};
  case 4:
    return {MessageOK, MessageCancel};
  default:
    return {MessageOK};
  }
}

MessageResult escapeButton(const std::vector<MessageResult> &shown) {
  for (MessageResult r : {MessageCancel, MessageNo, MessageOK, MessageYes})
    if (std::find(shown.begin(), shown.end(), r) != shown.end())
      return r;
  return MessageClosed;
}

int roundHalfEven(double value) {
  // nearbyint follows the current rounding mode, which is to-nearest-even unless changed.
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(value);
  std::fesetround(saved);
  return static_cast<int>(r);
}

MessageLayout layoutMessage(const MessageMeasure &measure, int buttonsKind, const QMargins &frame,
                            const QSize &screen) {
  MessageLayout l;
  const int w = measure.singleLineWidth;
  l.wrap = w > MessageLayout::kWrapWidth;
  const int labelWidth = l.wrap ? MessageLayout::kWrapWidth : w;
  const int labelHeight = measure.labelHeight ? measure.labelHeight(labelWidth, l.wrap) : 0;
  l.label = QRect(MessageLayout::kLabelLeft, MessageLayout::kLabelTop, labelWidth, labelHeight);

  int clientWidth = l.label.left() + labelWidth + 12;
  l.bandHeight = std::max(l.label.top() + labelHeight + 8, 52);

  const int frameWidth = frame.left() + frame.right();
  const int frameHeight = frame.top() + frame.bottom();
  const std::vector<MessageResult> shown = messageButtons(buttonsKind);
  const int n = static_cast<int>(shown.size());
  int outerWidth = clientWidth + frameWidth;
  const int minimum = n * MessageLayout::kButtonStep + 15;
  if (outerWidth < minimum) {
    outerWidth = minimum;
    clientWidth = outerWidth - frameWidth;
  }
  const int first =
      roundHalfEven(outerWidth / 2.0) - roundHalfEven((n * MessageLayout::kButtonStep - 1) / 2.0);
  for (int i = 0; i < n; ++i)
    l.buttons.emplace_back(QPoint(first + i * MessageLayout::kButtonStep, l.bandHeight + 8),
                           MessageLayout::kButtonSize);

  const int clientHeight = l.bandHeight + 41;
  l.client = QSize(clientWidth, clientHeight);
  l.outer = QSize(outerWidth, clientHeight + frameHeight);
  l.outerTopLeft = QPoint(roundHalfEven(screen.width() / 2.0) - roundHalfEven(outerWidth / 2.0),
                          roundHalfEven(screen.height() / 2.0) - roundHalfEven(l.outer.height() / 2.0));
  return l;
}

QColor gradientStep(const QColor &start, const QColor &end, int step, int steps) {
  if (steps <= 1)
    return start;
  auto mix = [&](int a, int b) { return a + (b - a) * step / (steps - 1); };
  return QColor(mix(start.red(), end.red()), mix(start.green(), end.green()), mix(start.blue(), end.blue()));
}

} // namespace orlavo
