#pragma once

#include "platform/AudioPlayer.h"
#include "platform/EspeakEngine.h"
#include "platform/SpVoice.h"

#include <QHash>
#include <QList>

namespace orlavo {

class SpFileStream;

// The voice object over eSpeak NG: requests go to the engine's synthesis thread, the
// sound comes back to the player (or to the file stream while one is set), and the
// events are raised when the sound is heard (or written).
class EspeakVoice : public SpVoice {
  Q_OBJECT
public:
  EspeakVoice(EspeakEngine *engine, QObject *parent = nullptr);
  ~EspeakVoice() override;

  QList<SpVoiceToken> GetVoices() const override;
  void setVoice(int tokenIndex) override;
  int voice() const override { return m_voice; }
  void setRate(int rate) override;
  int rate() const override { return m_rate; }
  void setVolume(int volume) override;
  int volume() const override { return m_volume; }
  int Speak(const QString &text, int flags) override;
  void Pause() override;
  void Resume() override;
  bool isPaused() const override;
  void setAudioOutputStream(SpFileStream *stream) override;
  SpFileStream *audioOutputStream() const { return m_outputStream; }

  // For measurements: the player behind the voice.
  AudioPlayer *player() { return &m_player; }

private:
  struct FileTarget {
    SpFileStream *stream = nullptr;
    qint64 samples = 0;
    bool started = false;
  };

  void drain();
  void purgeAll();
  void writeToFile(int stream, SpeechBlock &block);
  void reportProblem(const QString &message);
  void streamFinished(int stream, qint64 streamSample);
  void restartFromNextWord();

  EspeakEngine *m_engine;
  EspeakEngine::ChannelPtr m_channel;
  AudioPlayer m_player;
  int m_voice = 0;
  int m_rate = 0;
  int m_volume = 100;
  int m_lastStream = 0;
  QList<int> m_open;                    // spoken and not yet ended, in order
  QHash<int, SpeechRequest> m_requests; // the open streams' texts
  QHash<int, FileTarget> m_fileTargets;
  SpFileStream *m_outputStream = nullptr;
};

} // namespace orlavo
