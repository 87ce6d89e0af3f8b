#pragma once

#include "speech/ReadingController.h"
#include "speech/SpeechState.h"
#include "speech/VoiceControls.h"
#include "speech/VoiceInformation.h"
#include "speech/ui/ReadingWindowApi.h"
#include "speech/ui/SpokenWordFollower.h"
#include "speech/ui/SpokenWordHighlight.h"

#include <QColor>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QIntValidator;
class QLineEdit;

namespace orlavo {

class SpVoice;
class TMSpeech;
class TfrmSAPI4Voice;

// Connects the main window's reading commands, speech toolbar, voice toolbar, voices-
// list menu, tip button and the editor's typing to the reading and voice logic, and
// shows that logic's state in the widgets. Owned by the main window, which it outlives
// in no case: it is destroyed before the window's widgets.
class ReadingCommands : public QObject, private ReadingView {
  Q_OBJECT
public:
  ReadingCommands(const ReadingWidgets &widgets, ReadingWindowApi &window);
  ~ReadingCommands() override;

  // How the voice object is made; tests put a fake in its place (empty: the real one).
  using VoiceFactory = std::function<std::unique_ptr<SpVoice>(QObject *parent)>;
  static void setVoiceFactory(VoiceFactory factory);
  // The generation-4 component whose modes join the catalogue (not owned; null: none).
  void setSapi4Source(Sapi4ModeSource *speech) { m_voices.setSapi4Source(speech); }
  // How the generation-4 component is made; tests put none or a fake in its place
  // (empty: the real one, over Flite).
  using Sapi4Factory = std::function<std::unique_ptr<TMSpeech>(QObject *parent)>;
  static void setSapi4Factory(Sapi4Factory factory);

  // Start-up: make the voice object when it works (else only generation-4 voices are
  // listed); false, after telling the user, when no voice of any generation exists.
  void ProbeSpeechEngines();
  bool CheckForEnginesInstalled();
  // Rebuilds the voice box; with restoreSelection the same voice stays selected.
  void UpdateVoicesList(bool restoreSelection);
  // The number boxes rewritten from the sliders (on showing the window).
  void ShowSpeedAndPitch();

  // Options: the saved voice, speed and pitch; the Type and Read switch as stored.
  void restoreVoice(const SavedVoice &saved);
  std::optional<SavedVoice> savedVoice() const { return m_voices.savedVoice(); }
  void restoreTypeAndRead(bool storedOn);

  void StopReading_ButtonClick() { m_reading.StopReading_ButtonClick(); }
  // "/R": reads the document from its beginning as the button does; with "/C" the
  // program ends after it.
  void ReadFromTheBeginning();
  void passFirstSound() { m_reading.passFirstSound(); }
  // Final clean-up: no voice is used any more.
  void releaseSpeech();
  void ReadHelp(int number) { m_reading.ReadHelp(number); }
  bool IsReading() const { return m_reading.IsReading(); }
  void setVoiceBoxBusyColor(const QColor &color) { m_busyColor = color; }

  // The voice selected in the voice box as its engine describes it. A generation-4 mode
  // is looked up in a component of its own, so the speaking one is not touched.
  std::optional<VoiceInformation> selectedVoiceInformation();
  // The first start's spoken welcome.
  void SpeakWelcome(const QString &welcome) { m_reading.SpeakWelcome(welcome); }

  ReadingController &reading() { return m_reading; }
  VoiceControls &voices() { return m_voices; }
  SpeechState &state() { return m_state; }
  SpVoice *voice() const { return m_voice.get(); }

Q_SIGNALS:
  // The editor's selection-change handling should run once (status-bar position).
  void editorSelectionChangeRequested();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void connectCommands();
  void connectVoiceToolbar();
  void selectVoiceFromBox(int index);
  void runEnginesComboBoxSelect(VoiceControls::Sender sender);
  void afterVoiceListChange(bool warn);
  void showSapi4Warning();
  void showVoiceBox();
  void showToolbarState();
  void speedChanged(int position);
  void pitchChanged(int position);
  void speedArrows(bool up);
  void pitchArrows(bool up);
  // Enter or leaving a number box: the typed number moves the slider as the arrows would.
  void numberTyped(QLineEdit *box);

  // ReadingView
  QString editorText() const override;
  QString documentFormText(QStringView before, QStringView after) const override;
  QChar editorCharacter(int position) const override;
  int editorLength() const override;
  int caretPosition() const override;
  int selectionStart() const override;
  int selectionLength() const override;
  void setCaretPosition(int position) override;
  void showSpokenWord(int start, int length) override;
  void setEditorReadOnly(bool readOnly) override;
  void focusEditor() override;
  void setVoiceBoxBusy(bool busy) override;
  void setReadCaption(const QString &caption) override;
  QString statusText() const override;
  void setStatusText(const QString &text) override;
  void setProgress(int percent) override;
  void activateSpeechControls(bool enabled) override;
  QString clipboardText() const override;
  void editorSelectionChanged() override;
  void closeAfterReading(bool spoken) override;

  ReadingWidgets m_ui;
  ReadingWindowApi &m_window;
  SpeechState m_state;
  std::unique_ptr<SpVoice> m_voice;
  std::unique_ptr<TMSpeech> m_sapi4;
  std::unique_ptr<TMSpeech> m_sapi4Info; // SpeechH: made on first use
  ReadingController m_reading;
  VoiceControls m_voices;
  SpokenWordHighlight m_highlight;
  QPointer<SpokenWordFollower> m_follower; // owned by the editor
  QPointer<TfrmSAPI4Voice> m_sapi4Warning;
  QIntValidator *m_speedValidator = nullptr; // owned by SpeedEdit
  QIntValidator *m_pitchValidator = nullptr; // owned by PitchEdit
  QColor m_busyColor{217, 230, 244};
  bool m_voiceBoxBusy = false;
  bool m_showing = false; // widgets being set from the state: their signals are not the user's
};

} // namespace orlavo
