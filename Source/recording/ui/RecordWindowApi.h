#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace orlavo {

class RecordingEngine;
class SpVoice;

// The voice the main window reads with, as a recording takes it over.
struct RecordVoice {
  bool voiceObject = false; // a voice of the voice object (eSpeak NG); else a generation-4 mode
  int index = 0;            // token index, or the mode's index
  int rate = 0;             // voice object: -10 ... 10
  QString pitchMarkup;      // voice object: opening pitch element
  quint32 speed = 0;        // mode: the engine's speed
  quint16 pitch = 0;        // mode: the engine's pitch
};

// What the record dialog asks of the main window.
class RecordWindowApi {
public:
  virtual ~RecordWindowApi() = default;
  virtual QWidget *dialogParent() = 0;
  virtual QString programFolder() const = 0;
  virtual QString optionsFile() const = 0;
  // Language text n and message text n of the current language.
  virtual QString Lng(int n) const = 0;
  virtual QString MessageText(int n) const = 0;
  virtual int MessageDialog(const QString &text, int iconKind, const QString &caption, int buttonsKind) = 0;
  // Applies the current language to the dialog (by its translation name "record").
  virtual void translateRecordDialog() = 0;
  virtual void SetBusyCursor(bool busy) = 0;

  // The document and the texts a recording may take.
  virtual QString docFileName() const = 0;
  virtual QString documentText() const = 0;
  virtual bool hasSelection() const = 0;
  virtual QString selectedText() const = 0;
  virtual int caretPosition() const = 0;
  virtual QString clipboardText() const = 0;

  // Reading aloud: the dialog stops it before it opens and records only while nothing
  // is read; the window's reading state is on while a recording runs.
  virtual bool isReading() const = 0;
  virtual void stopReading() = 0;
  virtual void setRecording(bool on) = 0;
  virtual RecordVoice currentVoice() = 0;
  // A voice object of its own for one recording; null when none can be made.
  virtual std::unique_ptr<SpVoice> createVoice() = 0;
  // A generation-4 component of its own for one recording, speaking the mode of voice at
  // its speed and pitch at the real-time value; null when none can be made.
  virtual std::unique_ptr<RecordingEngine> createModeRecording(const RecordVoice &voice,
                                                               quint32 realTime) = 0;
  virtual void readHelp(int number) = 0;

  // Opens an address of the URL table, a help topic, a file or folder with its program.
  virtual void OpenWebLink(const QString &key, bool lookUp) = 0;
  virtual void ShowHelpTopic(const QString &topic) = 0;
  virtual void openWithDesktop(const QString &path) = 0;
};

} // namespace orlavo
