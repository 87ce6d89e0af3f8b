/*
 * Builds and runs the preferences dialog: the constructor lays out four pages in a stacked widget,
 * with page buttons above them and OK, Cancel and Help below, then wires the controls. FormShow
 * must run before each showing. It fills the controls from the options and from the main window's
 * toolbars, editor font, colours and word wrap. The sample font, its colours and the highlight
 * colour wait in the dialog's members until OK_ButtonClick writes them, with the check boxes, into
 * the options, applies them and saves. Loading a language and the spelling buttons act on the
 * window at once. The language list's rows and m_languageFiles stay index for index in step.
 */
#include "preferences/ui/uPref.h"

#include "base/AppFolders.h"
#include "base/IniFiles32.h"
#include "base/ProgramOptions.h"
#include "localisation/LanguageList.h"
#include "localisation/LanguageModule.h"
#include "localisation/TextNumbers.h"
#include "preferences/PreferenceValues.h"
#include "shell/HelpTopics.h"
#include "spell/DictionaryTable.h"
#include "widgets/ColorValue.h"
#include "widgets/ObjectNames.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orlavo {

namespace {

// Turns a caption into a screen-reader name: "S&tatus bar" becomes "Status bar" and
// "Dictionaries:" becomes "Dictionaries". In "A&&B" only the second ampersand is followed by no
// other, so the result is "A&B".
QString plainCaption(QString caption) {
  return caption.remove(QRegularExpression(QStringLiteral("&(?!&)")))
      .remove(QRegularExpression(QStringLiteral(":$")));
}

// The picture of a language without a readable flag: white with a red "?".
QPixmap unknownFlag() {
  // The same 24 x 17 size as the language list's icons, set in buildGeneralPage.
  QPixmap p(24, 17);
  p.fill(Qt::white);
  QPainter painter(&p);
  QFont f = painter.font();
  f.setBold(true);
  painter.setFont(f);
  painter.setPen(QColor(204, 0, 0));
  painter.drawText(QRect(8, 2, 16, 15), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("?"));
  return p;
}

// The colour samples are plain frames. Without auto-fill the Window colour set here would not be
// painted.
void fillSample(QWidget *w, const QColor &colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, colour);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

} // namespace

TfrmPref::TfrmPref(const PreferencesWidgets &widgets, PreferencesWindowApi &window, QWidget *parent)
    : QDialog(parent), m_w(widgets), m_window(window) {
  setObjectName(QStringLiteral("frmPref"));
  setWindowTitle(QStringLiteral("Preferences"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                 Qt::WindowTitleHint);
  Page1_Button = named(new QPushButton(QStringLiteral("General"), this), "Page1_Button");
  Page2_Button = named(new QPushButton(QStringLiteral("Editor"), this), "Page2_Button");
  Page3_Button = named(new QPushButton(QStringLiteral("Reading"), this), "Page3_Button");
  Page4_button = named(new QPushButton(QStringLiteral("Spell check"), this), "Page4_button");
  // The order of these four pages gives them the indices 0 to 3. The page buttons, pageButtonName
  // and the spoken-help number all rely on those indices.
  OptionsPages = named(new QStackedWidget(this), "OptionsPages");
  OptionsPages->addWidget(buildGeneralPage());
  OptionsPages->addWidget(buildEditorPage());
  OptionsPages->addWidget(buildReadingPage());
  OptionsPages->addWidget(buildSpellPage());
  VoiceHelpBtn = named(new QPushButton(QStringLiteral("?"), this), "VoiceHelpBtn");
  VoiceHelpBtn->setToolTip(QStringLiteral("Click to hear voice help."));
  VoiceHelpBtn->setFixedWidth(28);
  Hint_Label =
      named(new QLabel(QStringLiteral("Use Ctrl+(Shift)+Tab to move between pages."), this), "Hint_Label");
  Hint_Label->setWordWrap(true);
  OK_Button = named(new QPushButton(QStringLiteral("&OK"), this), "OK_Button");
  Cancel_Button = named(new QPushButton(QStringLiteral("&Cancel"), this), "Cancel_Button");
  Help_Button = named(new QPushButton(QStringLiteral("&Help"), this), "Help_Button");

  auto *top = new QHBoxLayout;
  for (QPushButton *b : {Page1_Button, Page2_Button, Page3_Button, Page4_button}) {
    b->setMinimumSize(81, 25);
    b->setFlat(true);
    b->setAutoFillBackground(true);
    top->addWidget(b);
  }
  auto *hint = new QHBoxLayout;
  hint->addWidget(VoiceHelpBtn);
  hint->addWidget(Hint_Label, 1);
  auto *bottom = new QHBoxLayout;
  bottom->addStretch();
  for (QPushButton *b : {OK_Button, Cancel_Button, Help_Button})
    bottom->addWidget(b);
  auto *all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addWidget(OptionsPages, 1);
  all->addLayout(hint);
  all->addLayout(bottom);
  // Enter in the dialog presses OK.
  OK_Button->setDefault(true);
  // The layout's size where the translated captions need more than the original 357 x 341.
  all->setSizeConstraint(QLayout::SetMinimumSize);
  // Takes the larger size in each direction: a hint of 400 x 300 gives 400 x 341.
  resize(sizeHint().expandedTo(QSize(357, 341)));

  // DicsList exists only after buildSpellPage has run. The rows are filled here, once, because
  // FormShow selects the stored speller language by row.
  DicsList->addItems(dictionaryLanguageNames());
  connectControls();
  // The dialog filters its own events as well as the list's. eventFilter acts only on F5 in
  // LanguagesList and passes everything else on.
  installEventFilter(this);
  LanguagesList->installEventFilter(this);
}

// Each build function creates its controls, fills the matching members and returns a page without
// a parent. The constructor then adds the page to OptionsPages, which takes ownership.
QWidget *TfrmPref::buildGeneralPage() {
  auto *page = new QWidget;
  Toolbars_Label = named(new QLabel(QStringLiteral("Show these bars:"), page), "Toolbars_Label");
  StandardTB = named(new QCheckBox(QStringLiteral("&Standard toolbar"), page), "StandardTB");
  FormatTB = named(new QCheckBox(QStringLiteral("Text &format toolbar"), page), "FormatTB");
  SpeechTB = named(new QCheckBox(QStringLiteral("S&peech control toolbar"), page), "SpeechTB");
  VoiceTB = named(new QCheckBox(QStringLiteral("&Voice properties toolbar"), page), "VoiceTB");
  StatusTB = named(new QCheckBox(QStringLiteral("S&tatus bar"), page), "StatusTB");
  Shape11 = named(new QFrame(page), "Shape11");
  Shape11->setFrameShape(QFrame::StyledPanel);
  Language_Label =
      named(new QLabel(QStringLiteral("Program interface language:"), Shape11), "Language_Label");
  LanguagesList = named(new QListWidget(Shape11), "LanguagesList");
  LanguagesList->setIconSize(QSize(24, 17));
  // Room for three rows of 21 pixels plus 6, that is 69 pixels.
  LanguagesList->setMinimumHeight(3 * 21 + 6);
  Language_Label->setBuddy(LanguagesList);
  Lng_Info_Button = named(new QPushButton(QStringLiteral("Info"), Shape11), "Lng_Info_Button");
  Lng_Load_Button = named(new QPushButton(QStringLiteral("Load"), Shape11), "Lng_Load_Button");
  auto *bars = new QVBoxLayout;
  bars->addWidget(Toolbars_Label);
  for (QCheckBox *c : {StandardTB, FormatTB, SpeechTB, VoiceTB, StatusTB})
    bars->addWidget(c);
  // The label spans both columns. The list takes three rows of the first column, with Load and
  // Info stacked to its right.
  auto *lang = new QGridLayout(Shape11);
  lang->addWidget(Language_Label, 0, 0, 1, 2);
  lang->addWidget(LanguagesList, 1, 0, 3, 1);
  lang->addWidget(Lng_Load_Button, 1, 1);
  lang->addWidget(Lng_Info_Button, 2, 1);
  auto *v = new QVBoxLayout(page);
  v->addLayout(bars);
  v->addWidget(Shape11, 1);
  return page;
}

QWidget *TfrmPref::buildEditorPage() {
  auto *page = new QWidget;
  TextEditor_Label =
      named(new QLabel(QStringLiteral("Default font and colors of the editor:"), page), "TextEditor_Label");
  Background = named(new QFrame(page), "Background");
  Background->setFrameShape(QFrame::Box);
  // Text1 and Text2 are the sample that the font and colour buttons change. OK saves Text1's font
  // together with m_sampleColour and m_sampleBackground.
  Text1 = named(new QLabel(QStringLiteral("Hello! I'm Orlavo."), Background), "Text1");
  Text2 = named(new QLabel(QStringLiteral("I can read your texts aloud."), Background), "Text2");
  auto *sample = new QVBoxLayout(Background);
  sample->addWidget(Text1);
  sample->addWidget(Text2);
  sample->addStretch();
  Font_Button = named(new QPushButton(QStringLiteral("&Font..."), page), "Font_Button");
  Color_Button = named(new QPushButton(QStringLiteral("Font &color..."), page), "Color_Button");
  Background_Button =
      named(new QPushButton(QStringLiteral("&Background color..."), page), "Background_Button");
  WordWrap_CheckBox = named(new QCheckBox(QStringLiteral("&Text word wrap"), page), "WordWrap_CheckBox");
  DefFont_CheckBox =
      named(new QCheckBox(QStringLiteral("&Override default font settings"), page), "DefFont_CheckBox");
  Position_CheckBox =
      named(new QCheckBox(QStringLiteral("&Jump to recent position on document opening"), page),
            "Position_CheckBox");
  auto *buttons = new QVBoxLayout;
  for (QPushButton *b : {Font_Button, Color_Button, Background_Button})
    buttons->addWidget(b);
  buttons->addStretch();
  auto *row = new QHBoxLayout;
  row->addWidget(Background, 1);
  row->addLayout(buttons);
  auto *v = new QVBoxLayout(page);
  v->addWidget(TextEditor_Label);
  v->addLayout(row, 1);
  for (QCheckBox *c : {WordWrap_CheckBox, DefFont_CheckBox, Position_CheckBox})
    v->addWidget(c);
  return page;
}

QWidget *TfrmPref::buildReadingPage() {
  auto *page = new QWidget;
  TypeRead_Label = named(new QLabel(QStringLiteral("Type and Read mode:"), page), "TypeRead_Label");
  // Both radio buttons have the same parent, so Qt makes them exclusive without a button group.
  Word_TR = named(new QRadioButton(QStringLiteral("Read each &word"), page), "Word_TR");
  Sentence_TR = named(new QRadioButton(QStringLiteral("Read each &sentence"), page), "Sentence_TR");
  VisualEffects_Label = named(new QLabel(QStringLiteral("Visual effects:"), page), "VisualEffects_Label");
  HighlightColor_Label =
      named(new QLabel(QStringLiteral("Reading highlight color:"), page), "HighlightColor_Label");
  Shape1 = named(new QFrame(page), "Shape1");
  Shape1->setFrameShape(QFrame::Box);
  Shape1->setFixedSize(40, 20);
  HighlightColor_Button = named(new QPushButton(QStringLiteral("Chan&ge..."), page), "HighlightColor_Button");
  HighlightColor_Label->setBuddy(HighlightColor_Button);
  auto *colour = new QHBoxLayout;
  colour->addWidget(HighlightColor_Label);
  colour->addWidget(Shape1);
  colour->addWidget(HighlightColor_Button);
  colour->addStretch();
  auto *v = new QVBoxLayout(page);
  // The list mixes QLabel and QRadioButton pointers, so its element type must be named for the
  // braced list to compile.
  for (QWidget *w :
       std::initializer_list<QWidget *>{TypeRead_Label, Word_TR, Sentence_TR, VisualEffects_Label})
    v->addWidget(w);
  v->addLayout(colour);
  v->addStretch();
  return page;
}

QWidget *TfrmPref::buildSpellPage() {
  auto *page = new QWidget;
  Warning_Label =
      named(new QLabel(
                QStringLiteral(
                    "Warning! Spelling is checked only in languages whose Hunspell dictionary is installed."),
                page),
            "Warning_Label");
  Warning_Label->setWordWrap(true);
  Dictionaries_Label = named(new QLabel(QStringLiteral("Dictionaries:"), page), "Dictionaries_Label");
  DicsList = named(new QListWidget(page), "DicsList");
  DicsList->setMinimumHeight(120);
  Dictionaries_Label->setBuddy(DicsList);
  Note_Label = named(
      new QLabel(QStringLiteral(
                     "Note: These dictionaries are the Hunspell dictionaries installed on this computer."),
                 page),
      "Note_Label");
  Note_Label->setWordWrap(true);
  AddDict_Button =
      named(new QPushButton(QStringLiteral("&Add custom dictionary..."), page), "AddDict_Button");
  AdvSpell_Button =
      named(new QPushButton(QStringLiteral("Advanced spelling &options..."), page), "AdvSpell_Button");
  Changes_CheckBox =
      named(new QCheckBox(QStringLiteral("Sho&w how many changes were made"), page), "Changes_CheckBox");
  // Left without a caption here. FormShow and Lng_Load_ButtonClick give it the language text
  // kLngSpellAsYouType.
  AsYouType_CheckBox = named(new QCheckBox(page), "AsYouType_CheckBox");
  auto *buttons = new QVBoxLayout;
  buttons->addWidget(AddDict_Button);
  buttons->addWidget(AdvSpell_Button);
  buttons->addStretch();
  auto *row = new QHBoxLayout;
  row->addWidget(DicsList, 1);
  row->addLayout(buttons);
  auto *v = new QVBoxLayout(page);
  v->addWidget(Warning_Label);
  v->addWidget(Dictionaries_Label);
  v->addLayout(row, 1);
  v->addWidget(Note_Label);
  v->addWidget(Changes_CheckBox);
  v->addWidget(AsYouType_CheckBox);
  return page;
}

void TfrmPref::connectControls() {
  const QList<QPushButton *> pages = {Page1_Button, Page2_Button, Page3_Button, Page4_button};
  for (int i = 0; i < pages.size(); ++i)
    connect(pages[i], &QPushButton::clicked, this, [this, i] { showPage(i); });
  connect(OK_Button, &QPushButton::clicked, this, &TfrmPref::OK_ButtonClick);
  connect(Cancel_Button, &QPushButton::clicked, this, &QDialog::reject);
  connect(Help_Button, &QPushButton::clicked, this,
          [this] { m_window.ShowHelpTopic(QString::fromLatin1(kPreferencesTopic)); });
  // F1 anywhere in the dialog opens its help topic, as the Help button does.
  auto *helpKey = new QAction(this);
  helpKey->setShortcut(Qt::Key_F1);
  addAction(helpKey);
  connect(helpKey, &QAction::triggered, Help_Button, &QPushButton::click);
  connect(VoiceHelpBtn, &QPushButton::clicked, this,
          [this] { m_window.readHelp(OptionsPages->currentIndex() + 1); });
  connect(Lng_Load_Button, &QPushButton::clicked, this, &TfrmPref::Lng_Load_ButtonClick);
  connect(Lng_Info_Button, &QPushButton::clicked, this, &TfrmPref::Lng_Info_ButtonClick);
  // A double click on a language loads it, just as the Load button does.
  connect(LanguagesList, &QListWidget::itemDoubleClicked, Lng_Load_Button, &QPushButton::click);
  connect(Font_Button, &QPushButton::clicked, this, [this] {
    bool ok = false;
    // The font dialog starts from the sample's font. Cancelling leaves ok false and the sample
    // unchanged.
    const QFont f = QFontDialog::getFont(&ok, Text1->font(), this);
    if (ok)
      setSampleFont(f, m_sampleColour);
  });
  connect(Color_Button, &QPushButton::clicked, this, [this] { chooseSampleColour(false); });
  connect(Background_Button, &QPushButton::clicked, this, [this] { chooseSampleColour(true); });
  connect(HighlightColor_Button, &QPushButton::clicked, this, [this] {
    // A cancelled colour dialog returns an invalid colour, which leaves the highlight as it was.
    const QColor c = QColorDialog::getColor(m_highlight, this);
    if (c.isValid()) {
      m_highlight = c;
      fillSample(Shape1, c);
    }
  });
  connect(DicsList, &QListWidget::itemClicked, this,
          [this] { m_window.spellLanguageChosen(DicsList->currentRow()); });
  connect(AddDict_Button, &QPushButton::clicked, this, [this] { m_window.AddCustomDictionary(); });
  connect(AdvSpell_Button, &QPushButton::clicked, this, [this] { m_window.AdvancedSpellingOptions(); });
  // The buttons are recoloured on every page change, whether it comes from a button, Ctrl+Tab or
  // showPage.
  connect(OptionsPages, &QStackedWidget::currentChanged, this, &TfrmPref::colourPageButtons);
}

// Both sample lines get the same font and text colour. m_sampleColour is the value OK saves as the
// font colour.
void TfrmPref::setSampleFont(const QFont &font, const QColor &colour) {
  m_sampleColour = colour;
  for (QLabel *t : {Text1, Text2}) {
    t->setFont(font);
    QPalette p = t->palette();
    p.setColor(QPalette::WindowText, colour);
    t->setPalette(p);
  }
}

// One picker serves both samples. The background fills the Background frame; a text colour
// re-applies the current sample font with the new colour.
void TfrmPref::chooseSampleColour(bool background) {
  const QColor initial = background ? m_sampleBackground : m_sampleColour;
  const QColor c = QColorDialog::getColor(initial, this, QString(), QColorDialog::DontUseNativeDialog);
  if (!c.isValid())
    return;
  if (background) {
    m_sampleBackground = c;
    fillSample(Background, c);
  } else {
    setSampleFont(Text1->font(), c);
  }
}

// A page outside 0 to 3 leaves the current page shown. The buttons are recoloured in either case,
// so they are also coloured when the page asked for is already current.
void TfrmPref::showPage(int page) {
  if (page >= 0 && page < kPreferencePages)
    OptionsPages->setCurrentIndex(page);
  colourPageButtons();
}

void TfrmPref::colourPageButtons() {
  const QString active = pageButtonName(OptionsPages->currentIndex());
  for (QPushButton *b : {Page1_Button, Page2_Button, Page3_Button, Page4_button}) {
    // The fourth button is named "Page4_button", while pageButtonName(3) gives "Page4_Button". The
    // comparison ignores case so that this button can still match.
    const bool current = b->objectName().compare(active, Qt::CaseInsensitive) == 0;
    QPalette p = b->palette();
    // Both roles get the colour, so it shows whether the style paints the flat button's face or
    // only its auto-filled background.
    p.setColor(QPalette::Button, current ? BtnColorActive : BtnColor);
    p.setColor(QPalette::Window, current ? BtnColorActive : BtnColor);
    b->setPalette(p);
  }
}

void TfrmPref::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  // Focus is set after the base class has handled the show, so the dialog opens with OK focused.
  OK_Button->setFocus();
}

// Ctrl+Tab is caught at ShortcutOverride as well as at KeyPress, so no shortcut or focus change
// takes it. Only KeyPress turns the page, so one press moves one page. With Shift, Qt may report
// Backtab, or Tab with the Shift modifier; both count as backwards. On page 1, Ctrl+Shift+Tab
// shows page 0; on page 0 the page stays.
bool TfrmPref::event(QEvent *e) {
  // The window's keys come before its controls': Ctrl+Tab is the pages', not the focus chain's.
  if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
    auto *k = static_cast<QKeyEvent *>(e);
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && (k->modifiers() & Qt::ControlModifier)) {
      if (e->type() == QEvent::KeyPress)
        showPage(neighbourPage(OptionsPages->currentIndex(),
                               k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier)));
      e->accept();
      return true;
    }
  }
  return QDialog::event(e);
}

// F5 in the language list reads the Languages folder again and is consumed there.
bool TfrmPref::eventFilter(QObject *watched, QEvent *e) {
  if (watched == LanguagesList && e->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent *>(e)->key() == Qt::Key_F5) {
    RefreshLanguagesList();
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

// Everything shown here is read fresh, so a cancelled earlier showing leaves nothing behind. The
// toolbar boxes mirror the window's actions rather than stored options.
void TfrmPref::FormShow() {
  const ProgramOptions &o = m_window.programOptions();
  const PreferenceValues v = PreferenceValues::fromOptions(o);
  StandardTB->setChecked(m_w.StandardToolbar_Action->isChecked());
  FormatTB->setChecked(m_w.FormatToolBar_Action->isChecked());
  // With no status bar the box is shown unchecked, and applyToolbars then leaves the status bar
  // alone.
  StatusTB->setChecked(m_w.ProgramStatusBar && !m_w.ProgramStatusBar->isHidden());
  SpeechTB->setChecked(m_w.SpeechToolbar_Action->isChecked());
  VoiceTB->setChecked(m_w.VoiceToolbar_Action->isChecked());
  // The sample takes the editor's own text and base colours, not the stored option values.
  setSampleFont(m_w.TEXT->font(), m_w.TEXT->palette().color(QPalette::Text));
  m_sampleBackground = m_w.TEXT->palette().color(QPalette::Base);
  fillSample(Background, m_sampleBackground);
  WordWrap_CheckBox->setChecked(m_w.TEXT->lineWrapMode() != QTextEdit::NoWrap);
  DefFont_CheckBox->setChecked(v.fontOverride);
  Position_CheckBox->setChecked(v.lastPosActive);
  Word_TR->setChecked(v.readEachWord);
  Sentence_TR->setChecked(!v.readEachWord);
  // An invalid stored colour falls back to red. OK writes m_highlight back, so that fallback is
  // then saved.
  m_highlight = colorFromValue(v.readingColor).isValid() ? colorFromValue(v.readingColor) : QColor(Qt::red);
  fillSample(Shape1, m_highlight);
  // Each showing starts on General, and showPage also colours the page buttons.
  showPage(0);
  // A stored language outside 0 to kDictionaryLanguageCount - 1 selects the nearest end: -3
  // selects row 0.
  DicsList->setCurrentRow(std::clamp(v.spellerLanguage, 0, kDictionaryLanguageCount - 1));
  Changes_CheckBox->setChecked(v.changesCount);
  AsYouType_CheckBox->setChecked(v.spellAsYouType);

  // Spoken help plays on the first showing only.
  TIniFile32 ini(m_window.folders().optionsFile);
  // A missing key reads as 1 and so counts as the first showing. If writing the 0 fails, the error
  // is reported and the help plays again the next time.
  if (ini.ReadInteger(QStringLiteral("Voice_Help"), QStringLiteral("Pref"), 1) == 1) {
    // This runs the spoken-help handler; showPage(0) has just made General current, so help text 1
    // is read.
    VoiceHelpBtn->click();
    if (Status s = ini.WriteInteger(QStringLiteral("Voice_Help"), QStringLiteral("Pref"), 0); !s)
      m_window.ApplicationEventsException(s.errorMessage());
  }
  RefreshLanguagesList();
  AsYouType_CheckBox->setText(m_window.language().Lng(kLngSpellAsYouType));
  // The accessible names run last, once every caption, including the as-you-type box, has its
  // final text.
  updateAccessibleNames();
}

// trigger toggles an action and emits triggered, as a menu click would. So it is called only where
// the box and the action disagree.
void TfrmPref::applyToolbars() {
  const std::pair<QCheckBox *, QAction *> bars[] = {{StandardTB, m_w.StandardToolbar_Action},
                                                    {FormatTB, m_w.FormatToolBar_Action},
                                                    {SpeechTB, m_w.SpeechToolbar_Action},
                                                    {VoiceTB, m_w.VoiceToolbar_Action}};
  for (const auto &[box, action] : bars)
    if (box->isChecked() != action->isChecked())
      action->trigger();
  // A checked box with a hidden bar, or a cleared box with a visible one, is a mismatch, and the
  // status menu item is triggered to toggle the bar.
  if (m_w.ProgramStatusBar && StatusTB->isChecked() == m_w.ProgramStatusBar->isHidden())
    m_w.View_Status_Menu_Item->trigger();
}

// Writes every dialog value into the options before anything reads them. applyEditorAppearance
// takes its font, colours and word wrap from the options, and the spelling and saving steps
// follow, with accept last.
void TfrmPref::OK_ButtonClick() {
  ProgramOptions &o = m_window.programOptions();
  PreferenceValues v = PreferenceValues::fromOptions(o);
  v.fontOverride = DefFont_CheckBox->isChecked();
  v.lastPosActive = Position_CheckBox->isChecked();
  v.readEachWord = Word_TR->isChecked();
  v.readingColor = valueFromColor(m_highlight);
  // With no row selected (-1), the stored language is kept.
  v.spellerLanguage = DicsList->currentRow() >= 0 ? DicsList->currentRow() : v.spellerLanguage;
  v.changesCount = Changes_CheckBox->isChecked();
  v.spellAsYouType = AsYouType_CheckBox->isChecked();
  v.applyTo(o);
  const QFont f = Text1->font();
  o.fontName = f.family();
  // pointSize is -1 for a font sized in pixels; the old size is kept then.
  if (f.pointSize() > 0)
    o.fontSize = f.pointSize();
  o.fontStyle = FontStyleFlags{f.bold(), f.italic(), f.underline(), f.strikeOut()};
  o.fontColor = valueFromColor(m_sampleColour);
  o.backgroundColor = valueFromColor(m_sampleBackground);
  o.wordWrap = WordWrap_CheckBox->isChecked();
  m_window.applyEditorAppearance();
  // Keeps the menu's word-wrap tick in step with the option just written.
  m_w.WordWrap_Action->setChecked(WordWrap_CheckBox->isChecked());
  applyToolbars();
  m_window.spellOptionsChanged();
  m_window.SaveOptions();
  accept();
}

// Both lists are cleared and filled together, so row i of LanguagesList always names
// m_languageFiles[i]. On a listing error the error is reported and both lists stay empty.
void TfrmPref::RefreshLanguagesList() {
  LanguagesList->clear();
  m_languageFiles.clear();
  LanguageModule &language = m_window.language();
  Result<std::vector<LanguageListEntry>> list = listLanguageFiles(language.texts, language.languagesFolder());
  if (!list) {
    m_window.ApplicationEventsException(list.errorMessage());
    return;
  }
  for (const LanguageListEntry &e : list.value()) {
    QPixmap flag;
    // A missing or unreadable flag image shows the red "?" picture instead.
    if (!QFileInfo::exists(e.imagePath) || !flag.load(e.imagePath))
      flag = unknownFlag();
    LanguagesList->addItem(new QListWidgetItem(QIcon(flag), e.caption));
    m_languageFiles.append(e.fileName);
  }
  // With no language files, the whole language section is hidden, including its frame and buttons.
  const bool any = !m_languageFiles.isEmpty();
  for (QWidget *w : std::initializer_list<QWidget *>{LanguagesList, Language_Label, Shape11, Lng_Load_Button,
                                                     Lng_Info_Button})
    w->setVisible(any);
  LanguagesList->setToolTip(m_window.language().Lng(kLngPrefLanguagesHint));
}

// With no row selected, the first language is used. The window reloads the language and
// retranslates this dialog. The captions that retranslating leaves alone, and the accessible names
// built from the new captions, are then set again.
void TfrmPref::Lng_Load_ButtonClick() {
  if (m_languageFiles.isEmpty())
    return;
  if (LanguagesList->currentRow() < 0)
    LanguagesList->setCurrentRow(0);
  LanguageModule &language = m_window.language();
  language.LanguageFileName = m_languageFiles.at(LanguagesList->currentRow());
  language.texts.setCurrentLanguageText(QString());
  m_window.LoadLanguage();
  m_window.TranslateDialog(QStringLiteral("Pref"));
  AsYouType_CheckBox->setText(language.Lng(kLngSpellAsYouType));
  LanguagesList->setToolTip(language.Lng(kLngPrefLanguagesHint));
  updateAccessibleNames();
}

// Uses the same selection rule as Load: with no row selected, row 0.
void TfrmPref::Lng_Info_ButtonClick() {
  if (m_languageFiles.isEmpty())
    return;
  if (LanguagesList->currentRow() < 0)
    LanguagesList->setCurrentRow(0);
  m_window.showLanguageInfo(m_languageFiles.at(LanguagesList->currentRow()));
}

// Every button, check box and radio button is named after its caption without mnemonics.
// VoiceHelpBtn's caption is only "?", so its tooltip names it. The lists take their names from
// their labels.
void TfrmPref::updateAccessibleNames() {
  for (QAbstractButton *b : findChildren<QAbstractButton *>())
    b->setAccessibleName(plainCaption(b->text()).trimmed());
  VoiceHelpBtn->setAccessibleName(VoiceHelpBtn->toolTip());
  LanguagesList->setAccessibleName(plainCaption(Language_Label->text()));
  LanguagesList->setAccessibleDescription(LanguagesList->toolTip());
  DicsList->setAccessibleName(plainCaption(Dictionaries_Label->text()));
  HighlightColor_Button->setAccessibleDescription(plainCaption(HighlightColor_Label->text()));
}

} // namespace orlavo
