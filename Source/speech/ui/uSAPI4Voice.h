#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace orlavo {

// The warning shown when the user picks a generation-4 voice: Yes selects a
// voice-object voice instead, No keeps the choice. The check box keeps its state for
// the run.
class TfrmSAPI4Voice : public QDialog {
  Q_OBJECT
public:
  explicit TfrmSAPI4Voice(QWidget *parent = nullptr);

  static constexpr int HelpContext = 99;

  bool doNotShowAgain() const;

  QLabel *Text_Label = nullptr;
  QLabel *Question_Label = nullptr;
  QPushButton *Yes_Button = nullptr;
  QPushButton *No_Button = nullptr;
  QCheckBox *DoNotShow_CheckBox = nullptr;
};

} // namespace orlavo
