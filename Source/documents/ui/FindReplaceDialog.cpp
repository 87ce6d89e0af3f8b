/*
 * Builds the find dialog, or with replacing switched on the replace dialog, and turns its button
 * clicks into signals; the owner then reads options() and replacement() to do the work. Every text
 * comes from the lookup given at construction, falling back, text by text, to the English of
 * builtInText when there is no lookup or it returns empty. retranslate runs once at construction
 * and again at each show, so a later language change reaches the dialog. The replace-only widgets
 * stay null in the find dialog, so each later use of them is guarded by a null check or by
 * replacing.
 */
#include "documents/ui/FindReplaceDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orlavo {

namespace {

// The dialog's texts in English, for a language file that has none of them.
QString builtInText(int number) {
  // A number outside these cases gives an empty string, so text() shows nothing for it when the
  // lookup has no translation either.
  switch (number) {
  case kLngFindCaption:
    return QStringLiteral("Find");
  case kLngReplaceCaption:
    return QStringLiteral("Replace");
  case kLngFindWhat:
    return QStringLiteral("Fi&nd what:");
  case kLngReplaceWith:
    return QStringLiteral("Re&place with:");
  case kLngMatchWholeWord:
    return QStringLiteral("Match &whole word only");
  case kLngMatchCase:
    return QStringLiteral("Match &case");
  case kLngDirection:
    return QStringLiteral("Direction");
  case kLngDirectionUp:
    return QStringLiteral("&Up");
  case kLngDirectionDown:
    return QStringLiteral("&Down");
  case kLngFindNext:
    return QStringLiteral("&Find Next");
  case kLngReplaceOne:
    return QStringLiteral("&Replace");
  case kLngReplaceAll:
    return QStringLiteral("Replace &All");
  case kLngCancelButton:
    return QStringLiteral("&Cancel");
  default:
    return {};
  }
}

} // namespace

FindReplaceDialog::FindReplaceDialog(bool replacing, QWidget *parent, TextLookup text)
    : QDialog(parent), m_replacing(replacing), m_text(std::move(text)) {
  setObjectName(replacing ? QStringLiteral("ReplaceDialog") : QStringLiteral("FindDialog"));
  setModal(false);

  auto named = [](QWidget *w, const char *name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
  };
  // named hands back the same widget as a QWidget pointer, so the cast only restores the type just
  // created.
  FindText_Edit = static_cast<QLineEdit *>(named(new QLineEdit(this), "FindText_Edit"));
  auto *fields = new QFormLayout;
  m_findWhat = new QLabel(this);
  // The buddy makes the label's & letter (Alt+N for "Fi&nd what:") move the focus into the search
  // field.
  m_findWhat->setBuddy(FindText_Edit);
  fields->addRow(m_findWhat, FindText_Edit);
  if (replacing) {
    ReplaceText_Edit = static_cast<QLineEdit *>(named(new QLineEdit(this), "ReplaceText_Edit"));
    m_replaceWith = new QLabel(this);
    m_replaceWith->setBuddy(ReplaceText_Edit);
    fields->addRow(m_replaceWith, ReplaceText_Edit);
  }
  WholeWord_Check = static_cast<QCheckBox *>(named(new QCheckBox(this), "WholeWord_Check"));
  MatchCase_Check = static_cast<QCheckBox *>(named(new QCheckBox(this), "MatchCase_Check"));
  auto *direction = new QGroupBox(this);
  m_direction = direction;
  Up_Radio = static_cast<QRadioButton *>(named(new QRadioButton(direction), "Up_Radio"));
  Down_Radio = static_cast<QRadioButton *>(named(new QRadioButton(direction), "Down_Radio"));
  // Down is the starting direction; the two radios share one group box, so checking one unchecks
  // the other.
  Down_Radio->setChecked(true);
  auto *dirLayout = new QHBoxLayout(direction);
  dirLayout->addWidget(Up_Radio);
  dirLayout->addWidget(Down_Radio);

  auto button = [this, &named](const char *name) {
    return static_cast<QPushButton *>(named(new QPushButton(this), name));
  };
  FindNext_Button = button("FindNext_Button");
  // As the default button, Find Next is pressed by Enter while the focus is in a search field.
  FindNext_Button->setDefault(true);
  auto *buttons = new QVBoxLayout;
  buttons->addWidget(FindNext_Button);
  if (replacing) {
    Replace_Button = button("Replace_Button");
    ReplaceAll_Button = button("ReplaceAll_Button");
    buttons->addWidget(Replace_Button);
    buttons->addWidget(ReplaceAll_Button);
  }
  Cancel_Button = button("Cancel_Button");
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
  // Stretch 1 gives any extra width to the fields, so the button column keeps its size.
  root->addLayout(left, 1);
  root->addLayout(buttons);

  connect(FindNext_Button, &QPushButton::clicked, this, &FindReplaceDialog::findNextRequested);
  if (replacing) {
    connect(Replace_Button, &QPushButton::clicked, this, &FindReplaceDialog::replaceRequested);
    connect(ReplaceAll_Button, &QPushButton::clicked, this, &FindReplaceDialog::replaceAllRequested);
  }
  // close() hides the dialog without a spontaneous hide event, so hideEvent reports closed to the
  // owner.
  connect(Cancel_Button, &QPushButton::clicked, this, &QDialog::close);
  connect(FindText_Edit, &QLineEdit::textChanged, this, &FindReplaceDialog::updateButtons);
  // The search field is empty at this point, so Find Next, and in the replace dialog Replace and
  // Replace All, start out disabled.
  updateButtons();
  retranslate();
}

QString FindReplaceDialog::text(int number) const {
  const QString translated = m_text ? m_text(number) : QString();
  // Example: a lookup that returns "" for kLngFindNext gives "&Find Next"; a non-empty translation
  // is used as it is, & letters included.
  return translated.isEmpty() ? builtInText(number) : translated;
}

void FindReplaceDialog::retranslate() {
  setWindowTitle(text(m_replacing ? kLngReplaceCaption : kLngFindCaption));
  m_findWhat->setText(text(kLngFindWhat));
  if (m_replaceWith)
    m_replaceWith->setText(text(kLngReplaceWith));
  WholeWord_Check->setText(text(kLngMatchWholeWord));
  MatchCase_Check->setText(text(kLngMatchCase));
  m_direction->setTitle(text(kLngDirection));
  Up_Radio->setText(text(kLngDirectionUp));
  Down_Radio->setText(text(kLngDirectionDown));
  FindNext_Button->setText(text(kLngFindNext));
  if (Replace_Button) {
    Replace_Button->setText(text(kLngReplaceOne));
    ReplaceAll_Button->setText(text(kLngReplaceAll));
  }
  // Escape cancels; the button's letter would clash with the options' letters.
  Cancel_Button->setText(text(kLngCancelButton).trimmed().remove(u'&'));
}

void FindReplaceDialog::showEvent(QShowEvent *e) {
  // The language may have changed since the dialog was made.
  retranslate();
  QDialog::showEvent(e);
}

// The options are read when the owner handles a signal, so they follow whatever the user changed
// since the last search.
SearchOptions FindReplaceDialog::options() const {
  SearchOptions o;
  o.text = FindText_Edit->text();
  o.down = Down_Radio->isChecked();
  o.matchCase = MatchCase_Check->isChecked();
  o.wholeWord = WholeWord_Check->isChecked();
  return o;
}

// The find dialog has no replace field and gives an empty string.
QString FindReplaceDialog::replacement() const {
  return ReplaceText_Edit ? ReplaceText_Edit->text() : QString();
}

// Setting the text emits textChanged, so a non-empty text enables the buttons at once.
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

// A spontaneous hide comes from the window system itself, for example when the parent is
// minimised, and leaves the dialog open for its owner.
void FindReplaceDialog::hideEvent(QHideEvent *e) {
  QDialog::hideEvent(e);
  // Hidden by Cancel, Escape or the close box: the dialog is closed for its owner.
  if (!e->spontaneous())
    Q_EMIT closed();
}

} // namespace orlavo
