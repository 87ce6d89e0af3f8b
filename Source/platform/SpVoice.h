#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace orlavo {

class SpFileStream;

// One installed voice.
struct SpVoiceToken {
  QString id;                         // engine-specific identifier (e.g. the eSpeak NG voice file name)
  QString description;                // the display name
  QHash<QString, QString> attributes; // "Name", "Language", "Gender", "Vendor", "Age"
  QString GetDescription() const { return description; }
  QString GetAttribute(const QString &name) const { return attributes.value(name); }
  bool operator==(const SpVoiceToken &other) const = default;
};

// Flags of Speak.
enum SpeakFlags : int {
  SVSFDefault = 0,          // synchronous: returns when the text has been spoken
  SVSFlagsAsync = 1,        // returns at once, events follow
  SVSFPurgeBeforeSpeak = 2, // drops everything queued and playing first
};

// A speaking voice object: the operations the reading, recording and voice-selection
// code relies on. Events are delivered on the thread that owns the object (the GUI
// thread) when playback reaches them, so a Word event marks the word being heard.
class SpVoice : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~SpVoice() override = default;

  // All installed voices, in the same order on every call during a run.
  virtual QList<SpVoiceToken> GetVoices() const = 0;

  // Index into GetVoices(); later Speak calls use that voice.
  virtual void setVoice(int tokenIndex) = 0;
  virtual int voice() const = 0;
  // The voice chosen for the next text: an engine that has to load a voice's data first
  // may do it now, so that the text starts at once. Nothing to do for most engines.
  virtual void prepareVoice(int tokenIndex) { Q_UNUSED(tokenIndex); }
  // Waits up to `milliseconds` for the first sound of what is being spoken, enough of it
  // for the sound device to start playing, and passes it to the device at once, not on
  // the next turn of the event loop: at start-up the window's first picture would
  // otherwise come first, and a device that holds less than its prebuffer waits for more.
  // Engines that hand their sound over otherwise have nothing to do.
  virtual void passFirstSound(int milliseconds) { Q_UNUSED(milliseconds); }

  // -10 ... 10, from the next word on.
  virtual void setRate(int rate) = 0;
  virtual int rate() const = 0;

  // The loudness, from 0 (silent) to 100 (full).
  virtual void setVolume(int volume) = 0;
  virtual int volume() const = 0;

  // Queues the text (which may be wrapped in <pitch absmiddle="N">...</pitch>; the text
  // inside is always spoken literally). Returns the stream number of the text. With
  // SVSFPurgeBeforeSpeak and an empty text it only drops everything queued.
  virtual int Speak(const QString &text, int flags) = 0;

  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual bool isPaused() const = 0;

  // While set, speech goes into the stream (as fast as it can be made) instead of
  // the audio output. nullptr returns to the audio output. Not owned.
  virtual void setAudioOutputStream(SpFileStream *stream) = 0;

Q_SIGNALS:
  // streamPosition: bytes of sound of the stream so far (16-bit mono at the engine's rate).
  // StartStream: the text starts sounding. EndStream: it has been spoken, or purged; the
  // EndStream of a purged text comes from the event loop after the purging call.
  void StartStream(int streamNumber, qint64 streamPosition);
  void EndStream(int streamNumber, qint64 streamPosition);
  // characterPosition: 0-based offset of the word in the text given to Speak, markup
  // included, counted in UTF-16 units as QString counts; length likewise.
  void Word(int streamNumber, qint64 streamPosition, int characterPosition, int length);
  // A problem the user must know of (no audio output, voice data missing...). "No audio
  // output device was found; speech is not heard." comes once per run; speech then goes
  // on against a clock, with all its events.
  void Problem(const QString &message);
};

// The eSpeak NG voice object; nullptr when the engine cannot be initialised.
std::unique_ptr<SpVoice> createSpVoice(QObject *parent = nullptr);

// Starts the eSpeak NG engine and the listing of its voices on a thread of their own, so
// that the first voice object made later need not wait for them. Call it on the main
// thread, once the application object exists. `whenReady`, when given, runs on that
// thread once the engine is initialised and its voices are listed (what the window waits
// for): the place to start loading other libraries, which would otherwise slow the engine's
// own start (libraries are loaded one at a time, and loading competes for the process's
// memory map).
void prepareSpeechEngine(std::function<void()> whenReady = {});

} // namespace orlavo
