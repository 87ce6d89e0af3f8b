/*
 * Builds the spelling dialog and the spelling options dialog. TfrmSpell only reports: its buttons
 * emit answered with an Answer, plus the trimmed replacement for Change and Change all, and it
 * also emits optionsRequested and closedEarly. For each word, showWord marks the word in its
 * context, pre-fills the Change-to edit and shows a placeholder in a disabled list until
 * showSuggestions fills it. m_suggestionsShown keeps that placeholder from being copied into the
 * edit. Captions come from a language lookup, with built-in English texts used whenever the lookup
 * returns an empty string.
 */
#include "spell/ui/uSpell.h"

#include "localisation/TextNumbers.h"
#include "widgets/ObjectNames.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orlavo {

namespace {

QString withoutAccelerator(QString caption) {
  // Each ampersand not followed by another is removed: "Change a&ll" becomes "Change all" and
  // "A&&B" becomes "A&B".
  return caption.remove(QRegularExpression(QStringLiteral("&(?!&)"))).trimmed();
}

void setCaption(QAbstractButton *b, const QString &caption) {
  b->setText(caption);
  b->setAccessibleName(withoutAccelerator(caption));
}

// A label and the control it names: the control takes the label's words as its name.
void setLabel(QLabel *label, QWidget *control, const QString &caption) {
  label->setText(caption);
  label->setBuddy(control);
  // A trailing colon is also dropped, so "Change &to:" names the edit "Change to".
  control->setAccessibleName(withoutAccelerator(caption).remove(QRegularExpression(QStringLiteral(":$"))));
}

} // namespace

TfrmSpell::TfrmSpell(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSpell"));
  // The dialog is not modal, so the editor stays usable while it shows.
  setModal(false);
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  NotInDict_Label = named(new QLabel(this), "NotInDict_Label");
  Context_Text = named(new QTextEdit(this), "Context_Text");
  Context_Text->setReadOnly(true);
  Context_Text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  Context_Text->setTabChangesFocus(true);
  Context_Text->setFixedHeight(72);
  ChangeTo_Label = named(new QLabel(this), "ChangeTo_Label");
  ChangeTo_Edit = named(new QLineEdit(this), "ChangeTo_Edit");
  Suggestions_Label = named(new QLabel(this), "Suggestions_Label");
  Suggestions_List = named(new QListWidget(this), "Suggestions_List");
  Dictionary_Label = named(new QLabel(this), "Dictionary_Label");
  Ignore_Button = named(new QPushButton(this), "Ignore_Button");
  IgnoreAll_Button = named(new QPushButton(this), "IgnoreAll_Button");
  Add_Button = named(new QPushButton(this), "Add_Button");
  Change_Button = named(new QPushButton(this), "Change_Button");
  ChangeAll_Button = named(new QPushButton(this), "ChangeAll_Button");
  Options_Button = named(new QPushButton(this), "Options_Button");
  Close_Button = named(new QPushButton(this), "Close_Button");
  layOut();
  // An empty lookup gives the fallback captions until the owner retranslates.
  retranslate([](int) { return QString(); });

  connect(Ignore_Button, &QPushButton::clicked, this, [this] { Q_EMIT answered(Answer::Ignore, {}); });
  connect(IgnoreAll_Button, &QPushButton::clicked, this, [this] { Q_EMIT answered(Answer::IgnoreAll, {}); });
  connect(Add_Button, &QPushButton::clicked, this, [this] { Q_EMIT answered(Answer::Add, {}); });
  connect(Change_Button, &QPushButton::clicked, this,
          [this] { Q_EMIT answered(Answer::Change, replacement()); });
  connect(ChangeAll_Button, &QPushButton::clicked, this,
          [this] { Q_EMIT answered(Answer::ChangeAll, replacement()); });
  connect(Options_Button, &QPushButton::clicked, this, &TfrmSpell::optionsRequested);
  connect(Close_Button, &QPushButton::clicked, this, &TfrmSpell::reject);
  // Only real suggestions are copied into the edit, never the "looking up" or "no suggestions"
  // placeholder.
  connect(Suggestions_List, &QListWidget::currentTextChanged, this, [this](const QString &text) {
    if (m_suggestionsShown && !text.isEmpty())
      ChangeTo_Edit->setText(text);
  });
  // A double-click on a suggestion acts as Change.
  connect(Suggestions_List, &QListWidget::itemDoubleClicked, this, [this] { Change_Button->click(); });
  connect(ChangeTo_Edit, &QLineEdit::textChanged, this, [this](const QString &text) {
    // The Change buttons need a replacement that is not blank after trimming, just as
    // replacement() trims it.
    Change_Button->setEnabled(!text.trimmed().isEmpty());
    ChangeAll_Button->setEnabled(!text.trimmed().isEmpty());
  });
}

void TfrmSpell::layOut() {
  auto *grid = new QGridLayout;
  grid->addWidget(NotInDict_Label, 0, 0);
  grid->addWidget(Context_Text, 1, 0);
  grid->addWidget(ChangeTo_Label, 2, 0);
  grid->addWidget(ChangeTo_Edit, 3, 0);
  grid->addWidget(Suggestions_Label, 4, 0);
  grid->addWidget(Suggestions_List, 5, 0);
  grid->addWidget(Dictionary_Label, 6, 0);
  auto *buttons = new QVBoxLayout;
  // The spacing lines the first button up with the context box below the label.
  buttons->addSpacing(NotInDict_Label->sizeHint().height());
  for (QPushButton *b : {Ignore_Button, IgnoreAll_Button, Add_Button})
    buttons->addWidget(b);
  buttons->addSpacing(12);
  for (QPushButton *b : {Change_Button, ChangeAll_Button})
    buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(Options_Button);
  buttons->addWidget(Close_Button);
  auto *all = new QHBoxLayout(this);
  all->addLayout(grid, 1);
  all->addLayout(buttons);
  // Enter triggers Change.
  Change_Button->setDefault(true);
  resize(520, 330);
}

void TfrmSpell::retranslate(const std::function<QString(int)> &lng) {
  // An empty translation falls back to the built-in English text.
  auto text = [&lng](int n, const char *fallback) {
    const QString t = lng(n);
    return t.isEmpty() ? QString::fromUtf8(fallback) : t;
  };
  setWindowTitle(text(kLngSpellCaption, "Spelling"));
  setLabel(NotInDict_Label, Context_Text, text(kLngSpellNotInDictionary, "Not in dictionary:"));
  setLabel(ChangeTo_Label, ChangeTo_Edit, text(kLngSpellChangeTo, "Change &to:"));
  setLabel(Suggestions_Label, Suggestions_List, text(kLngSpellSuggestions, "&Suggestions:"));
  setCaption(Ignore_Button, text(kLngSpellIgnore, "&Ignore once"));
  setCaption(IgnoreAll_Button, text(kLngSpellIgnoreAll, "I&gnore all"));
  setCaption(Add_Button, text(kLngSpellAdd, "&Add to dictionary"));
  setCaption(Change_Button, text(kLngSpellChange, "&Change"));
  setCaption(ChangeAll_Button, text(kLngSpellChangeAll, "Change a&ll"));
  setCaption(Options_Button, text(kLngSpellOptionsButton, "&Options..."));
  setCaption(Close_Button, text(kLngSpellClose, "Close"));
  m_noSuggestions = text(kLngSpellNoSuggestions, "(no suggestions)");
  m_lookingUp = text(kLngSpellLookingUp, "Looking for suggestions...");
  m_dictionaryCaption = text(kLngSpellDictionary, "Dictionary:");
}

void TfrmSpell::showWord(const WordContext &context, const QString &dictionaryName) {
  // The context is split into the text before, the word and the text after, each HTML-escaped so
  // characters such as "<" show literally; the word is shown bold and red.
  const QString before = context.text.left(context.wordStart).toHtmlEscaped();
  const QString word = context.text.mid(context.wordStart, context.wordLength).toHtmlEscaped();
  const QString after = context.text.mid(context.wordStart + context.wordLength).toHtmlEscaped();
  Context_Text->setHtml(before + QStringLiteral("<b><span style=\"color:#c00000\">") + word +
                        QStringLiteral("</span></b>") + after);
  Dictionary_Label->setText(m_dictionaryCaption + u' ' + dictionaryName);
  // Each new word resets the list to the disabled placeholder, so suggestions for an earlier word
  // cannot be picked.
  m_suggestionsShown = false;
  Suggestions_List->clear();
  Suggestions_List->addItem(m_lookingUp);
  Suggestions_List->setEnabled(false);
  // The edit starts with the word itself, selected, so typing replaces it.
  ChangeTo_Edit->setText(context.text.mid(context.wordStart, context.wordLength));
  ChangeTo_Edit->selectAll();
  ChangeTo_Edit->setFocus();
}

void TfrmSpell::showSuggestions(const QStringList &suggestions) {
  Suggestions_List->clear();
  // With no suggestions the placeholder stays, the list stays disabled and m_suggestionsShown
  // stays false.
  if (suggestions.isEmpty()) {
    Suggestions_List->addItem(m_noSuggestions);
    Suggestions_List->setEnabled(false);
    return;
  }
  Suggestions_List->setEnabled(true);
  Suggestions_List->addItems(suggestions);
  m_suggestionsShown = true;
  // Making the first row current copies it into the edit through currentTextChanged.
  Suggestions_List->setCurrentRow(0);
}

QString TfrmSpell::replacement() const {
  return ChangeTo_Edit->text().trimmed();
}

void TfrmSpell::reject() {
  // closedEarly is sent only if the dialog was visible, so rejecting a hidden dialog reports
  // nothing; finishCheck hides it with hide(), which does not come through here.
  const bool wasVisible = isVisible();
  QDialog::reject();
  if (wasVisible)
    Q_EMIT closedEarly();
}

TfrmSpellOptions::TfrmSpellOptions(const std::function<QString(int)> &lng, QWidget *parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmSpellOptions"));
  // An empty translation falls back to the built-in English text.
  auto text = [&lng](int n, const char *fallback) {
    const QString t = lng(n);
    return t.isEmpty() ? QString::fromUtf8(fallback) : t;
  };
  setWindowTitle(text(kLngSpellOptionsCaption, "Spelling options"));
  Uppercase_CheckBox = named(new QCheckBox(this), "Uppercase_CheckBox");
  Digits_CheckBox = named(new QCheckBox(this), "Digits_CheckBox");
  Addresses_CheckBox = named(new QCheckBox(this), "Addresses_CheckBox");
  OK_Button = named(new QPushButton(this), "OK_Button");
  Cancel_Button = named(new QPushButton(this), "Cancel_Button");
  setCaption(Uppercase_CheckBox, text(kLngSpellIgnoreUppercase, "Ignore words in &UPPERCASE"));
  setCaption(Digits_CheckBox, text(kLngSpellIgnoreDigits, "Ignore words with &numbers"));
  setCaption(Addresses_CheckBox, text(kLngSpellIgnoreAddresses, "Ignore &web and mail addresses"));
  setCaption(OK_Button, text(kLngSpellOptionsOk, "&OK"));
  setCaption(Cancel_Button, text(kLngSpellOptionsCancel, "&Cancel"));
  auto *v = new QVBoxLayout(this);
  for (QCheckBox *c : {Uppercase_CheckBox, Digits_CheckBox, Addresses_CheckBox})
    v->addWidget(c);
  auto *row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(OK_Button);
  row->addWidget(Cancel_Button);
  v->addLayout(row);
  OK_Button->setDefault(true);
  // OK accepts and Cancel rejects, which sets the exec result the caller checks.
  connect(OK_Button, &QPushButton::clicked, this, &QDialog::accept);
  connect(Cancel_Button, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace orlavo
