/*
 * Serves one voice object from one channel of the shared eSpeak engine. The constructor opens the
 * channel. The streams send requests, purges and handed-on sample counts to it, and blocks come
 * back to this object's thread through a queued call. Voice indices refer to the engine's voice
 * list, which is read afresh on each call.
 */
#include "platform/EspeakVoice.h"

#include "platform/AudioOutput.h"

namespace orlavo {

EspeakVoice::EspeakVoice(EspeakEngine *engine, QObject *parent)
    : SpVoice(parent), m_engine(engine), m_channel(engine->openChannel([this] {
        // The wake runs on the worker thread under the engine's lock, so it only posts; with this
        // as the context, Qt drops the queued call if the voice is gone by then.
        QMetaObject::invokeMethod(
            this, [this] { m_streams.receive(m_engine->take(m_channel)); }, Qt::QueuedConnection);
      })),
      m_streams(*this, SynthesisBackEnd{
                           [this](SpeechRequest request) { m_engine->submit(m_channel, std::move(request)); },
                           [this] { m_engine->purge(m_channel); },
                           [this](qint64 samples) { m_engine->handed(m_channel, samples); },
                           engine->sampleRate()}) {}

EspeakVoice::~EspeakVoice() {
  m_engine->closeChannel(m_channel);
}

QList<SpVoiceToken> EspeakVoice::GetVoices() const {
  return m_engine->voices();
}

void EspeakVoice::setVoice(int tokenIndex) {
  if (tokenIndex >= 0 && tokenIndex < m_engine->voices().size())
    m_voice = tokenIndex;
}

void EspeakVoice::prepareVoice(int tokenIndex) {
  const QList<SpVoiceToken> tokens = m_engine->voices();
  if (tokenIndex >= 0 && tokenIndex < tokens.size())
    m_engine->preloadVoice(tokens[tokenIndex].id.toUtf8());
}

void EspeakVoice::passFirstSound(int milliseconds) {
  // What comes through the event loop later finds nothing left to take.
  const qint64 deviceStarts = qint64(m_engine->sampleRate()) * AudioOutput::kDeviceBufferMs / 1000;
  if (m_engine->waitForSound(m_channel, deviceStarts, std::chrono::milliseconds(milliseconds)))
    m_streams.receive(m_engine->take(m_channel));
}

void EspeakVoice::setRate(int rate) {
  rate = std::clamp(rate, -10, 10);
  // An unchanged rate returns here, so a repeated call does not restart the speech.
  if (rate == m_rate)
    return;
  m_rate = rate;
  m_engine->setRate(m_channel, m_rate);
  m_streams.restartFromNextWord();
}

void EspeakVoice::setVolume(int volume) {
  m_volume = std::clamp(volume, 0, 100);
  m_engine->setVolume(m_channel, m_volume);
}

int EspeakVoice::Speak(const QString &text, int flags) {
  SpeechRequest request;
  request.text = text;
  const QList<SpVoiceToken> tokens = m_engine->voices();
  if (m_voice < tokens.size())
    request.voiceId = tokens[m_voice].id.toUtf8();
  return m_streams.speak(std::move(request), flags);
}

void prepareSpeechEngine(std::function<void()> whenReady) {
  EspeakEngine::prepareInBackground(std::move(whenReady));
}

std::unique_ptr<SpVoice> createSpVoice(QObject *parent) {
  EspeakEngine *engine = EspeakEngine::instance();
  if (!engine)
    return nullptr;
  return std::make_unique<EspeakVoice>(engine, parent);
}

} // namespace orlavo
