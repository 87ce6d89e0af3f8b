/*
 * Connects the main window's reading commands, voice list box and speed and pitch controls to the
 * reading controller m_reading and the voice list m_voices, which share m_state. Widget signals
 * and filtered events call into m_state.toolbar or the controller, and showToolbarState and
 * showVoiceBox then copy the state back into the widgets with m_showing set, so the change signals
 * they raise are ignored. The class also serves the controller as its view of the editor, status
 * line and progress bar. ProbeSpeechEngines creates both speech engines through replaceable
 * factories and must run before CheckForEnginesInstalled, which reads them.
 */
#include "speech/ui/ReadingCommands.h"

#include "localisation/MessageList.h"
#include "platform/SpVoice.h"
#include "speech/EngineCheck.h"
#include "speech/TMSpeech.h"
#include "speech/ui/uSAPI4Voice.h"
#include "widgets/ColorValue.h"
#include "widgets/UpDown.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

namespace orlavo {

namespace {

std::unique_ptr<SpVoice> realVoice(QObject *parent) {
  // Default voice factory, used until setVoiceFactory installs another.
  return createSpVoice(parent);
}

ReadingCommands::VoiceFactory &voiceFactory() {
  // A function-local static, so a replacement factory applies to every later ProbeSpeechEngines
  // call in the process.
  static ReadingCommands::VoiceFactory factory = &realVoice;
  return factory;
}

// Characters of a key press that Type and Read takes: printable ones, Backspace and
// Enter. Control characters of shortcut keys (Ctrl+C...) are no typing.
QString typedCharacters(const QString &text) {
  QString typed;
  for (const QChar ch : text) {
    // 0x20 and above are printable except DEL (0x7f); Ctrl+C brings 0x03 and is dropped.
    const bool printable = ch.unicode() >= 0x20 && ch.unicode() != 0x7f;
    if (printable || ch == u'\b' || ch == u'\r' || ch == u'\t')
      typed.append(ch);
  }
  return typed;
}

std::unique_ptr<TMSpeech> realSapi4(QObject *parent) {
  auto speech = std::make_unique<TMSpeech>(parent);
  // An engine that failed to initialise comes back as null, which CheckForEnginesInstalled counts
  // as a generation-4 failure.
  if (!speech->Initialized())
    return nullptr;
  return speech;
}

ReadingCommands::Sapi4Factory &sapi4Factory() {
  static ReadingCommands::Sapi4Factory factory = &realSapi4;
  return factory;
}

} // namespace

void ReadingCommands::setSapi4Factory(Sapi4Factory factory) {
  // An empty factory restores the default instead of leaving a callable that cannot be called.
  sapi4Factory() = factory ? std::move(factory) : Sapi4Factory(&realSapi4);
}

void ReadingCommands::setVoiceFactory(VoiceFactory factory) {
  voiceFactory() = factory ? std::move(factory) : VoiceFactory(&realVoice);
}

ReadingCommands::ReadingCommands(const ReadingWidgets &widgets, ReadingWindowApi &window)
    : m_ui(widgets), m_window(window), m_reading(*this, m_state), m_voices(m_state, m_reading),
      m_highlight(widgets.TEXT), m_follower(new SpokenWordFollower(widgets.TEXT)) {
  m_reading.setProgramFolder(window.programFolder());
  // Numbers below MessageList::kCount come from the message list and higher ones from the language
  // file; empty text falls back to the built-in default.
  m_reading.setMessages([this](int number) {
    const QString text = number < MessageList::kCount ? m_window.MessageText(number) : m_window.Lng(number);
    return text.isEmpty() ? speechMessageDefault(number) : text;
  });
  connectCommands();
  connectVoiceToolbar();
  m_ui.MainMenu_TypeAndRead_Action->setChecked(m_state.TypeAndReadOn);
  m_ui.TypeAndRead_Button->setCheckable(true);
  m_ui.TypeAndRead_Button->setChecked(m_state.TypeAndReadOn);
  // The status line starts as the editor message followed by the Type and Read status.
  setStatusText(m_reading.message(kMsgEditor) + m_reading.TypeAndReadStatus());
}

ReadingCommands::~ReadingCommands() {
  // The controller goes before the voices it listens to.
  m_reading.setVoice(nullptr);
  m_reading.setSapi4(nullptr);
}

void ReadingCommands::ReadFromTheBeginning() {
  // Set before the click, so the button's handler already sees the request.
  m_reading.CloseAfterReading = m_window.closeAfterReadingRequested();
  m_ui.ReadFromTheBeginning_Button->click();
}

void ReadingCommands::releaseSpeech() {
  // The controller and the voice list are given null before the owning pointers are reset, so
  // neither holds a destroyed engine afterwards.
  m_reading.setVoice(nullptr);
  m_voices.setVoice(nullptr);
  m_voice.reset();
  m_reading.setSapi4(nullptr);
  m_voices.setSapi4Source(nullptr);
  m_sapi4.reset();
  m_sapi4Info.reset();
}

void ReadingCommands::connectCommands() {
  connect(m_ui.Read_Action, &QAction::triggered, this, [this] { m_reading.Read_ActionExecute(); });
  connect(m_ui.StartReading_Button, &QToolButton::clicked, this,
          [this] { m_reading.StartReading_ButtonClick(); });
  connect(m_ui.StopReading_Button, &QToolButton::clicked, this,
          [this] { m_reading.StopReading_ButtonClick(); });
  // Menu commands click the matching button, so each command has one handler whether it comes from
  // a menu or a button.
  connect(m_ui.ReadBegin_Action, &QAction::triggered, m_ui.ReadFromTheBeginning_Button, &QToolButton::click);
  connect(m_ui.ReadFromTheBeginning_Button, &QToolButton::clicked, this,
          [this] { m_reading.ReadFromTheBeginning_ButtonClick(); });
  connect(m_ui.ReadCliboard_Action, &QAction::triggered, m_ui.ReadClipboard_Button, &QToolButton::click);
  connect(m_ui.ReadClipboard_Button, &QToolButton::clicked, this,
          [this] { m_reading.ReadClipboard_ButtonClick(); });
  connect(m_ui.ReadTip_Button, &QPushButton::clicked, this,
          [this] { m_reading.ReadTip_ButtonClick(m_ui.TipText->toPlainText()); });
  connect(m_ui.MainMenu_TypeAndRead_Action, &QAction::triggered, m_ui.TypeAndRead_Button,
          &QToolButton::click);
  connect(m_ui.TypeAndRead_Button, &QToolButton::clicked, this, [this] {
    // The controller returns the new mode, and the menu check and the button are both set from it
    // so they cannot disagree.
    const bool on = m_reading.TypeAndRead_ButtonClick();
    m_ui.MainMenu_TypeAndRead_Action->setChecked(on);
    m_ui.TypeAndRead_Button->setChecked(on);
  });
  for (QAction *a :
       {m_ui.Read_Action, m_ui.ReadBegin_Action, m_ui.ReadCliboard_Action, m_ui.MainMenu_TypeAndRead_Action})
    a->setEnabled(true);
  for (QWidget *b : std::initializer_list<QWidget *>{
           m_ui.StartReading_Button, m_ui.StopReading_Button, m_ui.ReadFromTheBeginning_Button,
           m_ui.ReadClipboard_Button, m_ui.TypeAndRead_Button, m_ui.ReadTip_Button})
    b->setEnabled(true);
  m_ui.TEXT->installEventFilter(this);
}

void ReadingCommands::connectVoiceToolbar() {
  // activated fires only on a user choice, not on setCurrentIndex from showVoiceBox.
  connect(m_ui.EnginesComboBox, &QComboBox::activated, this, &ReadingCommands::selectVoiceFromBox);
  m_ui.EnginesComboBox->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_ui.EnginesComboBox, &QWidget::customContextMenuRequested, this,
          [this](const QPoint &at) { m_ui.VoicesListMenu->popup(m_ui.EnginesComboBox->mapToGlobal(at)); });
  m_ui.EnginesComboBox->installEventFilter(this);

  connect(m_ui.VoicesListMenu_RefreshList_Action, &QAction::triggered, this,
          [this] { afterVoiceListChange(m_voices.UpdateVoicesList(true)); });
  const std::pair<QAction *, int> filters[] = {{m_ui.VoicesListMenu_AllVoices_Action, kFilterAll},
                                               {m_ui.VoicesListMenu_SAPI5Only_Action, kFilterSapi5Only},
                                               {m_ui.VoicesListMenu_SAPI4Only_Action, kFilterSapi4Only}};
  for (const auto &[action, filter] : filters)
    connect(action, &QAction::triggered, this,
            [this, f = filter] { afterVoiceListChange(m_voices.setFilter(f)); });
  const std::pair<QAction *, int> orders[] = {{m_ui.VoicesListMenu_Alphabet_Action, kOrderAlphabetical},
                                              {m_ui.VoicesListMenu_SAPI4First_Action, kOrderSapi4First},
                                              {m_ui.VoicesListMenu_SAPI5First_Action, kOrderSapi5First}};
  for (const auto &[action, order] : orders)
    connect(action, &QAction::triggered, this,
            [this, o = order] { afterVoiceListChange(m_voices.setOrder(o)); });
  for (QAction *a : m_ui.VoicesListMenu->actions())
    a->setEnabled(true);
  for (QMenu *m : {m_ui.VoicesListMenu_ShowInList_Menu_Item, m_ui.VoicesListMenu_ListSorting_Menu_Item})
    for (QAction *a : m->actions())
      a->setEnabled(true);

  // Also fired by setValue in showToolbarState; the m_showing check in the handlers stops that
  // echo.
  connect(m_ui.SpeedTrackbar, &QSlider::valueChanged, this, &ReadingCommands::speedChanged);
  connect(m_ui.PitchTrackbar, &QSlider::valueChanged, this, &ReadingCommands::pitchChanged);
  // Release ends a drag; changes made without dragging are completed in speedChanged and
  // pitchChanged.
  connect(m_ui.SpeedTrackbar, &QSlider::sliderReleased, this,
          [this] { m_reading.SpeedTrackbarStopChanged(); });
  connect(m_ui.PitchTrackbar, &QSlider::sliderReleased, this,
          [this] { m_reading.PitchTrackbarStopChanged(); });
  connect(m_ui.SpeedUpDown, &UpDown::clicked, this,
          [this](UpDown::Button b) { speedArrows(b == UpDown::Button::Up); });
  connect(m_ui.PitchUpDown, &UpDown::clicked, this,
          [this](UpDown::Button b) { pitchArrows(b == UpDown::Button::Up); });
  // A typed number is taken on Enter or when the focus leaves the box; the validators
  // (owned by their boxes) keep the typing to digits within the box's range.
  m_speedValidator = new QIntValidator(m_ui.SpeedEdit);
  m_pitchValidator = new QIntValidator(m_ui.PitchEdit);
  m_ui.SpeedEdit->setValidator(m_speedValidator);
  m_ui.PitchEdit->setValidator(m_pitchValidator);
  for (QLineEdit *box : {m_ui.SpeedEdit, m_ui.PitchEdit})
    box->installEventFilter(this);
}

void ReadingCommands::ProbeSpeechEngines() {
  // Created without a parent, so ownership stays with m_voice.
  m_voice = voiceFactory()(nullptr);
  m_state.Sapi5Available = probeSapi5(m_voice.get());
  // Without a usable voice-object engine the voice is dropped and the list shows generation-4
  // modes only.
  if (!m_state.Sapi5Available) {
    m_voice.reset();
    m_state.VoiceFilter = kFilterSapi4Only;
  }
  m_reading.setVoice(m_voice.get());
  m_voices.setVoice(m_voice.get());
  // May be null when that engine could not be initialised.
  m_sapi4 = sapi4Factory()(nullptr);
  m_reading.setSapi4(m_sapi4.get());
  m_voices.setSapi4Source(m_sapi4.get());
  const auto showProblem = [this](const QString &message) {
    m_window.SetStatusText(speechProblemText(message, [this](int n) { return m_window.Lng(n); }));
  };
  // Engine problems from either generation go to the status line as translated text.
  if (m_sapi4 && m_sapi4->voice())
    connect(m_sapi4->voice(), &SpVoice::Problem, this, showProblem);
  if (m_voice)
    connect(m_voice.get(), &SpVoice::Problem, this, showProblem);
}

bool ReadingCommands::CheckForEnginesInstalled() {
  // The engine counts decide the outcome; with none found the user sees a critical message, the
  // voices web page is opened, and false is returned.
  EngineCensus census;
  census.sapi4Failed = !m_sapi4;
  if (m_sapi4)
    census.sapi4Count = static_cast<int>(m_sapi4->ModeNames().size());
  if (m_voice)
    census.sapi5Count = static_cast<int>(m_voice->GetVoices().size());
  if (enginesInstalled(census))
    return true;
  QMessageBox box(QMessageBox::Critical, noEnginesCaption(), noEnginesMessage(), QMessageBox::Ok,
                  m_window.dialogParent());
  box.exec();
  m_window.OpenWebLink(QStringLiteral("VoicesPage"), true);
  return false;
}

std::optional<VoiceInformation> ReadingCommands::selectedVoiceInformation() {
  const TVoiceListItem *entry = m_state.selectedEntry();
  if (!entry)
    return std::nullopt;
  if (entry->Kind == kSapi5) {
    // Without a voice object the token list is empty, so any voice-object entry gives nothing.
    const QList<SpVoiceToken> tokens = m_voice ? m_voice->GetVoices() : QList<SpVoiceToken>();
    if (entry->Index >= tokens.size())
      return std::nullopt;
    return voiceInformationOf(tokens[entry->Index]);
  }
  if (!m_sapi4Info)
    m_sapi4Info = sapi4Factory()(nullptr);
  if (!m_sapi4Info)
    return std::nullopt;
  const QStringList modes = m_sapi4Info->ModeNames();
  if (entry->Index >= modes.size())
    return std::nullopt;
  try {
    m_sapi4Info->SelectEngine(modes[entry->Index]);
  } catch (const EMSpeechException &e) {
    m_window.SetStatusText(QString::fromLatin1(e.what()));
    return std::nullopt;
  }
  // A mode that cannot be selected shows the mode the component selected last.
  if (m_sapi4Info->EngineInfo().ModeName.isEmpty())
    return std::nullopt;
  return voiceInformationOf(m_sapi4Info->EngineInfo());
}

void ReadingCommands::UpdateVoicesList(bool restoreSelection) {
  afterVoiceListChange(m_voices.UpdateVoicesList(restoreSelection));
}

void ReadingCommands::restoreVoice(const SavedVoice &saved) {
  // The box and toolbar are redrawn and the voice prepared before the warning, which may change
  // the selection and redraws again.
  const bool warn = m_voices.restoreSavedVoice(saved);
  showVoiceBox();
  showToolbarState();
  m_reading.prepareSelectedVoice();
  if (warn)
    showSapi4Warning();
}

void ReadingCommands::restoreTypeAndRead(bool storedOn) {
  // The command switches the mode, so it starts from the opposite.
  m_state.TypeAndReadOn = !storedOn;
  // Stored on: the flag is set off and the trigger clicks the button, which switches it on.
  m_ui.MainMenu_TypeAndRead_Action->trigger();
}

void ReadingCommands::ShowSpeedAndPitch() {
  // The boxes are rewritten from the sliders before the widgets are refreshed from the state.
  m_state.toolbar.refreshEdits();
  showToolbarState();
}

void ReadingCommands::afterVoiceListChange(bool warn) {
  showVoiceBox();
  showToolbarState();
  m_reading.prepareSelectedVoice();
  if (warn)
    showSapi4Warning();
}

void ReadingCommands::selectVoiceFromBox(int index) {
  // Ignores selections caused by redrawing the box and any that get through while reading keeps
  // the box busy.
  if (m_showing || m_voiceBoxBusy)
    return;
  m_state.selectedVoice = index;
  runEnginesComboBoxSelect(VoiceControls::Sender::VoiceBox);
}

void ReadingCommands::runEnginesComboBoxSelect(VoiceControls::Sender sender) {
  const bool warn = m_voices.EnginesComboBoxSelect(sender);
  showToolbarState();
  m_reading.prepareSelectedVoice();
  if (warn)
    showSapi4Warning();
}

void ReadingCommands::showSapi4Warning() {
  // Created once and reused; the dialog parent owns it.
  if (!m_sapi4Warning)
    m_sapi4Warning = new TfrmSAPI4Voice(m_window.dialogParent());
  const bool yes = m_sapi4Warning->exec() == QDialog::Accepted;
  // The answer may change the selection or the list, hence the redraw.
  m_voices.sapi4WarningAnswered(yes, m_sapi4Warning->doNotShowAgain());
  showVoiceBox();
  showToolbarState();
}

void ReadingCommands::showVoiceBox() {
  // Set while the box is refilled so selectVoiceFromBox ignores any selection the refill causes.
  m_showing = true;
  QComboBox *box = m_ui.EnginesComboBox;
  box->clear();
  for (const TVoiceListItem &e : std::as_const(m_state.VoiceCatalogue))
    box->addItem(e.Name);
  // The box shows the list in catalogue order, so the selected index is the catalogue index.
  box->setCurrentIndex(m_state.selectedVoice);
  box->setEnabled(!m_state.VoiceCatalogue.isEmpty());
  m_showing = false;
}

void ReadingCommands::showToolbarState() {
  m_showing = true;
  const VoiceToolbarState &t = m_state.toolbar;
  const struct {
    QSlider *slider;
    QLineEdit *edit;
    UpDown *arrows;
    const SliderControl &c;
    QIntValidator *validator;
    std::pair<int, int> range;
  } rows[] = {
      {m_ui.SpeedTrackbar, m_ui.SpeedEdit, m_ui.SpeedUpDown, t.speed, m_speedValidator, t.speedEditRange()},
      {m_ui.PitchTrackbar, m_ui.PitchEdit, m_ui.PitchUpDown, t.pitch, m_pitchValidator, t.pitchEditRange()}};
  const bool enabled = !m_state.VoiceCatalogue.isEmpty();
  for (const auto &r : rows) {
    // The maximum goes before the value; otherwise a position of 50 under an old maximum of 20
    // would be clamped to 20.
    r.slider->setMaximum(r.c.maximum);
    r.slider->setValue(r.c.position);
    r.edit->setText(r.c.edit);
    // The validator gets the box's current range, from editRange, so typing stays within the
    // numbers the box can show.
    r.validator->setRange(r.range.first, r.range.second);
    r.arrows->setRange(r.c.upDownMin, r.c.upDownMax);
    r.arrows->setPosition(r.c.upDownPosition);
    // With an empty catalogue every speed and pitch control is disabled.
    for (QWidget *wdg : std::initializer_list<QWidget *>{r.slider, r.edit, r.arrows})
      wdg->setEnabled(enabled);
  }
  m_showing = false;
}

void ReadingCommands::speedChanged(int position) {
  if (m_showing)
    return;
  // The slider is clamped to the state's maximum before the handler runs; the engine value it
  // returns is not used here.
  m_state.toolbar.speed.setPosition(position);
  m_state.toolbar.SpeedTrackbarChanged(m_reading.IsReading());
  // Shows the rewritten box and arrows; the slider's own echo is ignored through m_showing.
  showToolbarState();
  // A change by keyboard or a click beside the handle is complete at once.
  if (!m_ui.SpeedTrackbar->isSliderDown())
    m_reading.SpeedTrackbarStopChanged();
}

void ReadingCommands::pitchChanged(int position) {
  if (m_showing)
    return;
  m_state.toolbar.pitch.setPosition(position);
  // For voice-object voices this also rewrites the pitch markup.
  m_state.toolbar.PitchTrackbarChanged(m_reading.IsReading());
  showToolbarState();
  // As for speed: a change made without dragging is completed at once.
  if (!m_ui.PitchTrackbar->isSliderDown())
    m_reading.PitchTrackbarStopChanged();
}

void ReadingCommands::speedArrows(bool up) {
  // The arrows move the slider by one and its handler runs, then the widgets follow.
  m_state.toolbar.SpeedUpDownClick(up, m_reading.IsReading());
  showToolbarState();
  // Arrow steps apply at once through a quick restart instead of waiting for a slider release.
  m_reading.QuickRestart();
}

void ReadingCommands::pitchArrows(bool up) {
  m_state.toolbar.PitchUpDownClick(up, m_reading.IsReading());
  showToolbarState();
  m_reading.QuickRestart();
}

void ReadingCommands::numberTyped(QLineEdit *box) {
  // Only the user's typing counts: passing through the box leaves a restored value alone.
  if (!box->isModified())
    return;
  // Text that is no number leaves the state unchanged.
  if (box == m_ui.SpeedEdit)
    m_state.toolbar.SpeedEditEntered(box->text(), m_reading.IsReading());
  else
    m_state.toolbar.PitchEditEntered(box->text(), m_reading.IsReading());
  // Also puts the current value back when the text was no number.
  showToolbarState();
}

bool ReadingCommands::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_ui.TEXT && event->type() == QEvent::KeyPress) {
    // Only the characters this key adds are passed to Type and Read; a key with none, such as an
    // arrow, is not.
    const QString typed = typedCharacters(static_cast<QKeyEvent *>(event)->text());
    if (!typed.isEmpty()) {
      // The mode is read from the window on each key, so a change there applies to the next
      // keystroke.
      m_state.TypeAndReadMode = m_window.typeAndReadMode();
      m_reading.TEXTKeyPress(typed);
    }
    return false; // the key always reaches the editor
  }
  if (watched == m_ui.TEXT && event->type() == QEvent::KeyRelease &&
      static_cast<QKeyEvent *>(event)->key() == Qt::Key_Menu) {
    // TEXTKeyUp: the context-menu key opens the editor's pop-up menu at its corner.
    m_ui.TextPopupMenu->popup(m_ui.TEXT->mapToGlobal(QPoint(0, 0)));
    return false;
  }
  if (watched == m_ui.TEXT && event->type() == QEvent::ContextMenu &&
      static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard)
    return true; // the key's menu is the one opened when the key is released

  if ((watched == m_ui.SpeedEdit || watched == m_ui.PitchEdit) && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Up and Down in a number box step like the arrows and are consumed, so the text cursor does
    // not move.
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      if (watched == m_ui.SpeedEdit)
        speedArrows(key == Qt::Key_Up);
      else
        pitchArrows(key == Qt::Key_Up);
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter takes the typed number at once and is consumed; losing focus takes it as well,
      // below.
      numberTyped(static_cast<QLineEdit *>(watched));
      return true;
    }
  }
  if ((watched == m_ui.SpeedEdit || watched == m_ui.PitchEdit) && event->type() == QEvent::FocusOut)
    numberTyped(static_cast<QLineEdit *>(watched));
  if (watched == m_ui.EnginesComboBox && m_voiceBoxBusy) {
    // Read-only while speaking: the voice never changes mid-reading.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
      return true;
    default:
      break;
    }
  }
  // Every event not consumed above reaches the base class.
  return QObject::eventFilter(watched, event);
}

// ---- ReadingView

QString ReadingCommands::editorText() const {
  // The plain text, with Qt's own line breaks.
  return m_ui.TEXT->toPlainText();
}

namespace {

// The character as QTextEdit::toPlainText gives it: the document's own separators are
// line breaks and a no-break space is a space.
QChar plainCharacter(QChar c) {
  switch (c.unicode()) {
  case QChar::ParagraphSeparator:
  case QChar::LineSeparator:
  case 0xFDD0: // beginning of a frame
  case 0xFDD1: // end of a frame
    return u'\n';
  case QChar::Nbsp:
    return u' ';
  default:
    return c;
  }
}

} // namespace

// Blocks are joined by CR LF, and separators inside a block become CR LF too: a block "a", line
// separator, "b" gives "a\r\nb". The reserve counts the document's characters without the final
// paragraph end, and one extra character per block boundary for the CR of CR LF.
QString ReadingCommands::documentFormText(QStringView before, QStringView after) const {
  // Block by block, straight into the result: the plain text of a large document is
  // never made as well.
  const QTextDocument *doc = m_ui.TEXT->document();
  QString text;
  text.reserve(before.size() + doc->characterCount() - 1 + doc->blockCount() - 1 + after.size());
  text.append(before);
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    if (b != doc->begin())
      text.append(u"\r\n");
    const QString block = b.text();
    // The scan decides whether the block can be appended whole or must be converted character by
    // character.
    if (std::all_of(block.begin(), block.end(), [](QChar c) { return plainCharacter(c) == c; })) {
      text.append(block); // the usual case, copied whole
      continue;
    }
    for (const QChar c : block) {
      const QChar plain = plainCharacter(c);
      if (plain == u'\n')
        text.append(u'\r');
      text.append(plain);
    }
  }
  text.append(after);
  return text;
}

QChar ReadingCommands::editorCharacter(int position) const {
  // Positions count characters as the document holds them, one for each block end.
  return plainCharacter(m_ui.TEXT->document()->characterAt(position));
}

int ReadingCommands::editorLength() const {
  // characterCount includes the final paragraph end, so an empty document gives 1 and a length of
  // 0.
  return std::max(0, m_ui.TEXT->document()->characterCount() - 1);
}

int ReadingCommands::caretPosition() const {
  return m_ui.TEXT->textCursor().position();
}

int ReadingCommands::selectionStart() const {
  return m_ui.TEXT->textCursor().selectionStart();
}

int ReadingCommands::selectionLength() const {
  const QTextCursor c = m_ui.TEXT->textCursor();
  return c.selectionEnd() - c.selectionStart();
}

void ReadingCommands::setCaretPosition(int position) {
  QTextCursor c = m_ui.TEXT->textCursor();
  // characterCount - 1 is the last valid cursor position, after the last character.
  c.setPosition(std::clamp(position, 0, m_ui.TEXT->document()->characterCount() - 1));
  // While reading the view follows the spoken word by its own rule, not the caret.
  if (m_reading.IsReading())
    m_follower->withoutScrolling([&] { m_ui.TEXT->setTextCursor(c); });
  else
    m_ui.TEXT->setTextCursor(c);
}

void ReadingCommands::showSpokenWord(int start, int length) {
  m_highlight.show(start, length);
  // While reading the view follows the range as m_highlight holds it after show.
  if (m_reading.IsReading())
    m_follower->follow(m_highlight.start(), m_highlight.length());
}

void ReadingCommands::setEditorReadOnly(bool readOnly) {
  m_ui.TEXT->setReadOnly(readOnly);
}

void ReadingCommands::focusEditor() {
  m_ui.TEXT->setFocus(Qt::OtherFocusReason);
}

void ReadingCommands::setVoiceBoxBusy(bool busy) {
  // The busy flag is what eventFilter checks to block the box; the colour only shows it.
  m_voiceBoxBusy = busy;
  QPalette p = m_ui.EnginesComboBox->palette();
  // White when not busy, not the box's previous colour.
  const QColor background = busy ? m_busyColor : QColor(Qt::white);
  p.setColor(QPalette::Base, background);
  p.setColor(QPalette::Button, background);
  m_ui.EnginesComboBox->setPalette(p);
}

void ReadingCommands::setReadCaption(const QString &caption) {
  // The toolbar action and the menu item carry the same caption.
  m_ui.Read_Action->setText(caption);
  m_ui.Reading_Read_Menu_Item->setText(caption);
}

QString ReadingCommands::statusText() const {
  return m_ui.Status_Action->text();
}

void ReadingCommands::setStatusText(const QString &text) {
  // The status line is the text of an action.
  m_ui.Status_Action->setText(text);
}

void ReadingCommands::setProgress(int percent) {
  m_ui.ReadProgress->setValue(percent);
}

void ReadingCommands::activateSpeechControls(bool enabled) {
  // Enables or disables all six speed and pitch controls together, whatever the voice list holds.
  for (QWidget *c : std::initializer_list<QWidget *>{m_ui.SpeedTrackbar, m_ui.SpeedEdit, m_ui.SpeedUpDown,
                                                     m_ui.PitchTrackbar, m_ui.PitchEdit, m_ui.PitchUpDown})
    c->setEnabled(enabled);
}

QString ReadingCommands::clipboardText() const {
  return QGuiApplication::clipboard()->text();
}

void ReadingCommands::editorSelectionChanged() {
  // Passed on as a signal for whoever handles the editor's selection.
  Q_EMIT editorSelectionChangeRequested();
}

void ReadingCommands::closeAfterReading(bool spoken) {
  // The window finishes closing; spoken tells it whether reading took place.
  m_window.FinishCloseAfterReading(spoken);
}

} // namespace orlavo
