#include "documents/ui/FindReplaceDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orlavo {

FindReplaceDialog::FindReplaceDialog(bool replacing, QWidget *parent)
    : QDialog(parent), m_replacing(replacing) {
  setObjectName(replacing ? QStringLiteral("ReplaceDialog") : QStringLiteral("FindDialog"));
  setWindowTitle(replacing ? QStringLiteral("Replace") : QStringLiteral("Find"));
  setModal(false);

  auto named = [](QWidget *w, const char *name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
  };
  FindText_Edit = static_cast<QLineEdit *>(named(new QLineEdit(this), "FindText_Edit"));
  auto *fields = new QFormLayout;
  fields->addRow(QStringLiteral("Fi&nd what:"), FindText_Edit);
  if (replacing) {
    ReplaceText_Edit = static_cast<QLineEdit *>(named(new QLineEdit(this), "ReplaceText_Edit"));
    fields->addRow(QStringLiteral("Re&place with:"), ReplaceText_Edit);
  }
  WholeWord_Check = static_cast<QCheckBox *>(
      named(new QCheckBox(QStringLiteral("Match &whole word only"), this), "WholeWord_Check"));
  MatchCase_Check =
      static_cast<QCheckBox *>(named(new QCheckBox(QStringLiteral("Match &case"), this), "MatchCase_Check"));
  auto *direction = new QGroupBox(QStringLiteral("Direction"), this);
  Up_Radio =
      static_cast<QRadioButton *>(named(new QRadioButton(QStringLiteral("&Up"), direction), "Up_Radio"));
  Down_Radio =
      static_cast<QRadioButton *>(named(new QRadioButton(QStringLiteral("&Down"), direction), "Down_Radio"));
  Down_Radio->setChecked(true);
  auto *dirLayout = new QHBoxLayout(direction);
  dirLayout->addWidget(Up_Radio);
  dirLayout->addWidget(Down_Radio);

  auto button = [this, &named](const QString &caption, const char *name) {
    return static_cast<QPushButton *>(named(new QPushButton(caption, this), name));
  };
  FindNext_Button = button(QStringLiteral("&Find Next"), "FindNext_Button");
  FindNext_Button->setDefault(true);
  auto *buttons = new QVBoxLayout;
  buttons->addWidget(FindNext_Button);
  if (replacing) {
    Replace_Button = button(QStringLiteral("&Replace"), "Replace_Button");
    ReplaceAll_Button = button(QStringLiteral("Replace &All"), "ReplaceAll_Button");
    buttons->addWidget(Replace_Button);
    buttons->addWidget(ReplaceAll_Button);
  }
  Cancel_Button = button(QStringLiteral("Cancel"), "Cancel_Button");
  buttons->addWidget(Cancel_Button);
  buttons->addStretch(1);

  auto *options = new QHBoxLayout;
  auto *checks = new QVBoxLayout;
  checks->addWidget(WholeWord_Check);
  checks->addWidget(MatchCase_Check);
  options->addLayout(checks);
  options->addWidget(direction);
  auto *left = new QVBoxLayout;
  left->addLayout(fields);
  left->addLayout(options);
  auto *root = new QHBoxLayout(this);
  root->addLayout(left, 1);
  root->addLayout(buttons);

  connect(FindNext_Button, &QPushButton::clicked, this, &FindReplaceDialog::findNextRequested);
  if (replacing) {
    connect(Replace_Button, &QPushButton::clicked, this, &FindReplaceDialog::replaceRequested);
    connect(ReplaceAll_Button, &QPushButton::clicked, this, &FindReplaceDialog::replaceAllRequested);
  }
  connect(Cancel_Button, &QPushButton::clicked, this, &QDialog::close);
  connect(FindText_Edit, &QLineEdit::textChanged, this, &FindReplaceDialog::updateButtons);
  updateButtons();
}

SearchOptions FindReplaceDialog::options() const {
  SearchOptions o;
  o.text = FindText_Edit->text();
  o.down = Down_Radio->isChecked();
  o.matchCase = MatchCase_Check->isChecked();
  o.wholeWord = WholeWord_Check->isChecked();
  return o;
}

QString FindReplaceDialog::replacement() const {
  return ReplaceText_Edit ? ReplaceText_Edit->text() : QString();
}

void FindReplaceDialog::setFindText(const QString &text) {
  FindText_Edit->setText(text);
}

void FindReplaceDialog::updateButtons() {
  const bool any = !FindText_Edit->text().isEmpty();
  FindNext_Button->setEnabled(any);
  if (Replace_Button) {
    Replace_Button->setEnabled(any);
    ReplaceAll_Button->setEnabled(any);
  }
}

void FindReplaceDialog::hideEvent(QHideEvent *e) {
  QDialog::hideEvent(e);
  // Hidden by Cancel, Escape or the close box: the dialog is closed for its owner.
  if (!e->spontaneous())
    Q_EMIT closed();
}

} // namespace orlavo
