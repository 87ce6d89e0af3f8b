#include "platform/EspeakVoice.h"

#include "platform/SpFileStream.h"

#include <QEventLoop>
#include <QPointer>

namespace orlavo {

EspeakVoice::EspeakVoice(EspeakEngine *engine, QObject *parent)
    : SpVoice(parent), m_engine(engine), m_player(engine->sampleRate()) {
  m_channel = m_engine->openChannel(
      [this] { QMetaObject::invokeMethod(this, &EspeakVoice::drain, Qt::QueuedConnection); });
  connect(&m_player, &AudioPlayer::streamStarted, this,
          [this](int stream, qint64 sample) { Q_EMIT StartStream(stream, sample * 2); });
  connect(&m_player, &AudioPlayer::word, this, [this](int stream, qint64 sample, int position, int length) {
    Q_EMIT Word(stream, sample * 2, position, length);
  });
  connect(&m_player, &AudioPlayer::streamEnded, this, &EspeakVoice::streamFinished);
  connect(&m_player, &AudioPlayer::handed, this,
          [this](qint64 samples) { m_engine->handed(m_channel, samples); });
  connect(&m_player, &AudioPlayer::problem, this, &EspeakVoice::reportProblem);
}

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

void EspeakVoice::setRate(int rate) {
  rate = std::clamp(rate, -10, 10);
  if (rate == m_rate)
    return;
  m_rate = rate;
  m_engine->setRate(m_channel, m_rate);
  restartFromNextWord();
}

void EspeakVoice::restartFromNextWord() {
  // The sound made ahead of the listener was made at the old rate: make it again from
  // the first word not yet given to the output, so the new rate is heard from the next
  // word on. (Speech into a file just changes at its next sentence.)
  if (m_open.isEmpty() || !m_fileTargets.isEmpty())
    return;
  const std::optional<AudioPlayer::Cut> cut = m_player.cutAtFirstUnhandedWord();
  if (!cut)
    return;
  m_engine->purge(m_channel);
  bool later = false;
  for (int stream : std::as_const(m_open)) {
    SpeechRequest request = m_requests.value(stream);
    if (stream == cut->stream) {
      request.resumeAt = cut->position;
      request.firstSample = cut->streamSample;
      later = true;
    } else if (!later) {
      continue; // all of it reached the output already
    }
    m_engine->submit(m_channel, std::move(request));
  }
}

void EspeakVoice::setVolume(int volume) {
  m_volume = std::clamp(volume, 0, 100);
  m_engine->setVolume(m_channel, m_volume);
}

void EspeakVoice::reportProblem(const QString &message) {
  // Raised outside the call that found it, so a handler never runs inside Speak.
  QMetaObject::invokeMethod(
      this, [this, message] { Q_EMIT Problem(message); }, Qt::QueuedConnection);
}

void EspeakVoice::streamFinished(int stream, qint64 streamSample) {
  m_open.removeOne(stream);
  m_requests.remove(stream);
  m_fileTargets.remove(stream);
  Q_EMIT EndStream(stream, streamSample * 2);
}

void EspeakVoice::purgeAll() {
  m_engine->purge(m_channel);
  m_player.purge();
  m_fileTargets.clear();
  // Purged streams end too; the events come from the event loop, so a voice
  // disconnected right after the purge raises none.
  for (int stream : std::as_const(m_open)) {
    QMetaObject::invokeMethod(
        this, [this, stream] { Q_EMIT EndStream(stream, 0); }, Qt::QueuedConnection);
  }
  m_open.clear();
  m_requests.clear();
}

int EspeakVoice::Speak(const QString &text, int flags) {
  if (flags & SVSFPurgeBeforeSpeak) {
    purgeAll();
    if (text.isEmpty())
      return 0;
  }
  const int stream = ++m_lastStream;
  SpeechRequest request;
  request.stream = stream;
  request.text = text;
  const QList<SpVoiceToken> tokens = m_engine->voices();
  if (m_voice < tokens.size())
    request.voiceId = tokens[m_voice].id.toUtf8();
  m_open.append(stream);
  if (m_outputStream)
    m_fileTargets.insert(stream, {m_outputStream});
  m_requests.insert(stream, request);
  m_engine->submit(m_channel, std::move(request));

  if (!(flags & SVSFlagsAsync)) {
    // Synchronous: wait for the end of this text, letting events (ours included) run.
    QPointer<EspeakVoice> self(this);
    QEventLoop loop;
    connect(this, &SpVoice::EndStream, &loop, [&loop, stream](int ended, qint64) {
      if (ended == stream)
        loop.quit();
    });
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (m_open.contains(stream))
      loop.exec();
  }
  return stream;
}

void EspeakVoice::Pause() {
  m_player.pause();
}

void EspeakVoice::Resume() {
  m_player.resume();
}

bool EspeakVoice::isPaused() const {
  return m_player.isPaused();
}

void EspeakVoice::setAudioOutputStream(SpFileStream *stream) {
  m_outputStream = stream;
}

void EspeakVoice::writeToFile(int stream, SpeechBlock &block) {
  // Handlers of the events may purge the voice; look the target up again after each.
  QPointer<EspeakVoice> self(this);
  auto alive = [&] { return self && m_fileTargets.contains(stream); };
  if (!m_fileTargets[stream].started) {
    m_fileTargets[stream].started = true;
    Q_EMIT StartStream(stream, 0);
  }
  for (const SpeechWordMark &w : std::as_const(block.words)) {
    if (!alive())
      return;
    Q_EMIT Word(stream, w.sample * 2, w.position, w.length);
  }
  if (!alive())
    return;
  FileTarget &target = m_fileTargets[stream];
  if (!block.pcm.empty()) {
    target.stream->writeSamples(block.pcm.data(), qsizetype(block.pcm.size()), m_engine->sampleRate());
    target.samples += qint64(block.pcm.size());
    m_engine->handed(m_channel, qint64(block.pcm.size()));
  }
  if (block.endOfStream)
    streamFinished(stream, target.samples);
}

void EspeakVoice::drain() {
  std::vector<SpeechBlock> blocks = m_engine->take(m_channel);
  QPointer<EspeakVoice> self(this);
  for (SpeechBlock &block : blocks) {
    if (!self)
      return;
    if (!block.problem.isEmpty())
      reportProblem(block.problem);
    if (!m_open.contains(block.stream))
      continue; // purged meanwhile by a handler
    if (m_fileTargets.contains(block.stream))
      writeToFile(block.stream, block);
    else
      m_player.enqueue(std::move(block));
  }
  if (self && !blocks.empty())
    m_player.pump();
}

std::unique_ptr<SpVoice> createSpVoice(QObject *parent) {
  EspeakEngine *engine = EspeakEngine::instance();
  if (!engine)
    return nullptr;
  return std::make_unique<EspeakVoice>(engine, parent);
}

} // namespace orlavo
