#pragma once

#include "platform/FliteEngine.h"
#include "platform/SpVoice.h"
#include "platform/VoiceStreams.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace orlavo {

// A speaking voice over Flite: texts are synthesised a sentence at a time on a worker
// thread, never more than a few seconds ahead of the listener, and played through the
// same player as the voice object, so word events come when the word is heard. Word
// positions are UTF-16 positions of the text given to Speak, as for the voice object.
// Speed and pitch are Flite's own values (words per minute, Hz); a change is heard from
// the next word on, in the speech already queued too.
class FliteVoice : public FliteSpeakingVoice {
  Q_OBJECT
public:
  explicit FliteVoice(FliteEngine *engine, QObject *parent = nullptr);
  ~FliteVoice() override;

  QList<SpVoiceToken> GetVoices() const override;
  void setVoice(int tokenIndex) override;
  int voice() const override { return m_voice; }
  // -10 ... 10 mapped onto the speed range, for callers that speak in rates.
  void setRate(int rate) override;
  int rate() const override { return m_rate; }
  void setVolume(int volume) override;
  int volume() const override { return m_volume; }
  int Speak(const QString &text, int flags) override;
  void Pause() override { m_streams.pause(); }
  void Resume() override { m_streams.resume(); }
  bool isPaused() const override { return m_streams.isPaused(); }
  void setAudioOutputStream(SpFileStream *stream) override { m_streams.setAudioOutputStream(stream); }

  void setSpeed(int wordsPerMinute) override;
  int speed() const { return m_speed; }
  void setPitch(int hertz) override;
  int pitch() const { return m_pitch; }

  // For measurements: the player behind the voice.
  AudioPlayer *player() { return &m_streams.player(); }

private:
  void run();
  // Synthesises one request; false when it was purged or the voice could not be loaded.
  bool synthesise(const SpeechRequest &job, quint64 generation);
  void deliver(quint64 generation, SpeechBlock block);
  void submit(SpeechRequest request);
  void purge();
  void handed(qint64 samples);

  FliteEngine *m_engine;
  int m_voice = 0;
  int m_rate = 0;
  int m_volume = 100;
  std::atomic<int> m_speed{kNaturalSpeed};
  std::atomic<int> m_pitch{0}; // 0: the voice's own

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<SpeechRequest> m_jobs;
  quint64 m_generation = 0; // raised by every purge
  qint64 m_ahead = 0;       // samples made that the player has not passed on
  bool m_stop = false;
  VoiceStreams m_streams; // after the worker's state: its hand-over may use it
  std::thread m_thread;
};

} // namespace orlavo
