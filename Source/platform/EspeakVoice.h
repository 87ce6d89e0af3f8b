#pragma once

#include "platform/EspeakEngine.h"
#include "platform/SpVoice.h"
#include "platform/VoiceStreams.h"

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
  void prepareVoice(int tokenIndex) override;
  void passFirstSound(int milliseconds) override;
  void setRate(int rate) override;
  int rate() const override { return m_rate; }
  void setVolume(int volume) override;
  int volume() const override { return m_volume; }
  int Speak(const QString &text, int flags) override;
  void Pause() override { m_streams.pause(); }
  void Resume() override { m_streams.resume(); }
  bool isPaused() const override { return m_streams.isPaused(); }
  void setAudioOutputStream(SpFileStream *stream) override { m_streams.setAudioOutputStream(stream); }
  SpFileStream *audioOutputStream() const { return m_streams.audioOutputStream(); }

  // For measurements: the player behind the voice.
  AudioPlayer *player() { return &m_streams.player(); }

private:
  EspeakEngine *m_engine;
  EspeakEngine::ChannelPtr m_channel;
  VoiceStreams m_streams;
  int m_voice = 0;
  int m_rate = 0;
  int m_volume = 100;
};

} // namespace orlavo
