#pragma once

#include "support/Licences.h"

#include <QDialog>
#include <QList>

#include <functional>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace orlavo {

// The libraries the program is built with and their licences, from the data files.
class TfrmLicences : public QDialog {
  Q_OBJECT
public:
  TfrmLicences(QString programFolder, QWidget *parent);

  // Reads the table again and shows the first library.
  void FormShow();
  void Libraries_ListChange();

  // Turns a language text number into the text (the missing-file message).
  std::function<QString(int)> lng;

  QLabel *Intro_Label, *Libraries_Label;
  QListWidget *Libraries_List;
  QPlainTextEdit *Licence_Text;
  QPushButton *Close_Button;

private:
  QString m_programFolder;
  QList<LibraryLicence> m_libraries;
};

} // namespace orlavo
