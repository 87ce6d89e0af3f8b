#pragma once

#include "platform/SpVoice.h"
#include "speech/ReadingText.h"
#include "speech/SpeechMessages.h"
#include "speech/SpeechState.h"
#include "speech/TypeAndRead.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <map>

namespace orlavo {

class TMSpeech;

// What reading needs of the main window: the editor, the Read command's caption, the
// status bar, the voice box and the speed and pitch controls.
class ReadingView {
public:
  virtual ~ReadingView() = default;
  // The editor's text with one '\n' per line break: index = editor position.
  virtual QString editorText() const = 0;
  // before + the editor's text in the document form (CR LF per line break) + after, made
  // in one piece: a whole document read from its beginning is never held twice.
  virtual QString documentFormText(QStringView before, QStringView after) const = 0;
  // editorText().at(position) and editorText().size(), without a copy of the text.
  virtual QChar editorCharacter(int position) const = 0;
  virtual int editorLength() const = 0;
  virtual int caretPosition() const = 0;
  virtual int selectionStart() const = 0;
  virtual int selectionLength() const = 0;
  // Moves the caret without a selection.
  virtual void setCaretPosition(int position) = 0;
  // Marks the word being spoken; a length of 0 removes the mark. Never changes the
  // document.
  virtual void showSpokenWord(int start, int length) = 0;
  virtual void setEditorReadOnly(bool readOnly) = 0;
  virtual void focusEditor() = 0;
  virtual void setVoiceBoxBusy(bool busy) = 0;
  virtual void setReadCaption(const QString &caption) = 0;
  virtual QString statusText() const = 0;
  virtual void setStatusText(const QString &text) = 0;
  virtual void setProgress(int percent) = 0;
  virtual void activateSpeechControls(bool enabled) = 0;
  virtual QString clipboardText() const = 0;
  // The editor's selection-change handling (status-bar position, format buttons).
  virtual void editorSelectionChanged() = 0;
  // CloseAfterReading: the document counts as unchanged and the main window closes;
  // spoken tells whether any word was heard.
  virtual void closeAfterReading(bool spoken) = 0;
};

// Reads the document, a selection, the clipboard, a tip or spoken help aloud through
// the voice object, follows its events with the highlighted word, progress, status
// and caption, and speaks what is typed in Type and Read mode.
//
// Every text handed to the voice gets its own context, keyed by its stream number, so
// the words of each text are mapped with the start, markup and highlighting it was
// spoken with; events of purged texts are ignored, as a disconnected voice sends none.
class ReadingController : public QObject {
  Q_OBJECT
public:
  ReadingController(ReadingView &view, SpeechState &state, QObject *parent = nullptr);
  ~ReadingController() override;

  // The voice object (not owned; may be null: then nothing is spoken).
  void setVoice(SpVoice *voice);
  SpVoice *voice() const { return m_voice; }
  // The generation-4 component (not owned; may be null: then its modes do not speak).
  void setSapi4(TMSpeech *speech);
  // The voice box's choice has settled (at start, or chosen anew): the voice object may
  // load that voice before anything is read with it.
  void prepareSelectedVoice();
  // A reading that starts with the program: its first sound goes to the device before
  // the window's first picture (waiting a few milliseconds for it at most).
  void passFirstSound();
  void setProgramFolder(const QString &folder) { m_programFolder = folder; }
  void setMessages(MessageLookup lookup);
  QString message(int number) const { return m_messages(number); }

  // Commands.
  void Read_ActionExecute();
  void StartReading_ButtonClick();
  void StopReading_ButtonClick();
  void ReadFromTheBeginning_ButtonClick();
  void ReadClipboard_ButtonClick();
  void ReadTip_ButtonClick(const QString &tipText);
  void ReadHelp(int number);
  // The first start's greeting: the first voice-object voice at rate 0 with the default
  // pitch, else the first generation-4 mode at speed 140 and pitch 120 (that mode stays
  // selected). Nothing is highlighted and the reading state does not change. A voice
  // that fails marks its generation unavailable for the run; nothing is shown.
  void SpeakWelcome(const QString &welcome);

  // Type and Read: the characters of one key press (the key reaches the editor anyway).
  void TEXTKeyPress(const QString &typed);
  // Switches the mode and updates the status text; returns the new state.
  bool TypeAndRead_ButtonClick();
  QString TypeAndReadStatus() const;

  // A slider let go while reading: speed goes to the voice without losing the place;
  // pitch restarts the reading from the current word after 100 ms.
  void SpeedTrackbarStopChanged();
  void PitchTrackbarStopChanged();
  // The arrows used while a generation-4 mode reads: its audio is paused and resumed at
  // once with the toolbar's speed and pitch, heard from the next word on.
  void QuickRestart();

  bool IsReading() const { return m_isReading; }
  const QString &ReadText() const { return m_readText; }
  int ReadStart() const { return m_readStart; }
  int CaretAtStart() const { return m_caretAtStart; }
  bool HighlightWords() const { return m_highlightWords; }
  bool TypeAndReadSpeaking() const { return m_typeAndReadSpeaking; }
  bool Sapi5Stopped() const { return m_sapi5Stopped; }
  bool CloseAfterReading = false;
  const TypeAndReadBuffer &typedBuffer() const { return m_typed; }

  // The text of the spoken-help number in voice_help.olf; empty when missing.
  static QString spokenHelpText(const QString &programFolder, int number);
  // A tip as it is spoken: without angle brackets.
  static QString tipTextForSpeaking(const QString &tipText);

Q_SIGNALS:
  // A word was highlighted (editor positions).
  void wordHighlighted(int start, int length);
  // The reading state, caption or status changed (for the windows' buttons).
  void readingStateChanged(bool reading);

private:
  struct StreamContext {
    QString readText;
    bool highlight = false;
    bool typed = false;
    WordPositionMapper mapper;
  };

  bool sapi5Ready() const;
  // The voice that speaks the selected entry: the voice object, or the generation-4
  // component's voice; null when that generation has none.
  SpVoice *activeVoice() const;
  void connectVoice(SpVoice *voice);
  // A generation-4 mode speaks at the toolbar's engine values.
  void applySapi4Values();
  void prepareSapi5Voice();
  void dropSpeech();
  // An empty text with WholeDocument reads the editor's whole text.
  enum class Source { Text, WholeDocument };
  void speakOnSapi5(const QString &text, int readStart, bool highlight, bool typed,
                    Source source = Source::Text);
  bool speakAnew(const QString &text, int readStart, bool highlight, Source source = Source::Text);
  void speakTypedUtterance(const QString &utterance);
  void setReading(bool reading);
  // Stops the voice and gives the editor back; the Stop command also shows it stopped.
  void stopSpeaking();
  void highlightWord(StreamContext &ctx, int c, int length);
  void clearHighlight();
  void ReadingFinished();
  // Shows percent on the progress bar at once.
  void showProgress(int percent);

  void SPVoice1StartStream(int stream, qint64 position);
  void SPVoice1Word(int stream, qint64 position, int characterPosition, int length);
  void SPVoice1EndStream(int stream, qint64 position);

  ReadingView &m_view;
  SpeechState &m_state;
  QPointer<SpVoice> m_voice;
  QPointer<TMSpeech> m_sapi4;
  QString m_programFolder;
  MessageLookup m_messages;

  bool m_isReading = false;
  QString m_readText;
  int m_readStart = 0;
  int m_caretAtStart = 0;
  bool m_highlightWords = true;
  bool m_typeAndReadSpeaking = false;
  bool m_sapi5Stopped = false;
  bool m_restoreCaretAtEnd = false;
  bool m_wordHeard = false; // a word of the current reading was heard
  bool m_traceWords = false;

  std::map<int, StreamContext> m_streams;
  TypeAndReadBuffer m_typed;
  QTimer m_progressReset;
  QTimer m_pitchRestart;
  QElapsedTimer m_progressClock; // since the progress bar last followed a word
  int m_progressShown = 0;
};

} // namespace orlavo
