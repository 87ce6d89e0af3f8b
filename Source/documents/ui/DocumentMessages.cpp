#include "documents/ui/DocumentMessages.h"

#include <QMessageBox>
#include <QPushButton>

namespace orlavo {

int DocumentMessages::MessageDialog(QWidget *parent, const QString &text, int icon, const QString &caption,
                                    int buttons) {
  QMessageBox box(parent);
  box.setWindowTitle(caption);
  box.setText(text);
  switch (icon) {
  case message_icon::Question:
    box.setIcon(QMessageBox::Question);
    break;
  case message_icon::Warning:
    box.setIcon(QMessageBox::Warning);
    break;
  case message_icon::Error:
    box.setIcon(QMessageBox::Critical);
    break;
  default:
    box.setIcon(QMessageBox::Information);
    break;
  }
  struct Button {
    QMessageBox::StandardButton which;
    int result;
  };
  QList<Button> set;
  switch (buttons) {
  case message_buttons::YesNo:
    set = {{QMessageBox::Yes, message_result::Yes}, {QMessageBox::No, message_result::No}};
    break;
  case message_buttons::YesNoCancel:
    set = {{QMessageBox::Yes, message_result::Yes},
           {QMessageBox::No, message_result::No},
           {QMessageBox::Cancel, message_result::Cancel}};
    break;
  case message_buttons::OkCancel:
    set = {{QMessageBox::Ok, message_result::Ok}, {QMessageBox::Cancel, message_result::Cancel}};
    break;
  default:
    set = {{QMessageBox::Ok, message_result::Ok}};
    break;
  }
  for (const Button &b : set)
    box.addButton(b.which);
  // The close box answers "none of the buttons".
  box.setEscapeButton(static_cast<QAbstractButton *>(nullptr));
  box.exec();
  const QAbstractButton *clicked = box.clickedButton();
  for (const Button &b : set)
    if (clicked && clicked == box.button(b.which))
      return b.result;
  return message_result::ClosedByBox;
}

QString DocumentMessages::message(int n) const {
  switch (n) {
  case 0:
    return QStringLiteral("Please, set quick bookmark before jumping to it!");
  case 1:
    return QStringLiteral("Sorry, but there are no named bookmarks in this document.");
  case 2:
    return QStringLiteral("Document is not saved. Do you want to save it now?");
  case 3:
    return QStringLiteral("New document");
  case 9:
    return QStringLiteral("Please, enter the name of new bookmark:");
  case 10:
    return QStringLiteral("New named bookmark");
  case 15:
    return QStringLiteral("Delete all bookmarks from current document?");
  case 16:
    return QStringLiteral("There are no bookmarks in current document now.");
  case 17:
    return QStringLiteral("Bookmarks");
  case 18:
    return QStringLiteral("Information");
  case 37:
    return QStringLiteral("Untitled");
  case 43:
    return QStringLiteral("Opening file... Please wait.");
  case 44:
    return QStringLiteral("Done.");
  case 45:
    return QStringLiteral("Saving file... Please wait.");
  case 46:
    return QStringLiteral("Go to...");
  case 47:
    return QStringLiteral("Please, enter number of necessary string:");
  default:
    return {};
  }
}

QString DocumentMessages::Lng(int n) const {
  switch (n) {
  case 23:
    return QStringLiteral("Cannot find \"%TEXT%\".");
  case 2016:
    return QStringLiteral("The document could not be opened.");
  case 2017:
    return QStringLiteral(
        "Documents of this type cannot be saved. Please use \"Save As...\" and choose a text "
        "or RTF file.");
  case 2018:
    return QStringLiteral(
        "This document can be opened only with the document converter plug-in, which is not "
        "installed. Do you want to install it now?");
  default:
    return {};
  }
}

} // namespace orlavo
