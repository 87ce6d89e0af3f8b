#include "speech/ui/ReadingCommands.h"

#include "widgets/ColorValue.h"
#include "base/ProgramOptions.h"
#include "app/ui/MainWindowHooks.h"
#include "widgets/UpDown.h"
#include "app/ui/uMain.h"
#include "platform/SpVoice.h"
#include "speech/EngineCheck.h"
#include "speech/ui/uSAPI4Voice.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>

namespace orlavo {

namespace {

std::unique_ptr<SpVoice> realVoice(QObject *parent) {
  return createSpVoice(parent);
}

ReadingCommands::VoiceFactory &voiceFactory() {
  static ReadingCommands::VoiceFactory factory = &realVoice;
  return factory;
}

// Characters of a key press that Type and Read takes: printable ones, Backspace and
// Enter. Control characters of shortcut keys (Ctrl+C...) are no typing.
QString typedCharacters(const QString &text) {
  QString typed;
  for (const QChar ch : text) {
    const bool printable = ch.unicode() >= 0x20 && ch.unicode() != 0x7f;
    if (printable || ch == u'\b' || ch == u'\r' || ch == u'\t')
      typed.append(ch);
  }
  return typed;
}

} // namespace

void ReadingCommands::setVoiceFactory(VoiceFactory factory) {
  voiceFactory() = factory ? std::move(factory) : VoiceFactory(&realVoice);
}

ReadingCommands::ReadingCommands(TNotepad &window)
    : m_w(window), m_reading(*this, m_state), m_voices(m_state, m_reading), m_highlight(window.TEXT) {
  m_reading.setProgramFolder(window.folders().programFolder);
  m_reading.setMessages([this](int number) {
    const QString text = m_w.MessageText(number);
    return text.isEmpty() ? speechMessageDefault(number) : text;
  });
  connectCommands();
  connectWindowHooks();
  connectVoiceToolbar();
  m_w.MainMenu_TypeAndRead_Action->setChecked(m_state.TypeAndReadOn);
  m_w.TypeAndRead_Button->setCheckable(true);
  m_w.TypeAndRead_Button->setChecked(m_state.TypeAndReadOn);
  setStatusText(m_reading.message(kMsgEditor) + m_reading.TypeAndReadStatus());
}

ReadingCommands::~ReadingCommands() {
  // The window outlives this object: it must not call in any more.
  MainWindowHooks &h = m_w.Hooks;
  h.isReading = {};
  h.stopReading = {};
  h.readFromBeginning = {};
  h.releaseSpeech = {};
  h.restoreVoice = {};
  h.saveVoice = {};
  h.restoreTypeAndRead = {};
  h.typeAndReadOn = {};
  // The controller goes before the voice it listens to.
  m_reading.setVoice(nullptr);
}

void ReadingCommands::connectWindowHooks() {
  MainWindowHooks &h = m_w.Hooks;
  h.isReading = [this] { return m_reading.IsReading(); };
  h.stopReading = [this] { m_reading.StopReading_ButtonClick(); };
  h.readFromBeginning = [this] {
    m_reading.CloseAfterReading = m_w.CloseAfterReading;
    m_w.ReadFromTheBeginning_Button->click();
  };
  h.releaseSpeech = [this] {
    m_reading.setVoice(nullptr);
    m_voices.setVoice(nullptr);
    m_voice.reset();
  };
  h.restoreVoice = [this](ProgramOptions &o) {
    m_state.SAPI4SelConf = o.sapi4SelConf;
    restoreVoice(SavedVoice{o.sapi, o.engine, o.speed, o.pitch});
  };
  h.saveVoice = [this](ProgramOptions &o) {
    if (const auto saved = savedVoice()) {
      o.sapi = saved->sapi;
      o.engine = saved->engine;
      o.speed = saved->speed;
      o.pitch = saved->pitch;
    }
    o.sapi4SelConf = m_state.SAPI4SelConf;
  };
  h.restoreTypeAndRead = [this](bool storedOn) { restoreTypeAndRead(storedOn); };
  h.typeAndReadOn = [this] { return m_state.TypeAndReadOn; };
}

void ReadingCommands::connectCommands() {
  TNotepad &w = m_w;
  connect(w.Read_Action, &QAction::triggered, this, [this] { m_reading.Read_ActionExecute(); });
  connect(w.StartReading_Button, &QToolButton::clicked, this,
          [this] { m_reading.StartReading_ButtonClick(); });
  connect(w.StopReading_Button, &QToolButton::clicked, this, [this] { m_reading.StopReading_ButtonClick(); });
  connect(w.ReadBegin_Action, &QAction::triggered, w.ReadFromTheBeginning_Button, &QToolButton::click);
  connect(w.ReadFromTheBeginning_Button, &QToolButton::clicked, this,
          [this] { m_reading.ReadFromTheBeginning_ButtonClick(); });
  connect(w.ReadCliboard_Action, &QAction::triggered, w.ReadClipboard_Button, &QToolButton::click);
  connect(w.ReadClipboard_Button, &QToolButton::clicked, this,
          [this] { m_reading.ReadClipboard_ButtonClick(); });
  connect(w.ReadTip_Button, &QPushButton::clicked, this,
          [this] { m_reading.ReadTip_ButtonClick(m_w.TipText->toPlainText()); });
  connect(w.MainMenu_TypeAndRead_Action, &QAction::triggered, w.TypeAndRead_Button, &QToolButton::click);
  connect(w.TypeAndRead_Button, &QToolButton::clicked, this, [this] {
    const bool on = m_reading.TypeAndRead_ButtonClick();
    m_w.MainMenu_TypeAndRead_Action->setChecked(on);
    m_w.TypeAndRead_Button->setChecked(on);
  });
  for (QAction *a : {w.Read_Action, w.ReadBegin_Action, w.ReadCliboard_Action, w.MainMenu_TypeAndRead_Action})
    a->setEnabled(true);
  for (QWidget *b : std::initializer_list<QWidget *>{w.StartReading_Button, w.StopReading_Button,
                                                     w.ReadFromTheBeginning_Button, w.ReadClipboard_Button,
                                                     w.TypeAndRead_Button, w.ReadTip_Button})
    b->setEnabled(true);
  w.TEXT->installEventFilter(this);
}

void ReadingCommands::connectVoiceToolbar() {
  TNotepad &w = m_w;
  connect(w.EnginesComboBox, &QComboBox::activated, this, &ReadingCommands::selectVoiceFromBox);
  w.EnginesComboBox->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(w.EnginesComboBox, &QWidget::customContextMenuRequested, this,
          [this](const QPoint &at) { m_w.VoicesListMenu->popup(m_w.EnginesComboBox->mapToGlobal(at)); });
  w.EnginesComboBox->installEventFilter(this);

  connect(w.VoicesListMenu_RefreshList_Action, &QAction::triggered, this,
          [this] { afterVoiceListChange(m_voices.UpdateVoicesList(true)); });
  const std::pair<QAction *, int> filters[] = {{w.VoicesListMenu_AllVoices_Action, kFilterAll},
                                               {w.VoicesListMenu_SAPI5Only_Action, kFilterSapi5Only},
                                               {w.VoicesListMenu_SAPI4Only_Action, kFilterSapi4Only}};
  for (const auto &[action, filter] : filters)
    connect(action, &QAction::triggered, this,
            [this, f = filter] { afterVoiceListChange(m_voices.setFilter(f)); });
  const std::pair<QAction *, int> orders[] = {{w.VoicesListMenu_Alphabet_Action, kOrderAlphabetical},
                                              {w.VoicesListMenu_SAPI4First_Action, kOrderSapi4First},
                                              {w.VoicesListMenu_SAPI5First_Action, kOrderSapi5First}};
  for (const auto &[action, order] : orders)
    connect(action, &QAction::triggered, this,
            [this, o = order] { afterVoiceListChange(m_voices.setOrder(o)); });
  for (QAction *a : w.VoicesListMenu->actions())
    a->setEnabled(true);
  for (QMenu *m : {w.VoicesListMenu_ShowInList_Menu_Item, w.VoicesListMenu_ListSorting_Menu_Item})
    for (QAction *a : m->actions())
      a->setEnabled(true);

  connect(w.SpeedTrackbar, &QSlider::valueChanged, this, &ReadingCommands::speedChanged);
  connect(w.PitchTrackbar, &QSlider::valueChanged, this, &ReadingCommands::pitchChanged);
  connect(w.SpeedTrackbar, &QSlider::sliderReleased, this, [this] { m_reading.SpeedTrackbarStopChanged(); });
  connect(w.PitchTrackbar, &QSlider::sliderReleased, this, [this] { m_reading.PitchTrackbarStopChanged(); });
  connect(w.SpeedUpDown, &UpDown::clicked, this,
          [this](UpDown::Button b) { speedArrows(b == UpDown::Button::Up); });
  connect(w.PitchUpDown, &UpDown::clicked, this,
          [this](UpDown::Button b) { pitchArrows(b == UpDown::Button::Up); });
  w.SpeedEdit->installEventFilter(this);
  w.PitchEdit->installEventFilter(this);
}

void ReadingCommands::ProbeSpeechEngines() {
  m_voice = voiceFactory()(nullptr);
  m_state.Sapi5Available = probeSapi5(m_voice.get());
  if (!m_state.Sapi5Available) {
    m_voice.reset();
    m_state.VoiceFilter = kFilterSapi4Only;
  }
  m_w.Sapi5Available = m_state.Sapi5Available;
  m_reading.setVoice(m_voice.get());
  m_voices.setVoice(m_voice.get());
  if (m_voice)
    connect(m_voice.get(), &SpVoice::Problem, this,
            [this](const QString &message) { m_w.SetStatusText(message); });
}

bool ReadingCommands::CheckForEnginesInstalled() {
  EngineCensus census;
  // Generation-4 voices come with their own component; until then their list cannot be read.
  census.sapi4Failed = true;
  if (m_voice)
    census.sapi5Count = static_cast<int>(m_voice->GetVoices().size());
  if (enginesInstalled(census))
    return true;
  QMessageBox box(QMessageBox::Critical, noEnginesCaption(), noEnginesMessage(), QMessageBox::Ok, &m_w);
  box.exec();
  m_w.OpenWebLink(QStringLiteral("VoicesPage"), true);
  return false;
}

void ReadingCommands::UpdateVoicesList(bool restoreSelection) {
  afterVoiceListChange(m_voices.UpdateVoicesList(restoreSelection));
}

void ReadingCommands::restoreVoice(const SavedVoice &saved) {
  const bool warn = m_voices.restoreSavedVoice(saved);
  showVoiceBox();
  showToolbarState();
  if (warn)
    showSapi4Warning();
}

void ReadingCommands::restoreTypeAndRead(bool storedOn) {
  // The command switches the mode, so it starts from the opposite.
  m_state.TypeAndReadOn = !storedOn;
  m_w.MainMenu_TypeAndRead_Action->trigger();
}

void ReadingCommands::ShowSpeedAndPitch() {
  m_state.toolbar.refreshEdits();
  showToolbarState();
}

void ReadingCommands::afterVoiceListChange(bool warn) {
  showVoiceBox();
  showToolbarState();
  if (warn)
    showSapi4Warning();
}

void ReadingCommands::selectVoiceFromBox(int index) {
  if (m_showing || m_voiceBoxBusy)
    return;
  m_state.selectedVoice = index;
  runEnginesComboBoxSelect(VoiceControls::Sender::VoiceBox);
}

void ReadingCommands::runEnginesComboBoxSelect(VoiceControls::Sender sender) {
  const bool warn = m_voices.EnginesComboBoxSelect(sender);
  showToolbarState();
  if (warn)
    showSapi4Warning();
}

void ReadingCommands::showSapi4Warning() {
  if (!m_sapi4Warning)
    m_sapi4Warning = new TfrmSAPI4Voice(&m_w);
  const bool yes = m_sapi4Warning->exec() == QDialog::Accepted;
  m_voices.sapi4WarningAnswered(yes, m_sapi4Warning->doNotShowAgain());
  showVoiceBox();
  showToolbarState();
}

void ReadingCommands::showVoiceBox() {
  m_showing = true;
  QComboBox *box = m_w.EnginesComboBox;
  box->clear();
  for (const TVoiceListItem &e : std::as_const(m_state.VoiceCatalogue))
    box->addItem(e.Name);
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
  } rows[] = {{m_w.SpeedTrackbar, m_w.SpeedEdit, m_w.SpeedUpDown, t.speed},
              {m_w.PitchTrackbar, m_w.PitchEdit, m_w.PitchUpDown, t.pitch}};
  const bool enabled = !m_state.VoiceCatalogue.isEmpty();
  for (const auto &r : rows) {
    r.slider->setMaximum(r.c.maximum);
    r.slider->setValue(r.c.position);
    r.edit->setText(r.c.edit);
    r.arrows->setRange(r.c.upDownMin, r.c.upDownMax);
    r.arrows->setPosition(r.c.upDownPosition);
    for (QWidget *wdg : std::initializer_list<QWidget *>{r.slider, r.edit, r.arrows})
      wdg->setEnabled(enabled);
  }
  m_showing = false;
}

void ReadingCommands::speedChanged(int position) {
  if (m_showing)
    return;
  m_state.toolbar.speed.setPosition(position);
  m_state.toolbar.SpeedTrackbarChanged(m_reading.IsReading());
  showToolbarState();
  // A change by keyboard or a click beside the handle is complete at once.
  if (!m_w.SpeedTrackbar->isSliderDown())
    m_reading.SpeedTrackbarStopChanged();
}

void ReadingCommands::pitchChanged(int position) {
  if (m_showing)
    return;
  m_state.toolbar.pitch.setPosition(position);
  m_state.toolbar.PitchTrackbarChanged(m_reading.IsReading());
  showToolbarState();
  if (!m_w.PitchTrackbar->isSliderDown())
    m_reading.PitchTrackbarStopChanged();
}

void ReadingCommands::speedArrows(bool up) {
  m_state.toolbar.SpeedUpDownClick(up, m_reading.IsReading());
  showToolbarState();
}

void ReadingCommands::pitchArrows(bool up) {
  m_state.toolbar.PitchUpDownClick(up, m_reading.IsReading());
  showToolbarState();
}

bool ReadingCommands::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_w.TEXT && event->type() == QEvent::KeyPress) {
    const QString typed = typedCharacters(static_cast<QKeyEvent *>(event)->text());
    if (!typed.isEmpty()) {
      m_state.TypeAndReadMode = m_w.Options.typeAndReadMode; // the preferences may change it any time
      m_reading.TEXTKeyPress(typed);
    }
    return false; // the key always reaches the editor
  }
  if (watched == m_w.TEXT && event->type() == QEvent::KeyRelease &&
      static_cast<QKeyEvent *>(event)->key() == Qt::Key_Menu) {
    // TEXTKeyUp: the context-menu key opens the editor's pop-up menu at its corner.
    m_w.TextPopupMenu->popup(m_w.TEXT->mapToGlobal(QPoint(0, 0)));
    return false;
  }
  if (watched == m_w.TEXT && event->type() == QEvent::ContextMenu &&
      static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard)
    return true; // the key's menu is the one opened when the key is released

  if ((watched == m_w.SpeedEdit || watched == m_w.PitchEdit) && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      if (watched == m_w.SpeedEdit)
        speedArrows(key == Qt::Key_Up);
      else
        pitchArrows(key == Qt::Key_Up);
      return true;
    }
  }
  if (watched == m_w.EnginesComboBox && m_voiceBoxBusy) {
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
  return QObject::eventFilter(watched, event);
}

// ---- ReadingView

QString ReadingCommands::editorText() const {
  return m_w.TEXT->toPlainText();
}

int ReadingCommands::caretPosition() const {
  return m_w.TEXT->textCursor().position();
}

int ReadingCommands::selectionStart() const {
  return m_w.TEXT->textCursor().selectionStart();
}

int ReadingCommands::selectionLength() const {
  const QTextCursor c = m_w.TEXT->textCursor();
  return c.selectionEnd() - c.selectionStart();
}

void ReadingCommands::setCaretPosition(int position) {
  QTextCursor c = m_w.TEXT->textCursor();
  c.setPosition(std::clamp(position, 0, m_w.TEXT->document()->characterCount() - 1));
  m_w.TEXT->setTextCursor(c);
}

void ReadingCommands::showSpokenWord(int start, int length) {
  m_highlight.show(start, length);
}

void ReadingCommands::setEditorReadOnly(bool readOnly) {
  m_w.TEXT->setReadOnly(readOnly);
}

void ReadingCommands::focusEditor() {
  m_w.TEXT->setFocus(Qt::OtherFocusReason);
}

void ReadingCommands::setVoiceBoxBusy(bool busy) {
  m_voiceBoxBusy = busy;
  QPalette p = m_w.EnginesComboBox->palette();
  const QColor background = busy ? m_busyColor : QColor(Qt::white);
  p.setColor(QPalette::Base, background);
  p.setColor(QPalette::Button, background);
  m_w.EnginesComboBox->setPalette(p);
}

void ReadingCommands::setReadCaption(const QString &caption) {
  m_w.Read_Action->setText(caption);
  m_w.Reading_Read_Menu_Item->setText(caption);
}

QString ReadingCommands::statusText() const {
  return m_w.Status_Action->text();
}

void ReadingCommands::setStatusText(const QString &text) {
  m_w.Status_Action->setText(text);
}

void ReadingCommands::setProgress(int percent) {
  m_w.ReadProgress->setValue(percent);
}

void ReadingCommands::activateSpeechControls(bool enabled) {
  for (QWidget *c : std::initializer_list<QWidget *>{m_w.SpeedTrackbar, m_w.SpeedEdit, m_w.SpeedUpDown,
                                                     m_w.PitchTrackbar, m_w.PitchEdit, m_w.PitchUpDown})
    c->setEnabled(enabled);
}

QString ReadingCommands::clipboardText() const {
  return QGuiApplication::clipboard()->text();
}

void ReadingCommands::editorSelectionChanged() {
  Q_EMIT editorSelectionChangeRequested();
}

void ReadingCommands::closeAfterReading(bool spoken) {
  m_w.FinishCloseAfterReading(spoken);
}

} // namespace orlavo
