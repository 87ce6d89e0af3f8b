#pragma once

#include "platform/AudioOutput.h"
#include "platform/SpeechBlock.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace orlavo {

// Plays the voice's sound and fires each stream's start, word and end marks on the GUI
// thread when playback reaches their sample, so a word is reported while it is heard.
// Everything runs on the thread that owns the player. Sound goes to the audio device;
// with ORLAVO_AUDIO=null[:factor], or when there is no device, to a null sink with a
// clock (the latter reported once per run through problem()).
class AudioPlayer : public QObject {
  Q_OBJECT
public:
  explicit AudioPlayer(int sampleRate, QObject *parent = nullptr);
  ~AudioPlayer() override;

  // Takes the block's sound and marks; pump() then plays what it can.
  void enqueue(SpeechBlock block);
  // Passes queued sound to the output and fires the marks that are due.
  void pump();
  // Drops all sound and marks not played yet.
  void purge();

  // The first word whose sound has not reached the output yet.
  struct Cut {
    int stream = 0;
    int position = 0;        // the word's position in its text
    qint64 streamSample = 0; // where its sound starts in the stream
  };
  // Drops the sound and marks from that word on (later streams included) so the words
  // can be synthesised again, e.g. at a new rate. nullopt (and nothing dropped) when
  // every queued word has reached the output.
  std::optional<Cut> cutAtFirstUnhandedWord();
  void pause();
  void resume();
  bool isPaused() const { return m_paused; }
  // Something is queued or still sounding.
  bool isBusy() const { return !m_pcm.empty() || !m_marks.empty(); }

  // Samples played since the player started (or since the last purge).
  qint64 playedSamples() const;
  // The output holds sound it has not begun to play.
  bool startPending() const;
  // Samples given to the output so far, on the same timeline.
  qint64 handedSamples() const { return m_written; }

  static QString noDeviceMessage();

Q_SIGNALS:
  void streamStarted(int stream, qint64 streamSample);
  void word(int stream, qint64 streamSample, int position, int length);
  void streamEnded(int stream, qint64 streamSample);
  // Sound passed to the output (frames), for flow control and measurements.
  void handed(qint64 samples);
  // A mark fired: where it belongs on the timeline and where playback was (samples).
  void markFired(qint64 markSample, qint64 playedSample);
  void problem(const QString &message);

private:
  struct Mark {
    enum Kind { Start, Word, End } kind;
    qint64 at; // on the player's timeline
    int stream;
    qint64 streamSample;
    int position = 0;
    int length = 0;
    // A word waits here until the sound after its sample is queued, to be moved onto the
    // sound's first audible sample; shift says how far it was moved.
    bool settled = true;
    qint64 shift = 0;
  };

  bool ensureSession();
  void endSession();
  void writePending();
  void fireDue();
  // Arms the one timer for the next mark due or the next refill of the output.
  void scheduleNext();
  void addMark(Mark mark);
  // Moves each word not settled yet to where its sound becomes audible: engines place a
  // word where its sound starts, silence included, and a word that begins with a stop
  // ("k", "p", "t") starts with tens of milliseconds of closure before the burst heard.
  void settleWordOnsets(bool endOfStream);
  // The first timeline sample at or after `from` and before `limit` that is heard, within
  // the sound queued and not yet handed; nullopt when the queued sound ends first, and
  // `limit` when all of it is silent.
  std::optional<qint64> firstAudibleSample(qint64 from, qint64 limit) const;

  int m_sampleRate;
  std::unique_ptr<AudioOutput> m_output;
  bool m_sessionActive = false;
  bool m_paused = false;
  qint64 m_sessionBase = 0; // timeline sample where the output session started
  qint64 m_queued = 0;      // timeline samples enqueued
  qint64 m_written = 0;     // timeline samples handed to the output
  std::deque<std::vector<qint16>> m_pcm;
  std::size_t m_frontOffset = 0;
  std::deque<Mark> m_marks;
  QHash<int, qint64> m_streamBase;
  quint64 m_generation = 0;
  QTimer m_tick;
  QTimer m_idle;
};

} // namespace orlavo
