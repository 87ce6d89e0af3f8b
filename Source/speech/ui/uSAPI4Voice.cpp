/*
 * Builds the warning dialog for a generation-4 voice: a wrapped explanation, a question, a check
 * box and Yes/No buttons. Yes accepts and No rejects, so the caller reads exec's result for the
 * choice and doNotShowAgain for the check box. The dialog only reports these; acting on them is
 * left to the caller.
 */
#include "speech/ui/uSAPI4Voice.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orlavo {

TfrmSAPI4Voice::TfrmSAPI4Voice(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TfrmSAPI4Voice"));
  setWindowTitle(QStringLiteral("Warning: SAPI4 voice selected"));
  setModal(true);

  Text_Label = new QLabel(
      QStringLiteral(
          "You have selected SAPI4 voice. SAPI4 is outdated technology and such voices can sometimes be "
          "unclear and ugly. We highly recommend you to select one of SAPI5 voices which are of high "
          "quality, clear and pleasant. Click Yes to select SAPI5 voice. Click No to leave selected "
          "SAPI4 voice."),
      this);
  Text_Label->setObjectName(QStringLiteral("Text_Label"));
  Text_Label->setWordWrap(true);
  Question_Label =
      new QLabel(QStringLiteral("Do you want to select quality SAPI5 voice instead of old SAPI4 one?"), this);
  Question_Label->setObjectName(QStringLiteral("Question_Label"));
  Question_Label->setWordWrap(true);
  Yes_Button = new QPushButton(QStringLiteral("&Yes"), this);
  Yes_Button->setObjectName(QStringLiteral("Yes_Button"));
  // Yes is the default button, so Enter accepts.
  Yes_Button->setDefault(true);
  No_Button = new QPushButton(QStringLiteral("&No"), this);
  No_Button->setObjectName(QStringLiteral("No_Button"));
  DoNotShow_CheckBox = new QCheckBox(QStringLiteral("&Do not show this warning again"), this);
  DoNotShow_CheckBox->setObjectName(QStringLiteral("DoNotShow_CheckBox"));

  connect(Yes_Button, &QPushButton::clicked, this, &QDialog::accept);
  connect(No_Button, &QPushButton::clicked, this, &QDialog::reject);

  auto *buttons = new QHBoxLayout;
  // The check box shares the buttons' row on its left. Nothing here resets it, so its state lasts
  // as long as this dialog object.
  buttons->addWidget(DoNotShow_CheckBox);
  buttons->addStretch(1);
  buttons->addWidget(Yes_Button);
  buttons->addWidget(No_Button);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(Text_Label);
  layout->addWidget(Question_Label);
  layout->addLayout(buttons);
  // A fixed width lets the wrapped labels decide the height.
  setFixedWidth(420);
}

bool TfrmSAPI4Voice::doNotShowAgain() const {
  return DoNotShow_CheckBox->isChecked();
}

} // namespace orlavo
