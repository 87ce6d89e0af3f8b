#pragma once

#include "recording/RecordSettings.h"
#include "recording/SpeechRecorder.h"

#include <QDialog>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace orlavo {

class RecordWindowApi;
class SpVoice;

// The record dialog: speaks the document, the selection, the text from the caret or the
// clipboard into a WAV file and converts it to MP3 or WMA. The recording itself is
// SpeechRecorder's; this window reads its controls, starts it and shows its progress.
class TfrmRecord : public QDialog {
  Q_OBJECT
public:
  explicit TfrmRecord(RecordWindowApi &window, QWidget *parent = nullptr);
  ~TfrmRecord() override;

  // The command line's recording: the whole document into file (as MP3 when mp3), no
  // question at the end; done(ok, reason) reports how it ended. It starts when the
  // dialog is shown next.
  void presetCommandLineRecording(const QString &file, bool mp3,
                                  std::function<void(bool ok, const QString &reason)> done);
  bool recording() const { return m_recorder && m_recorder->recording(); }

  QStackedWidget *RecordSettingsPages = nullptr;
  // Page 0.
  QLabel *Label1 = nullptr;      // page heading
  QLabel *StaticText4 = nullptr; // "Save speech to file:"
  QLineEdit *FName = nullptr;
  QToolButton *SelectFile_Btn = nullptr;
  QToolButton *SpeedButton1 = nullptr; // opens the target's folder
  QLabel *StaticText3 = nullptr;       // "Audio file format:"
  QComboBox *FormatSelector = nullptr;
  QPushButton *FormatSettings_Button = nullptr;
  QLabel *StaticText1 = nullptr; // "Text to record:"
  QRadioButton *Record_All_Text = nullptr;
  QRadioButton *Record_Selected_Text = nullptr;
  QRadioButton *Record_From_Cursor_Text = nullptr;
  QRadioButton *Record_Clipboard_Text = nullptr;
  QLabel *StaticText5 = nullptr; // "Recording speed (SAPI4 only)"
  QRadioButton *Speed_Low = nullptr;
  QRadioButton *Speed_High = nullptr;
  // Page 1.
  QLabel *Label6 = nullptr; // page heading
  QLabel *Label2 = nullptr; // "Sample rate, bits and channels:"
  QListWidget *FormatsList = nullptr;
  QPushButton *BackButton1 = nullptr;
  // Page 2.
  QLabel *Label4 = nullptr; // page heading
  QLabel *Label3 = nullptr; // "Bitrate (kbps):"
  QComboBox *Bitrate = nullptr;
  QLabel *Label5 = nullptr; // "Sample rate (kHz):"
  QComboBox *Frequency = nullptr;
  QLabel *Label7 = nullptr; // "Channels:"
  QRadioButton *MP3Channels_Mono = nullptr;
  QRadioButton *MP3Channels_Stereo = nullptr;
  QCheckBox *ID3CheckBox = nullptr;
  QPushButton *Link_MP3 = nullptr;
  QPushButton *BackButton2 = nullptr;
  // Page 3.
  QLabel *TntLabel1 = nullptr; // page heading
  QLabel *TntLabel2 = nullptr; // "Codec:"
  QComboBox *WMACodecSelect = nullptr;
  QLabel *CodecsLoading_Label = nullptr;
  QLabel *TntLabel3 = nullptr; // "Bitrate (kbps):"
  QComboBox *WMABitrateSelect = nullptr;
  QLabel *TntLabel4 = nullptr; // "Only the codecs installed ... are listed."
  QPushButton *Link_WMA = nullptr;
  QPushButton *BackButton3 = nullptr;
  // Below the pages.
  QLabel *StaticText2 = nullptr; // "Progress:"
  QProgressBar *RecordProgress = nullptr;
  QPushButton *VoiceHelpBtn = nullptr;
  QPushButton *Record_Btn = nullptr;
  QPushButton *Cancel_Btn = nullptr;
  QPushButton *Help_Btn = nullptr;
  QPlainTextEdit *DebugMemo = nullptr;

  void FormShow();
  void FormClose();
  void Record_Btn_Click();
  void Cancel_Btn_Click();
  void FormatSelectorChange();
  void FNameExit();
  void SelectFile_BtnClick();
  void SpeedButton1Click();
  void FormatSettings_ButtonClick();
  void BackButton2Click();
  void RecordSettingsPagesPageChanged();
  void VoiceHelpBtnClick();
  void Help_Btn_Click();
  void Link_MP3Click();
  void Link_WMAClick();

  // The options of section "Record" as the controls show them, and back.
  RecordOptions optionsFromControls() const;
  void applyOptions(const RecordOptions &o);

protected:
  void keyPressEvent(QKeyEvent *e) override;
  void showEvent(QShowEvent *e) override;
  void closeEvent(QCloseEvent *e) override;
  void reject() override;
  bool eventFilter(QObject *watched, QEvent *e) override;

private:
  void buildPage0();
  void buildPage1();
  void buildPage2();
  void buildPage3();
  void buildBottom();
  void connectControls();
  void nameControls();
  void rebuildFormatTexts();
  void saveOptions();
  void setRunning(bool running);
  void finishRecording(const RecordOutcome &outcome, const QString &target);
  void endPreset(bool ok, const QString &reason);
  // The engine for the window's current voice; false when it cannot be started.
  bool makeEngine();
  QString textToRecord() const;
  RecordFormat format() const;
  bool formatSettingsAvailable() const;
  QString lng(int n, const char *fallback) const;

  RecordWindowApi &m_window;
  std::unique_ptr<SpVoice> m_voice;
  std::unique_ptr<RecordingEngine> m_engine;
  std::unique_ptr<SpeechRecorder> m_recorder; // declared last: it uses the engine
  bool m_modeRecording = false;
  QButtonGroup *m_textChoice = nullptr;
  bool m_formatSettingsWasEnabled = true;
  bool m_preset = false;
  bool m_startWhenShown = false;
  std::function<void(bool, const QString &)> m_presetDone;
};

} // namespace orlavo
