/*
 * Lets the record dialog work on the main window through RecordWindowAdapter, which forwards text,
 * selection, caret, clipboard, messages and help, and takes the voice values from the reading
 * commands' state. connectRecording builds the adapter once and wraps the isReading hook so that a
 * running recording also counts as reading. It also enables the read-to-file command and installs
 * the recordToFile hook for recording started from the command line. recordDialog creates the
 * dialog on first use and reuses it afterwards. ReadToFile_ButtonClick stops any reading before it
 * shows the dialog modally.
 */
#include "app/ui/uMain.h"

#include "localisation/LanguageModule.h"
#include "platform/SpVoice.h"
#include "recording/RecordingEngine.h"
#include "recording/ui/RecordWindowApi.h"
#include "recording/ui/uRecord.h"
#include "speech/TMSpeech.h"
#include "speech/VoiceSettings.h"
#include "speech/ui/ReadingCommands.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStackedWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>

namespace orlavo {

// The main window as the record dialog sees it.
class RecordWindowAdapter : public RecordWindowApi {
public:
  explicit RecordWindowAdapter(TNotepad &w) : m_w(w) {}

  QWidget *dialogParent() override { return &m_w; }
  QString programFolder() const override { return m_w.folders().programFolder; }
  QString optionsFile() const override { return m_w.folders().optionsFile; }
  QString Lng(int n) const override { return m_w.Lng(n); }
  QString MessageText(int n) const override { return m_w.MessageText(n); }
  int MessageDialog(const QString &text, int icon, const QString &caption, int buttons) override {
    return m_w.MessageDialog(text, icon, caption, buttons);
  }
  void translateRecordDialog() override { m_w.TranslateDialog(QStringLiteral("record")); }
  void SetBusyCursor(bool busy) override { m_w.SetBusyCursor(busy); }

  QString docFileName() const override { return m_w.session().DocFileName(); }
  QString documentText() const override { return m_w.ui().TEXT->toPlainText(); }
  bool hasSelection() const override { return m_w.ui().TEXT->textCursor().hasSelection(); }
  QString selectedText() const override {
    // The editor marks paragraph ends with U+2029 in a selection.
    return m_w.ui().TEXT->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
  }
  int caretPosition() const override { return m_w.ui().TEXT->textCursor().position(); }
  QString clipboardText() const override { return QGuiApplication::clipboard()->text(); }

  bool isReading() const override { return m_w.readingCommands().IsReading(); }
  void stopReading() override {
    if (m_w.hooks().stopReading)
      m_w.hooks().stopReading();
  }
  // The dialog sets this flag; the isReading wrapper installed by connectRecording reads it.
  void setRecording(bool on) override { m_recording = on; }
  bool recordingActive() const { return m_recording; }
  // With no selected entry, index is 0 and voiceObject is false; voiceObject is true only for a
  // SAPI 5 entry.
  RecordVoice currentVoice() override {
    SpeechState &state = m_w.readingCommands().state();
    RecordVoice v;
    const TVoiceListItem *entry = state.selectedEntry();
    v.voiceObject = entry && entry->Kind == kSapi5;
    v.index = entry ? entry->Index : 0;
    v.rate = state.toolbar.rate();
    v.pitchMarkup = state.toolbar.pitchMarkupForSpeaking();
    // A mode's engine values, as reading applies them.
    const VoiceToolbarState &t = state.toolbar;
    // Clamped at zero: position 3 with offset -5 gives 0. Pitch is clamped to 0..65535, so 70000
    // gives 65535.
    v.speed = quint32(std::max(0, t.speed.position + t.SpeedOffset));
    v.pitch = quint16(std::clamp(t.pitch.position + t.PitchOffset, 0, 0xffff));
    return v;
  }
  std::unique_ptr<SpVoice> createVoice() override { return createSpVoice(); }
  // Each call builds a fresh TMSpeech from the voice's index, speed and pitch.
  std::unique_ptr<RecordingEngine> createModeRecording(const RecordVoice &voice, quint32 realTime) override {
    return ModeRecording::over(std::make_unique<TMSpeech>(), voice.index, voice.speed, voice.pitch, realTime);
  }
  void readHelp(int number) override { m_w.readingCommands().ReadHelp(number); }

  void OpenWebLink(const QString &key, bool lookUp) override { m_w.OpenWebLink(key, lookUp); }
  void ShowHelpTopic(const QString &topic) override { m_w.ShowHelpTopic(topic); }
  // The openUrl hook takes precedence when it is set; otherwise the desktop service opens the
  // file.
  void openWithDesktop(const QString &path) override {
    if (m_w.hooks().openUrl)
      m_w.hooks().openUrl(QUrl::fromLocalFile(path));
    else
      QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  }

private:
  TNotepad &m_w;
  bool m_recording = false;
};

// A second call returns at once, so the isReading wrapper is never stacked twice.
void TNotepad::connectRecording() {
  if (m_recordWindow)
    return;
  auto adapter = std::make_unique<RecordWindowAdapter>(*this);
  // While a recording runs the window counts as reading, as for any speech it makes.
  const RecordWindowAdapter *recording = adapter.get();
  // This captures the isReading hook as it is now, so reading hooks must be connected first to be
  // included. A later connectReadingHooks replaces this wrapper.
  m_hooks.isReading = [reading = m_hooks.isReading, recording] {
    return recording->recordingActive() || (reading && reading());
  };
  m_recordWindow = std::move(adapter);
  m_ui.ReadToFile_Action->setEnabled(true);
  connect(m_ui.ReadToFile_Action, &QAction::triggered, this, &TNotepad::ReadToFile_ButtonClick);
  connect(m_ui.ReadToFile_Button, &QToolButton::clicked, this, &TNotepad::ReadToFile_ButtonClick);
  // When the switch to close after reading is set, the outcome finishes the close, carrying the
  // reason. Otherwise only a failure is reported.
  m_hooks.recordToFile = [this](const QString &file, bool mp3) {
    recordDialog()->presetCommandLineRecording(file, mp3, [this](bool ok, const QString &reason) {
      if (m_switches.CloseAfterReading)
        FinishCloseAfterReading(ok, reason);
      else if (!ok)
        ApplicationEventsException(reason);
    });
    // Shown once start-up is over, as the record command shows it.
    QMetaObject::invokeMethod(this, &TNotepad::ReadToFile_ButtonClick, Qt::QueuedConnection);
  };
}

// Dereferences m_recordWindow, so connectRecording must have run first.
TfrmRecord *TNotepad::recordDialog() {
  if (!m_frmRecord)
    m_frmRecord = new TfrmRecord(*m_recordWindow, this);
  return m_frmRecord;
}

// Returns while the dialog is already showing, for example when the queued call from recordToFile
// arrives during a click. The busy cursor is set around the modal run.
void TNotepad::ReadToFile_ButtonClick() {
  if (m_frmRecord && m_frmRecord->isVisible())
    return;
  SetBusyCursor(true);
  if (m_hooks.stopReading)
    m_hooks.stopReading();
  TfrmRecord *dialog = recordDialog();
  // Each showing starts on the first settings page.
  dialog->RecordSettingsPages->setCurrentIndex(0);
  dialog->exec();
  SetBusyCursor(false);
}

} // namespace orlavo
