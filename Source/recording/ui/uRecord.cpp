/*
 * A modal dialog with four stacked pages: record settings, WAV, MP3 and WMA, in that order, so a
 * format's page index is the format's number plus one. It loads the stored options on show and
 * saves them on cancel and close. To record, Record_Btn_Click takes the chosen text, makes an
 * engine from the main window's current voice, fills a RecordJob and runs a SpeechRecorder inside
 * the click, with events pumped. finishRecording then reports the outcome. In command-line mode,
 * presetCommandLineRecording sets the choices, the show queues the start, and endPreset closes the
 * dialog and reports through the callback.
 */
#include "recording/ui/uRecord.h"

#include "base/IniFiles32.h"
#include "base/MessageDialogApi.h"
#include "base/ProfileIni.h"
#include "localisation/TextNumbers.h"
#include "platform/SpVoice.h"
#include "recording/RecordingEngine.h"
#include "recording/ui/RecordWindowApi.h"
#include "shell/HelpTopics.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyle>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

namespace orlavo {

namespace {

// Passed to readHelp: this one by the "?" button and on the first show, the next by Shift and the
// right button.
constexpr int kRecordHelpText = 6;
constexpr int kRecordMoreHelpText = 7;

QLabel *heading(const QString &text, QWidget *parent) {
  auto *l = new QLabel(text, parent);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

// A flat button that reads as a web link: underlined, in the link colour.
void makeLink(QPushButton *b) {
  b->setFlat(true);
  b->setCursor(Qt::PointingHandCursor);
  QFont f = b->font();
  f.setUnderline(true);
  b->setFont(f);
  QPalette p = b->palette();
  p.setColor(QPalette::ButtonText, p.color(QPalette::Link));
  b->setPalette(p);
}

// Removes each "&" not followed by another, so "Clip&board" becomes "Clipboard" and "&&" becomes
// "&".
QString stripAmpersand(QString text) {
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return text;
}

// findText gives -1 for a missing text, which leaves the box with nothing selected.
void selectText(QComboBox *box, const QString &text) {
  box->setCurrentIndex(box->findText(text));
}

} // namespace

TfrmRecord::TfrmRecord(RecordWindowApi &window, QWidget *parent) : QDialog(parent), m_window(window) {
  setObjectName(QStringLiteral("frmRecord"));
  setWindowTitle(QStringLiteral("Record speech into audio file..."));
  setModal(true);
  RecordSettingsPages = new QStackedWidget(this);
  RecordSettingsPages->setObjectName(QStringLiteral("RecordSettingsPages"));
  // The pages must be added in this order, since page indices stand for formats.
  buildPage0();
  buildPage1();
  buildPage2();
  buildPage3();
  // The root layout must exist before buildBottom, which adds to it through layout().
  auto *root = new QVBoxLayout(this);
  root->addWidget(RecordSettingsPages);
  buildBottom();
  connectControls();
  m_window.translateRecordDialog();
  nameControls();
  // The dialog keeps the size of its content until Ctrl+F12 lifts this.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TfrmRecord::~TfrmRecord() = default;

void TfrmRecord::buildPage0() {
  auto *page = new QWidget(RecordSettingsPages);
  auto *grid = new QGridLayout(page);
  Label1 = heading(QStringLiteral("Record Settings"), page);
  StaticText4 = new QLabel(QStringLiteral("Save speech to file:"), page);
  FName = new QLineEdit(page);
  FName->setMinimumWidth(360);
  SelectFile_Btn = new QToolButton(page);
  SelectFile_Btn->setText(QStringLiteral("..."));
  SpeedButton1 = new QToolButton(page);
  SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  StaticText3 = new QLabel(QStringLiteral("Audio file format:"), page);
  FormatSelector = new QComboBox(page);
  FormatSelector->addItems({QStringLiteral("WAV"), QStringLiteral("MP3"), QStringLiteral("WMA")});
  FormatSettings_Button = new QPushButton(QStringLiteral("Format settings..."), page);
  StaticText1 = new QLabel(QStringLiteral("Text to record:"), page);
  Record_All_Text = new QRadioButton(QStringLiteral("&All typed/opened text"), page);
  Record_Selected_Text = new QRadioButton(QStringLiteral("&Selected text (if selected)"), page);
  Record_From_Cursor_Text = new QRadioButton(QStringLiteral("Text from the &cursor to the end"), page);
  Record_Clipboard_Text = new QRadioButton(QStringLiteral("Clip&board contents"), page);
  m_textChoice = new QButtonGroup(this);
  m_textChoice->addButton(Record_All_Text, int(RecordSource::AllText));
  m_textChoice->addButton(Record_Selected_Text, int(RecordSource::Selection));
  m_textChoice->addButton(Record_From_Cursor_Text, int(RecordSource::FromCaret));
  m_textChoice->addButton(Record_Clipboard_Text, int(RecordSource::Clipboard));
  StaticText5 = new QLabel(QStringLiteral("Recording speed (SAPI4 only)"), page);
  auto *speedBox = new QWidget(page);
  auto *speedLayout = new QVBoxLayout(speedBox);
  speedLayout->setContentsMargins(0, 0, 0, 0);
  Speed_Low = new QRadioButton(QStringLiteral("&Low speed (for slow computers)"), speedBox);
  Speed_High = new QRadioButton(QStringLiteral("&High speed (for fast computers)"), speedBox);
  speedLayout->addWidget(Speed_Low);
  speedLayout->addWidget(Speed_High);
  Speed_High->setChecked(true);

  grid->addWidget(Label1, 0, 0, 1, 4);
  grid->addWidget(StaticText4, 1, 0, 1, 4);
  grid->addWidget(FName, 2, 0, 1, 2);
  grid->addWidget(SelectFile_Btn, 2, 2);
  grid->addWidget(SpeedButton1, 2, 3);
  grid->addWidget(StaticText3, 3, 0, 1, 4);
  grid->addWidget(FormatSelector, 4, 0);
  grid->addWidget(FormatSettings_Button, 4, 1, 1, 3, Qt::AlignLeft);
  grid->addWidget(StaticText1, 5, 0, 1, 4);
  grid->addWidget(Record_All_Text, 6, 0, 1, 4);
  grid->addWidget(Record_Selected_Text, 7, 0, 1, 4);
  grid->addWidget(Record_From_Cursor_Text, 8, 0, 1, 4);
  grid->addWidget(Record_Clipboard_Text, 9, 0, 1, 4);
  grid->addWidget(StaticText5, 10, 0, 1, 4);
  grid->addWidget(speedBox, 11, 0, 1, 4);
  grid->setRowStretch(12, 1);
  RecordSettingsPages->addWidget(page);
}

void TfrmRecord::buildPage1() {
  auto *page = new QWidget(RecordSettingsPages);
  auto *v = new QVBoxLayout(page);
  Label6 = heading(QStringLiteral("WAV Settings"), page);
  Label2 = new QLabel(QStringLiteral("Sample rate, bits and channels:"), page);
  FormatsList = new QListWidget(page);
  for (int i = 0; i < kWavFormatCount; ++i)
    FormatsList->addItem(wavFormatText(i, QStringLiteral("kHz"), QStringLiteral("Bit"),
                                       QStringLiteral("Mono"), QStringLiteral("Stereo")));
  BackButton1 = new QPushButton(QStringLiteral("Return to record settings"), page);
  v->addWidget(Label6);
  v->addWidget(Label2);
  v->addWidget(FormatsList, 1);
  v->addWidget(BackButton1, 0, Qt::AlignLeft);
  RecordSettingsPages->addWidget(page);
}

void TfrmRecord::buildPage2() {
  auto *page = new QWidget(RecordSettingsPages);
  auto *grid = new QGridLayout(page);
  Label4 = heading(QStringLiteral("MP3 Settings"), page);
  Label3 = new QLabel(QStringLiteral("Bitrate (kbps):"), page);
  Bitrate = new QComboBox(page);
  Bitrate->addItems(recordBitrates());
  Label5 = new QLabel(QStringLiteral("Sample rate (kHz):"), page);
  Frequency = new QComboBox(page);
  Frequency->addItems(mp3Frequencies());
  Label7 = new QLabel(QStringLiteral("Channels:"), page);
  auto *channels = new QWidget(page);
  auto *ch = new QHBoxLayout(channels);
  ch->setContentsMargins(0, 0, 0, 0);
  MP3Channels_Mono = new QRadioButton(QStringLiteral("&Mono"), channels);
  MP3Channels_Stereo = new QRadioButton(QStringLiteral("S&tereo"), channels);
  ch->addWidget(MP3Channels_Mono);
  ch->addWidget(MP3Channels_Stereo);
  ch->addStretch(1);
  ID3CheckBox = new QCheckBox(QStringLiteral("Include ID3 information to file"), page);
  Link_MP3 = new QPushButton(QStringLiteral("Powered by Lame MP3 Converter"), page);
  makeLink(Link_MP3);
  BackButton2 = new QPushButton(QStringLiteral("Return to record settings"), page);
  grid->addWidget(Label4, 0, 0, 1, 2);
  grid->addWidget(Label3, 1, 0);
  grid->addWidget(Bitrate, 1, 1);
  grid->addWidget(Label5, 2, 0);
  grid->addWidget(Frequency, 2, 1);
  grid->addWidget(Label7, 3, 0);
  grid->addWidget(channels, 3, 1);
  grid->addWidget(ID3CheckBox, 4, 0, 1, 2);
  grid->addWidget(Link_MP3, 5, 0, 1, 2, Qt::AlignLeft);
  grid->setRowStretch(6, 1);
  grid->addWidget(BackButton2, 7, 0, 1, 2, Qt::AlignLeft);
  RecordSettingsPages->addWidget(page);
}

void TfrmRecord::buildPage3() {
  auto *page = new QWidget(RecordSettingsPages);
  auto *grid = new QGridLayout(page);
  TntLabel1 = heading(QStringLiteral("WMA Settings"), page);
  TntLabel2 = new QLabel(QStringLiteral("Codec:"), page);
  WMACodecSelect = new QComboBox(page);
  WMACodecSelect->hide();
  CodecsLoading_Label = new QLabel(QStringLiteral("Retrieving codecs list... Please wait..."), page);
  TntLabel3 = new QLabel(QStringLiteral("Bitrate (kbps):"), page);
  WMABitrateSelect = new QComboBox(page);
  WMABitrateSelect->addItems(recordBitrates());
  TntLabel4 = new QLabel(QStringLiteral("Only the codecs installed on this computer are listed."), page);
  TntLabel4->setWordWrap(true);
  Link_WMA = new QPushButton(QStringLiteral("WMA converter web page"), page);
  makeLink(Link_WMA);
  BackButton3 = new QPushButton(QStringLiteral("Return to record settings"), page);
  grid->addWidget(TntLabel1, 0, 0, 1, 2);
  grid->addWidget(TntLabel2, 1, 0);
  grid->addWidget(WMACodecSelect, 1, 1);
  grid->addWidget(CodecsLoading_Label, 1, 1);
  grid->addWidget(TntLabel3, 2, 0);
  grid->addWidget(WMABitrateSelect, 2, 1);
  grid->addWidget(TntLabel4, 3, 0, 1, 2);
  grid->addWidget(Link_WMA, 4, 0, 1, 2, Qt::AlignLeft);
  grid->setRowStretch(5, 1);
  grid->addWidget(BackButton3, 6, 0, 1, 2, Qt::AlignLeft);
  RecordSettingsPages->addWidget(page);
}

void TfrmRecord::buildBottom() {
  StaticText2 = new QLabel(QStringLiteral("Progress:"), this);
  RecordProgress = new QProgressBar(this);
  RecordProgress->setRange(0, 100);
  RecordProgress->setFormat(QStringLiteral("%p %"));
  VoiceHelpBtn = new QPushButton(QStringLiteral("?"), this);
  VoiceHelpBtn->setFixedWidth(28);
  VoiceHelpBtn->setToolTip(QStringLiteral("Click to hear voice help."));
  Record_Btn = new QPushButton(QStringLiteral("&Start recording"), this);
  Cancel_Btn = new QPushButton(QStringLiteral("&Cancel"), this);
  Help_Btn = new QPushButton(QStringLiteral("&Help"), this);
  for (QPushButton *b : {VoiceHelpBtn, Record_Btn, Cancel_Btn, Help_Btn})
    b->setAutoDefault(false);
  DebugMemo = new QPlainTextEdit(this);
  DebugMemo->setReadOnly(true);
  DebugMemo->hide();
  auto *progress = new QHBoxLayout;
  progress->addWidget(StaticText2);
  progress->addWidget(RecordProgress, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(VoiceHelpBtn);
  buttons->addStretch(1);
  buttons->addWidget(Record_Btn);
  buttons->addWidget(Cancel_Btn);
  buttons->addWidget(Help_Btn);
  // The constructor installed a QVBoxLayout on the dialog before calling this, so the cast holds.
  auto *root = static_cast<QVBoxLayout *>(layout());
  root->addLayout(progress);
  root->addLayout(buttons);
  root->addWidget(DebugMemo);
}

void TfrmRecord::connectControls() {
  connect(Record_Btn, &QPushButton::clicked, this, &TfrmRecord::Record_Btn_Click);
  connect(Cancel_Btn, &QPushButton::clicked, this, &TfrmRecord::Cancel_Btn_Click);
  connect(Help_Btn, &QPushButton::clicked, this, &TfrmRecord::Help_Btn_Click);
  connect(VoiceHelpBtn, &QPushButton::clicked, this, &TfrmRecord::VoiceHelpBtnClick);
  // activated fires only on a user's choice. Code that calls setCurrentIndex must call
  // FormatSelectorChange itself, as FormShow and SelectFile_BtnClick do.
  connect(FormatSelector, &QComboBox::activated, this, &TfrmRecord::FormatSelectorChange);
  connect(FName, &QLineEdit::editingFinished, this, &TfrmRecord::FNameExit);
  connect(SelectFile_Btn, &QToolButton::clicked, this, &TfrmRecord::SelectFile_BtnClick);
  connect(SpeedButton1, &QToolButton::clicked, this, &TfrmRecord::SpeedButton1Click);
  connect(FormatSettings_Button, &QPushButton::clicked, this, &TfrmRecord::FormatSettings_ButtonClick);
  // All three pages return to page 0 through the same slot.
  for (QPushButton *b : {BackButton1, BackButton2, BackButton3})
    connect(b, &QPushButton::clicked, this, &TfrmRecord::BackButton2Click);
  connect(RecordSettingsPages, &QStackedWidget::currentChanged, this,
          &TfrmRecord::RecordSettingsPagesPageChanged);
  connect(Link_MP3, &QPushButton::clicked, this, &TfrmRecord::Link_MP3Click);
  connect(Link_WMA, &QPushButton::clicked, this, &TfrmRecord::Link_WMAClick);
  // Lets eventFilter catch Shift with the right button on the help button.
  VoiceHelpBtn->installEventFilter(this);
}

// Object names are the member names; labels name the control they describe, and the
// controls without a caption take their name from a label or a text of their own.
void TfrmRecord::nameControls() {
  const QList<std::pair<QObject *, const char *>> names = {
      {Label1, "Label1"},
      {StaticText4, "StaticText4"},
      {FName, "FName"},
      {SelectFile_Btn, "SelectFile_Btn"},
      {SpeedButton1, "SpeedButton1"},
      {StaticText3, "StaticText3"},
      {FormatSelector, "FormatSelector"},
      {FormatSettings_Button, "FormatSettings_Button"},
      {StaticText1, "StaticText1"},
      {Record_All_Text, "Record_All_Text"},
      {Record_Selected_Text, "Record_Selected_Text"},
      {Record_From_Cursor_Text, "Record_From_Cursor_Text"},
      {Record_Clipboard_Text, "Record_Clipboard_Text"},
      {StaticText5, "StaticText5"},
      {Speed_Low, "Speed_Low"},
      {Speed_High, "Speed_High"},
      {Label6, "Label6"},
      {Label2, "Label2"},
      {FormatsList, "FormatsList"},
      {BackButton1, "BackButton1"},
      {Label4, "Label4"},
      {Label3, "Label3"},
      {Bitrate, "Bitrate"},
      {Label5, "Label5"},
      {Frequency, "Frequency"},
      {Label7, "Label7"},
      {MP3Channels_Mono, "MP3Channels_Mono"},
      {MP3Channels_Stereo, "MP3Channels_Stereo"},
      {ID3CheckBox, "ID3CheckBox"},
      {Link_MP3, "Link_MP3"},
      {BackButton2, "BackButton2"},
      {TntLabel1, "TntLabel1"},
      {TntLabel2, "TntLabel2"},
      {WMACodecSelect, "WMACodecSelect"},
      {CodecsLoading_Label, "CodecsLoading_Label"},
      {TntLabel3, "TntLabel3"},
      {WMABitrateSelect, "WMABitrateSelect"},
      {TntLabel4, "TntLabel4"},
      {Link_WMA, "Link_WMA"},
      {BackButton3, "BackButton3"},
      {StaticText2, "StaticText2"},
      {RecordProgress, "RecordProgress"},
      {VoiceHelpBtn, "VoiceHelpBtn"},
      {Record_Btn, "Record_Btn"},
      {Cancel_Btn, "Cancel_Btn"},
      {Help_Btn, "Help_Btn"},
      {DebugMemo, "DebugMemo"},
  };
  for (const auto &[object, name] : names)
    object->setObjectName(QString::fromLatin1(name));
  // Buddies let each label's mnemonic move focus to its control.
  StaticText4->setBuddy(FName);
  StaticText3->setBuddy(FormatSelector);
  Label2->setBuddy(FormatsList);
  Label3->setBuddy(Bitrate);
  Label5->setBuddy(Frequency);
  TntLabel2->setBuddy(WMACodecSelect);
  TntLabel3->setBuddy(WMABitrateSelect);
  StaticText2->setBuddy(RecordProgress);
}

QString TfrmRecord::lng(int n, const char *fallback) const {
  const QString t = m_window.Lng(n);
  return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}

void TfrmRecord::rebuildFormatTexts() {
  // The current row is kept and set again around the text change.
  const int selected = FormatsList->currentRow();
  const QString kHz = lng(kLngKiloHertz, "kHz");
  const QString bit = lng(kLngBits, "Bit");
  const QString mono = lng(kLngMono, "Mono");
  const QString stereo = lng(kLngStereo, "Stereo");
  for (int i = 0; i < kWavFormatCount; ++i)
    FormatsList->item(i)->setText(wavFormatText(i, kHz, bit, mono, stereo));
  FormatsList->setCurrentRow(selected);
  // The names follow the language: the captions were just translated.
  auto fromLabel = [](QWidget *control, const QLabel *label) {
    // "Sample rate (kHz):" gives "Sample rate (kHz)". Every colon and each single "&" is removed.
    control->setAccessibleName(stripAmpersand(label->text()).remove(u':').trimmed());
  };
  fromLabel(FName, StaticText4);
  fromLabel(FormatSelector, StaticText3);
  fromLabel(FormatsList, Label2);
  fromLabel(Bitrate, Label3);
  fromLabel(Frequency, Label5);
  fromLabel(WMACodecSelect, TntLabel2);
  fromLabel(WMABitrateSelect, TntLabel3);
  fromLabel(RecordProgress, StaticText2);
  SelectFile_Btn->setAccessibleName(lng(kLngSelectFileHint, "Choose the sound file"));
  SelectFile_Btn->setToolTip(SelectFile_Btn->accessibleName());
  SpeedButton1->setAccessibleName(lng(kLngOpenFolderHint, "Open the folder of the sound file"));
  SpeedButton1->setToolTip(SpeedButton1->accessibleName());
  // The tooltip may have just been translated, so the name is copied from it on each show.
  VoiceHelpBtn->setAccessibleName(VoiceHelpBtn->toolTip());
}

RecordFormat TfrmRecord::format() const {
  return recordFormatFromIndex(FormatSelector->currentIndex());
}

void TfrmRecord::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  FormShow();
}

// Runs on every show. It translates the dialog, gives the spoken help once, loads the stored
// options unless a command line preset them, proposes a file name, and refreshes the controls that
// depend on the current voice.
void TfrmRecord::FormShow() {
  m_window.translateRecordDialog();
  rebuildFormatTexts();
  // The spoken help plays once; an options file that cannot be read gives none, as it
  // could not record that it was given.
  TIniFile32 flags(m_window.optionsFile());
  if (flags.loadStatus() &&
      flags.ReadInteger(QStringLiteral("Voice_Help"), QStringLiteral("Record"), 1) == 1) {
    VoiceHelpBtnClick();
    logIgnoredSettingsFailure(flags.WriteInteger(QStringLiteral("Voice_Help"), QStringLiteral("Record"), 0));
  }
  if (!m_preset) {
    // Reset first, so a stored format out of range leaves no format selected rather than the last
    // one.
    FormatSelector->setCurrentIndex(0);
    applyOptions(RecordOptions::read(TProfileIni(m_window.optionsFile())));
    FormatSelectorChange();
    // The name is proposed again on each show, replacing what was typed before.
    const QString lastPath = RecordOptions::read(TProfileIni(m_window.optionsFile())).LastSavePath;
    FName->setText(QDir::toNativeSeparators(
        proposedRecordFile(lastPath, m_window.docFileName(), lng(kLngUntitled, "Untitled"), format())));
  }
  // A selection in the document overrides the stored text choice.
  if (m_window.hasSelection())
    Record_Selected_Text->setChecked(true);
  if (!m_textChoice->checkedButton())
    Record_All_Text->setChecked(true);
  // setRunning(false) restores the button state saved when the recording started, so the next line
  // sets it again for the current voice.
  setRunning(recording());
  if (!recording()) // the voice may have changed since the dialog was last shown
    FormatSettings_Button->setEnabled(formatSettingsAvailable());
  // The speed choice applies only to a generation-4 mode.
  const bool sapi4 = !m_window.currentVoice().voiceObject;
  Speed_Low->setEnabled(sapi4);
  Speed_High->setEnabled(sapi4);
  RecordProgress->setValue(0);
  RecordProgress->setFormat(QStringLiteral("%p %"));
  m_window.SetBusyCursor(false);
  if (m_startWhenShown) {
    // Started from the dialog's own loop, so that the recording's waiting never runs
    // below the loop that shows the dialog.
    m_startWhenShown = false;
    // Queued, so the click runs from the dialog's own event loop once it is showing.
    QMetaObject::invokeMethod(this, &TfrmRecord::Record_Btn_Click, Qt::QueuedConnection);
  }
}

void TfrmRecord::applyOptions(const RecordOptions &o) {
  if (QAbstractButton *b = m_textChoice->button(int(o.RecordText)))
    b->setChecked(true);
  // A stored format outside 0 ... 2 leaves the box empty; format() then reads index -1 as WAV.
  FormatSelector->setCurrentIndex(o.FileFormat >= 0 && o.FileFormat <= 2 ? o.FileFormat : -1);
  (o.RecSpeed ? Speed_High : Speed_Low)->setChecked(true);
  FormatsList->setCurrentRow(o.WAVFileFormat >= 0 && o.WAVFileFormat < kWavFormatCount ? o.WAVFileFormat
                                                                                       : -1);
  selectText(Bitrate, QString::number(o.MP3Bitrate));
  selectText(Frequency, mp3FrequencyEntry(o.MP3Freq));
  (o.MP3Stereo ? MP3Channels_Stereo : MP3Channels_Mono)->setChecked(true);
  ID3CheckBox->setChecked(o.ID3);
  // The codec box is empty until the WMA page loads it, so this usually finds nothing on the first
  // show.
  if (!o.WMAAudioCodec.isEmpty())
    selectText(WMACodecSelect, o.WMAAudioCodec);
  selectText(WMABitrateSelect, QString::number(o.WMABitrate));
}

RecordOptions TfrmRecord::optionsFromControls() const {
  RecordOptions o;
  // "C:\Records\a.mp3" gives "C:/Records"; a bare name gives "." and so "./".
  const QString folder = QFileInfo(QDir::fromNativeSeparators(FName->text())).path();
  o.LastSavePath = FName->text().isEmpty() ? RecordOptions::defaultSavePath() : folder + u'/';
  const int choice = m_textChoice->checkedId();
  o.RecordText = choice >= 1 && choice <= 4 ? RecordSource(choice) : RecordSource::AllText;
  o.FileFormat = FormatSelector->currentIndex();
  o.RecSpeed = Speed_High->isChecked();
  o.WAVFileFormat = FormatsList->currentRow();
  // An empty box text converts to 0, and that is what gets stored.
  o.MP3Bitrate = Bitrate->currentText().toInt();
  o.MP3Freq = Frequency->currentText().toDouble();
  o.MP3Stereo = MP3Channels_Stereo->isChecked();
  o.ID3 = ID3CheckBox->isChecked();
  o.WMAAudioCodec = WMACodecSelect->currentText();
  o.WMABitrate = WMABitrateSelect->currentText().toInt();
  return o;
}

void TfrmRecord::saveOptions() {
  // Command-line settings are never written to the options file.
  if (m_preset)
    return; // the command line's choices are not the user's settings
  TProfileIni ini(m_window.optionsFile());
  optionsFromControls().write(ini);
  // A failed write is only logged; the dialog goes on.
  logIgnoredSettingsFailure(ini.UpdateFile());
}

void TfrmRecord::FormatSelectorChange() {
  // The extension follows the format before the settings button is updated.
  FNameExit();
  FormatSettings_Button->setEnabled(formatSettingsAvailable());
}

bool TfrmRecord::formatSettingsAvailable() const {
  // A generation-4 mode writes its own WAV format.
  return !(format() == RecordFormat::Wav && !m_window.currentVoice().voiceObject);
}

void TfrmRecord::FNameExit() {
  if (!FName->text().isEmpty())
    FName->setText(
        QDir::toNativeSeparators(withRecordExtension(QDir::fromNativeSeparators(FName->text()), format())));
}

void TfrmRecord::SelectFile_BtnClick() {
  QFileDialog dialog(this, lng(kLngSelectSoundFile, "Select sound file to record speech into..."));
  dialog.setObjectName(QStringLiteral("SaveDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an extension gets ".wav"; the filter the user picked is not read.
  dialog.setDefaultSuffix(QStringLiteral("wav"));
  dialog.setNameFilters(QStringList{QStringLiteral("WAVE files (*.wav)"), QStringLiteral("MP3 files (*.mp3)"),
                                    QStringLiteral("Windows Media Audio files (*.wma)"),
                                    QStringLiteral("All files (*)")});
  const QFileInfo current(QDir::fromNativeSeparators(FName->text()));
  if (current.dir().exists())
    dialog.setDirectory(current.absolutePath());
  if (current.exists())
    dialog.selectFile(current.absoluteFilePath());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return;
  const QString chosen = dialog.selectedFiles().first();
  FName->setText(QDir::toNativeSeparators(chosen));
  // The file's extension chooses the format the name asks for.
  FormatSelector->setCurrentIndex(int(recordFormatOfFile(chosen)));
  FormatSelectorChange();
}

void TfrmRecord::SpeedButton1Click() {
  m_window.openWithDesktop(QFileInfo(QDir::fromNativeSeparators(FName->text())).absolutePath());
}

void TfrmRecord::FormatSettings_ButtonClick() {
  // WAV opens page 1, MP3 page 2 and WMA page 3, matching the build order.
  RecordSettingsPages->setCurrentIndex(int(format()) + 1);
}

void TfrmRecord::BackButton2Click() {
  RecordSettingsPages->setCurrentIndex(0);
}

void TfrmRecord::RecordSettingsPagesPageChanged() {
  // The codec list loads once, on the first visit to the WMA page. An empty result, such as no
  // encoder found, is retried on each later visit.
  if (RecordSettingsPages->currentIndex() != 3 || WMACodecSelect->count() > 0)
    return;
  m_window.SetBusyCursor(true);
  // Lets the busy cursor show before the blocking encoder call.
  QCoreApplication::processEvents();
  const QString wav2wma = findEncoder(m_window.programFolder(), QString::fromLatin1(kWmaProgram));
  QStringList codecs;
  if (!wav2wma.isEmpty()) {
    QProcess list;
    const ProcessCommand c = wav2wmaListCommand(wav2wma);
    list.start(c.program, c.arguments);
    // Waits up to 10 s; a timeout or a crash leaves the list empty.
    if (list.waitForFinished(10000) && list.exitStatus() == QProcess::NormalExit)
      codecs = parseCodecList(QString::fromLocal8Bit(list.readAllStandardOutput()));
  }
  WMACodecSelect->addItems(codecs);
  const QString stored = RecordOptions::read(TProfileIni(m_window.optionsFile())).WMAAudioCodec;
  // The stored codec is selected if listed, otherwise the first one (indexOf gives -1); an empty
  // list selects nothing.
  WMACodecSelect->setCurrentIndex(codecs.isEmpty() ? -1 : std::max<int>(0, int(codecs.indexOf(stored))));
  CodecsLoading_Label->hide();
  WMACodecSelect->show();
  m_window.SetBusyCursor(false);
}

QString TfrmRecord::textToRecord() const {
  switch (RecordSource(m_textChoice->checkedId())) {
  case RecordSource::AllText:
    return m_window.documentText();
  case RecordSource::Selection:
    return m_window.selectedText();
  case RecordSource::FromCaret:
    // A caret past the end gives an empty text.
    return m_window.documentText().mid(m_window.caretPosition());
  case RecordSource::Clipboard:
    return m_window.clipboardText();
  }
  // Reached when checkedId is outside 1 ... 4, such as -1 with nothing checked.
  return {};
}

void TfrmRecord::setRunning(bool running) {
  for (QWidget *w : std::initializer_list<QWidget *>{
           FormatSelector, Speed_Low, Speed_High, Record_All_Text, Record_Selected_Text,
           Record_From_Cursor_Text, Record_Clipboard_Text, Record_Btn, FName, SelectFile_Btn})
    w->setEnabled(!running);
  if (running) {
    // Saved so that the end of a recording restores the voice-dependent state instead of simply
    // enabling the button.
    m_formatSettingsWasEnabled = FormatSettings_Button->isEnabled();
    FormatSettings_Button->setEnabled(false);
  } else {
    FormatSettings_Button->setEnabled(m_formatSettingsWasEnabled);
  }
  const bool sapi4 = !m_window.currentVoice().voiceObject;
  Speed_Low->setEnabled(!running && sapi4);
  Speed_High->setEnabled(!running && sapi4);
  // Cancel stays usable while recording; the converting callback disables it while encoding.
  Cancel_Btn->setEnabled(true);
}

void TfrmRecord::Record_Btn_Click() {
  if (recording())
    return;
  // While reading aloud, a user's click does nothing; a preset run stops the reading instead.
  if (m_window.isReading()) {
    if (!m_preset)
      return;
    // The command line's recording is the run's whole purpose.
    m_window.stopReading();
  }
  if (format() == RecordFormat::Wma) {
    // Switching to page 3 and back starts RecordSettingsPagesPageChanged, so the codec list is
    // loaded before the job reads WMACodecSelect.
    RecordSettingsPages->setCurrentIndex(3);
    RecordSettingsPages->setCurrentIndex(0);
  } else {
    RecordSettingsPages->setCurrentIndex(0);
  }
  RecordProgress->setValue(0);
  const QString text = textToRecord();
  if (text.isEmpty()) {
    if (m_preset)
      endPreset(false, lng(kLngNothingToRecord, "There is no text to record."));
    return;
  }
  // The text is shown in the hidden box that Ctrl+F12 reveals.
  DebugMemo->setPlainText(text);
  if (!makeEngine()) {
    const QString reason = lng(kLngNoVoice, "The selected voice cannot be started for recording.");
    if (m_preset)
      endPreset(false, reason);
    else
      m_window.MessageDialog(reason, message_icon::Warning, lng(kLngRecordFailedCaption, "Recording failed"),
                             message_buttons::Ok);
    return;
  }
  RecordJob job;
  job.text = text;
  job.targetFile = QDir::fromNativeSeparators(FName->text());
  job.format = format();
  // No WAV row selected (-1) records with index 0.
  job.wavFormatIndex = std::max(0, FormatsList->currentRow());
  job.mp3.stereo = MP3Channels_Stereo->isChecked();
  job.mp3.id3 = ID3CheckBox->isChecked();
  // With no frequency selected, 44.1 is used instead of converting an empty text.
  job.mp3.frequencyKHz = Frequency->currentIndex() < 0 ? 44.1 : Frequency->currentText().toDouble();
  job.mp3.bitrateKbps = Bitrate->currentText().toInt();
  const QString docName = m_window.docFileName();
  job.mp3.title = docName.isEmpty() ? lng(kLngUntitled, "Untitled") : QFileInfo(docName).fileName();
  job.mp3.year = QDate::currentDate().year();
  job.wmaCodec = WMACodecSelect->currentText();
  job.wmaKbps = WMABitrateSelect->currentText().toInt();
  job.programFolder = m_window.programFolder();

  // Made anew for each recording; it refers to m_engine, which makeEngine replaced just before.
  m_recorder = std::make_unique<SpeechRecorder>(*m_engine);
  m_recorder->progress = [this](int p) { RecordProgress->setValue(p); };
  // Handles events for up to 20 ms, so Cancel clicks reach Cancel_Btn_Click while record runs.
  m_recorder->pump = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); };
  m_recorder->converting = [this](RecordFormat f) {
    Cancel_Btn->setEnabled(false);
    RecordProgress->setFormat(
        m_window.MessageText(kMsgConvertingToMp3).replace(QStringLiteral("%s"), recordFormatName(f)));
  };
  m_recorder->text = [this](int n, const char *fallback) { return lng(n, fallback); };
  setRunning(true);
  m_window.setRecording(true);
  // Blocks this click until speaking and encoding end, while events keep being pumped.
  const RecordOutcome outcome = m_recorder->record(job);
  m_window.setRecording(false);
  finishRecording(outcome, job.targetFile);
}

bool TfrmRecord::makeEngine() {
  // The recorder goes first because it refers to the engine, and the engine goes before the voice
  // that VoiceObjectRecording refers to.
  m_recorder.reset();
  m_engine.reset();
  m_voice.reset();
  const RecordVoice voice = m_window.currentVoice();
  m_modeRecording = !voice.voiceObject;
  if (m_modeRecording) {
    m_engine =
        m_window.createModeRecording(voice, Speed_Low->isChecked() ? kRealTimeLowSpeed : kRealTimeHighSpeed);
  } else if ((m_voice = m_window.createVoice())) {
    m_engine = std::make_unique<VoiceObjectRecording>(*m_voice, voice.index, voice.rate, voice.pitchMarkup);
  }
  return m_engine != nullptr;
}

void TfrmRecord::finishRecording(const RecordOutcome &outcome, const QString &target) {
  setRunning(false);
  RecordProgress->setFormat(QStringLiteral("%p %"));
  switch (outcome.state) {
  case RecordOutcome::Cancelled:
    RecordProgress->setValue(0);
    if (m_preset)
      endPreset(false, QStringLiteral("the recording was cancelled"));
    else if (m_modeRecording)
      accept(); // a generation-4 recording that was stopped closes the dialog
    return;     // the voice object's leaves it open
  case RecordOutcome::Failed:
  case RecordOutcome::NothingToRecord:
    RecordProgress->setValue(0);
    if (m_preset)
      endPreset(false, outcome.message);
    else
      m_window.MessageDialog(outcome.message, message_icon::Error,
                             lng(kLngRecordFailedCaption, "Recording failed"), message_buttons::Ok);
    return;
  case RecordOutcome::Done:
    break;
  }
  RecordProgress->setValue(100);
  RecordProgress->setFormat(m_window.MessageText(kMsgRecordDone));
  // Repaints the 100 % bar and the done text before the pause and the question.
  QCoreApplication::processEvents();
  if (m_preset) {
    endPreset(true, {});
    return;
  }
  QElapsedTimer pause;
  pause.start();
  // A half-second pause with events pumped, so the completed bar is visible before the question
  // box.
  while (pause.elapsed() < 500) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  if (m_window.MessageDialog(m_window.MessageText(kMsgRecordedPlayNow), message_icon::Question,
                             m_window.MessageText(kMsgRecordComplete),
                             message_buttons::YesNo) == message_result::Yes)
    m_window.openWithDesktop(target);
  RecordProgress->setValue(0);
  accept();
}

void TfrmRecord::presetCommandLineRecording(const QString &file, bool mp3,
                                            std::function<void(bool, const QString &)> done) {
  m_preset = true;
  m_presetDone = std::move(done);
  // The stored settings, then what the command line asks for on top.
  applyOptions(RecordOptions::read(TProfileIni(m_window.optionsFile())));
  FName->setText(file);
  Record_All_Text->setChecked(true);
  if (mp3)
    FormatSelector->setCurrentIndex(int(RecordFormat::Mp3));
  else if (FormatSelector->currentIndex() < 0)
    FormatSelector->setCurrentIndex(int(RecordFormat::Wav));
  // FormShow turns this off and queues the start; m_preset makes FormShow keep these choices.
  m_startWhenShown = true;
}

void TfrmRecord::endPreset(bool ok, const QString &reason) {
  // Cleared and the callback moved out first, so done runs once and a nested call finds nothing to
  // report.
  m_preset = false;
  auto done = std::move(m_presetDone);
  m_presetDone = {};
  RecordProgress->setValue(0);
  accept();
  if (done)
    done(ok, reason);
}

void TfrmRecord::Cancel_Btn_Click() {
  // Options are saved on every cancel, whether or not a recording runs.
  saveOptions();
  if (!recording()) {
    if (m_preset)
      endPreset(false, QStringLiteral("the recording was cancelled"));
    else
      QDialog::reject();
    return;
  }
  // Only asks the recorder to stop. The running Record_Btn_Click then gets Cancelled from record
  // and calls finishRecording.
  m_recorder->cancel();
  m_window.stopReading();
}

void TfrmRecord::reject() {
  // Esc and the close box act as Cancel; a running encoder is waited for.
  if (recording() && !Cancel_Btn->isEnabled())
    return;
  Cancel_Btn_Click();
}

void TfrmRecord::closeEvent(QCloseEvent *e) {
  FormClose();
  QDialog::closeEvent(e);
}

void TfrmRecord::FormClose() {
  saveOptions();
}

void TfrmRecord::VoiceHelpBtnClick() {
  m_window.readHelp(kRecordHelpText);
}

void TfrmRecord::Help_Btn_Click() {
  m_window.ShowHelpTopic(QString::fromLatin1(kRecordTopic));
}

void TfrmRecord::Link_MP3Click() {
  m_window.OpenWebLink(QStringLiteral("MP3ConverterPage"), true);
}

void TfrmRecord::Link_WMAClick() {
  m_window.OpenWebLink(QStringLiteral("WMAConverterPage"), true);
}

void TfrmRecord::keyPressEvent(QKeyEvent *e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Enter starts a recording only when the record button is enabled, and never acts as a default
    // button.
    if (Record_Btn->isEnabled())
      Record_Btn_Click();
    return;
  }
  if (e->key() == Qt::Key_F1) {
    Help_Btn_Click();
    return;
  }
  if (e->key() == Qt::Key_F12 && (e->modifiers() & Qt::ControlModifier)) {
    DebugMemo->show();
    // Lifts the fixed size so the revealed text box can be resized.
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    setSizeGripEnabled(true);
    return;
  }
  QDialog::keyPressEvent(e);
}

bool TfrmRecord::eventFilter(QObject *watched, QEvent *e) {
  // Shift with the right button on the help button: the longer spoken help.
  if (watched == VoiceHelpBtn && e->type() == QEvent::MouseButtonPress) {
    auto *m = static_cast<QMouseEvent *>(e);
    // Any other press on the button goes on to the normal handling.
    if (m->button() == Qt::RightButton && (m->modifiers() & Qt::ShiftModifier)) {
      m_window.readHelp(kRecordMoreHelpText);
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

} // namespace orlavo
