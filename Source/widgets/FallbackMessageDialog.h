#pragma once

#include <QString>

class QWidget;

namespace orlavo {

// A standard message box standing in for the program's styled message dialog while
// that dialog is not wired to the window. Same arguments and results; its buttons
// carry the styled dialog's object names (OK_Button, Yes_Button, No_Button,
// Cancel_Button), and closing it by its close box gives 2.
int fallbackMessageDialog(QWidget *parent, const QString &text, int iconKind, const QString &caption,
                          int buttonsKind);

} // namespace orlavo
