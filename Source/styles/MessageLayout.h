#pragma once

#include "base/MessageDialogApi.h"

#include <QColor>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace orlavo {

// The buttons of a buttons kind (message_buttons), left to right, as their results
// (message_result); any other kind shows OK.
std::vector<int> messageButtons(int buttonsKind);
// The button Esc presses: the first shown of Cancel, No, OK, Yes.
int escapeButton(const std::vector<int> &shown);

// Where everything of the message dialog goes, in client coordinates of the dialog.
struct MessageLayout {
  static constexpr int kLabelLeft = 64;
  static constexpr int kLabelTop = 14;
  static constexpr int kWrapWidth = 500;
  static constexpr int kButtonStep = 83;
  static constexpr QSize kButtonSize{75, 25};

  bool wrap = false;
  QRect label;
  int bandHeight = 0; // T: the top band's height and the dividing line's top
  QSize client;
  QSize outer;         // with the window frame
  QPoint outerTopLeft; // on the screen
  std::vector<QRect> buttons;
};

struct MessageMeasure {
  // Width of the whole text as one line.
  int singleLineWidth = 0;
  // Height of the label for a width, with or without word wrapping.
  std::function<int(int width, bool wrap)> labelHeight;
};

// frame: what the window frame adds on each side; screen: the primary screen's size.
MessageLayout layoutMessage(const MessageMeasure &measure, int buttonsKind, const QMargins &frame,
                            const QSize &screen);

// The message dialog's look. The defaults are its look before any style is applied;
// an invalid text colour stands for the system's window-text colour.
struct MessageStyle {
  QColor topStart{0xF8, 0xF8, 0xF8};
  QColor topEnd{0xF0, 0xF0, 0xF0};
  QColor bottomStart{0xF0, 0xF0, 0xF0};
  QColor bottomEnd{0xF0, 0xF0, 0xF0};
  QColor border{0xC0, 0xC0, 0xC0}; // silver
  bool showLine = true;
  QColor background{0xFF, 0xF9, 0xF2}; // 0xF2F9FF, red in the low byte
  QColor text;                         // the system's window-text colour
  static constexpr int kTopSteps = 65;
  static constexpr int kBottomSteps = 37;
};

// The colour of step i of n of a vertical gradient from start to end.
QColor gradientStep(const QColor &start, const QColor &end, int step, int steps);

} // namespace orlavo
