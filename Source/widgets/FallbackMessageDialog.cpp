/*
 * Shows a modal QMessageBox from the caller's codes. The icon code picks one of four standard
 * icons, and the button code picks a list of standard buttons, each carrying an object name and
 * the result it stands for. After exec, the clicked button is matched back to its result, and
 * closing without a click gives ClosedByBox.
 */
#include "widgets/FallbackMessageDialog.h"

#include "base/MessageDialogApi.h"

#include <QMessageBox>
#include <QPushButton>

namespace orlavo {

int fallbackMessageDialog(QWidget *parent, const QString &text, int iconKind, const QString &caption,
                          int buttonsKind) {
  QMessageBox box(parent);
  box.setWindowTitle(caption);
  box.setText(text);
  switch (iconKind) {
  case message_icon::Information:
    box.setIcon(QMessageBox::Information);
    break;
  case message_icon::Question:
    box.setIcon(QMessageBox::Question);
    break;
  case message_icon::Warning:
    box.setIcon(QMessageBox::Warning);
    break;
  case message_icon::Error:
    box.setIcon(QMessageBox::Critical);
    break;
  // Any other icon code leaves the box without an icon.
  default:
    break;
  }
  struct Choice {
    QMessageBox::StandardButton button;
    const char *name;
    int result;
  };
  QList<Choice> choices;
  switch (buttonsKind) {
  case message_buttons::YesNo:
    choices = {{QMessageBox::Yes, "Yes_Button", message_result::Yes},
               {QMessageBox::No, "No_Button", message_result::No}};
    break;
  case message_buttons::YesNoCancel:
    choices = {{QMessageBox::Yes, "Yes_Button", message_result::Yes},
               {QMessageBox::No, "No_Button", message_result::No},
               {QMessageBox::Cancel, "Cancel_Button", message_result::Cancel}};
    break;
  case message_buttons::OkCancel:
    choices = {{QMessageBox::Ok, "OK_Button", message_result::Ok},
               {QMessageBox::Cancel, "Cancel_Button", message_result::Cancel}};
    break;
  default:
    choices = {{QMessageBox::Ok, "OK_Button", message_result::Ok}};
    break;
  }
  for (const Choice &c : choices)
    box.addButton(c.button)->setObjectName(QLatin1String(c.name));
  // The first choice is the default: Yes for the Yes/No kinds, OK otherwise. Standard buttons are
  // push buttons, so the cast holds.
  box.setDefaultButton(static_cast<QPushButton *>(box.button(choices.first().button)));
  // The close box ends the dialog without a click (and is refused when no button
  // could stand for it); Esc clicks the escape button.
  bool clicked = false;
  QObject::connect(&box, &QMessageBox::buttonClicked, &box, [&clicked] { clicked = true; });

  box.exec();
  if (!clicked)
    return message_result::ClosedByBox;
  // Maps the clicked button back to its choice. A click that matches no choice also ends as
  // ClosedByBox.
  for (const Choice &c : choices)
    if (box.clickedButton() == box.button(c.button))
      return c.result;
  return message_result::ClosedByBox;
}

} // namespace orlavo
