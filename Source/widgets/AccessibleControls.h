#pragma once

#include <QString>

class QAbstractButton;
class QAction;
class QLabel;
class QLineEdit;
class QSlider;
class QWidget;

namespace orlavo {

class UpDown;

// What assistive technology (a screen reader through AT-SPI) learns about a control,
// where Qt's own guess is wrong or empty.
namespace accessible {

// A control without a caption of its own (an icon button, a slider, a number box) is
// named after its hint: the part before "|" when the hint has two parts. The name follows
// every later change of the hint, so it follows the language. When the hint says more
// than the name (its second part), that part becomes the description.
void nameFromHint(QWidget *control);

// A control whose kind takes no name from its label (a list) is named after the label's
// caption as it is now, without its mnemonic; call again when the caption may have changed
// (when the window is shown). The label also becomes the control's buddy.
void nameAfterLabel(QWidget *control, QLabel *label);

// The hint's name part and its description part ("" when it says no more than the name).
QString hintName(const QString &hint);
QString hintDescription(const QString &hint);

// The slider tells its value as the number box beside it shows it (150, not the slider's
// position 10), with the box's range when the box has an integer validator.
void valueShownIn(QSlider *slider, QLineEdit *box);

// The number box and its arrows are one spin box: the box's number is its value, the
// arrows step it (also when assistive technology sets a value).
void presentAsSpinBox(QLineEdit *box, UpDown *arrows);

// An editor that takes Tab as a character lets Ctrl+Tab and Ctrl+Shift+Tab move the
// focus to the next and the previous control, so that the keyboard can leave it.
void leaveWithControlTab(QWidget *editor);

// A menu item (and so a key) for a command that only a toolbar button had: triggering
// the item clicks the button, and the item is enabled exactly when the button is.
void runsButton(QAction *item, QAbstractButton *button);

} // namespace accessible
} // namespace orlavo
