#pragma once

#include "platform/AudioPlayer.h"
#include "platform/FliteEngine.h"
#include "platform/SpVoice.h"

#include <QSet>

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
// Speed and pitch are Flite's own values (words per minute, Hz); a change applies to
// the next sentence.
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
  void Pause() override { m_player.pause(); }
  void Resume() override { m_player.resume(); }
  bool isPaused() const override { return m_player.isPaused(); }
  void setAudioOutputStream(SpFileStream *stream) override { m_outputStream = stream; }

  void setSpeed(int wordsPerMinute) override;
  int speed() const { return m_speed; }
  void setPitch(int hertz) override;
  int pitch() const { return m_pitch; }

private:
  struct Job {
    int stream = 0;
    QString text;
    int voice = 0;
  };
  struct Delivery {
    quint64 generation = 0;
    SpeechBlock block;
  };

  void run();
  void deliver(quint64 generation, SpeechBlock block);
  void purgeAll();

  FliteEngine *m_engine;
  AudioPlayer m_player;
  int m_voice = 0;
  int m_rate = 0;
  int m_volume = 100;
  std::atomic<int> m_speed{kNaturalSpeed};
  std::atomic<int> m_pitch{0}; // 0: the voice's own
  int m_lastStream = 0;
  QList<int> m_open;
  SpFileStream *m_outputStream = nullptr;
  QSet<int> m_fileStarted; // streams written to the file that have raised their start

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<Job> m_jobs;
  quint64 m_generation = 0; // raised by every purge
  qint64 m_ahead = 0;       // samples made that the player has not passed on
  bool m_stop = false;
  std::thread m_thread;
};

} // namespace orlavo
