#include "platform/FliteVoice.h"

#include "platform/SpFileStream.h"
#include "platform/SpeechChunker.h"
#include "platform/SpeechMarkup.h"
#include "platform/WordTokenizer.h"

#include <QEventLoop>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace orlavo {

namespace {

// Sound the worker may make ahead of the listener.
constexpr qint64 kHighWater = FliteEngine::sampleRate() * 4;

} // namespace

FliteVoice::FliteVoice(FliteEngine *engine, QObject *parent)
    : FliteSpeakingVoice(parent), m_engine(engine), m_player(FliteEngine::sampleRate()) {
  connect(&m_player, &AudioPlayer::streamStarted, this,
          [this](int stream, qint64 sample) { Q_EMIT StartStream(stream, sample * 2); });
  connect(&m_player, &AudioPlayer::word, this, [this](int stream, qint64 sample, int position, int length) {
    Q_EMIT Word(stream, sample * 2, position, length);
  });
  connect(&m_player, &AudioPlayer::streamEnded, this, [this](int stream, qint64 sample) {
    m_open.removeOne(stream);
    Q_EMIT EndStream(stream, sample * 2);
  });
  connect(&m_player, &AudioPlayer::handed, this, [this](qint64 samples) {
    std::lock_guard lock(m_mutex);
    m_ahead = std::max<qint64>(0, m_ahead - samples);
    m_wake.notify_all();
  });
  connect(&m_player, &AudioPlayer::problem, this, [this](const QString &message) {
    QMetaObject::invokeMethod(
        this, [this, message] { Q_EMIT Problem(message); }, Qt::QueuedConnection);
  });
  m_thread = std::thread([this] { run(); });
}

FliteVoice::~FliteVoice() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
    ++m_generation;
    m_jobs.clear();
  }
  m_wake.notify_all();
  m_thread.join();
}

QList<SpVoiceToken> FliteVoice::GetVoices() const {
  QList<SpVoiceToken> tokens;
  for (const FliteVoiceInfo &info : m_engine->voices()) {
    SpVoiceToken token;
    token.id = info.name;
    token.description = QStringLiteral("Flite ") + info.name;
    token.attributes = {{QStringLiteral("Name"), info.name},
                        {QStringLiteral("Language"), QStringLiteral("409")},
                        {QStringLiteral("Gender"), info.gender},
                        {QStringLiteral("Vendor"), QStringLiteral("Carnegie Mellon University")},
                        {QStringLiteral("Age"), QString::number(info.age)}};
    tokens.append(token);
  }
  return tokens;
}

void FliteVoice::setVoice(int tokenIndex) {
  if (tokenIndex >= 0 && tokenIndex < m_engine->voices().size())
    m_voice = tokenIndex;
}

void FliteVoice::setRate(int rate) {
  m_rate = std::clamp(rate, -10, 10);
  // The same spread as the voice object: a third of the speed at -10, about 2.6 times at 10.
  const double factor =
      m_rate < 0 ? std::pow(80.0 / 175.0, -m_rate / 10.0) : std::pow(450.0 / 175.0, m_rate / 10.0);
  setSpeed(int(std::lround(kNaturalSpeed * factor)));
}

void FliteVoice::setVolume(int volume) {
  m_volume = std::clamp(volume, 0, 100);
}

void FliteVoice::setSpeed(int wordsPerMinute) {
  m_speed = std::clamp(wordsPerMinute, 20, 1000);
}

void FliteVoice::setPitch(int hertz) {
  m_pitch = std::clamp(hertz, 0, 1000);
}

void FliteVoice::purgeAll() {
  {
    std::lock_guard lock(m_mutex);
    ++m_generation;
    m_jobs.clear();
    m_ahead = 0;
  }
  m_wake.notify_all();
  m_player.purge();
  for (int stream : std::as_const(m_open))
    QMetaObject::invokeMethod(
        this, [this, stream] { Q_EMIT EndStream(stream, 0); }, Qt::QueuedConnection);
  m_open.clear();
}

int FliteVoice::Speak(const QString &text, int flags) {
  if (flags & SVSFPurgeBeforeSpeak) {
    purgeAll();
    if (text.isEmpty())
      return 0;
  }
  const int stream = ++m_lastStream;
  m_open.append(stream);
  {
    std::lock_guard lock(m_mutex);
    m_jobs.push_back({stream, text, m_voice});
  }
  m_wake.notify_all();
  if (!(flags & SVSFlagsAsync)) {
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

void FliteVoice::deliver(quint64 generation, SpeechBlock block) {
  {
    std::lock_guard lock(m_mutex);
    if (generation != m_generation)
      return; // purged meanwhile
  }
  if (!block.problem.isEmpty())
    QMetaObject::invokeMethod(
        this, [this, message = block.problem] { Q_EMIT Problem(message); }, Qt::QueuedConnection);
  if (!m_open.contains(block.stream))
    return;
  if (m_outputStream) {
    // Speech into a file: as fast as it is made, the events at once.
    QPointer<FliteVoice> self(this);
    const int stream = block.stream;
    if (!m_fileStarted.contains(stream)) {
      m_fileStarted.insert(stream);
      Q_EMIT StartStream(stream, 0);
      if (!self || !m_open.contains(stream))
        return;
    }
    for (const SpeechWordMark &w : std::as_const(block.words)) {
      Q_EMIT Word(stream, w.sample * 2, w.position, w.length);
      if (!self || !m_open.contains(stream))
        return;
    }
    if (!block.pcm.empty())
      m_outputStream->writeSamples(block.pcm.data(), qsizetype(block.pcm.size()), FliteEngine::sampleRate());
    {
      std::lock_guard lock(m_mutex);
      m_ahead = std::max<qint64>(0, m_ahead - qint64(block.pcm.size()));
    }
    m_wake.notify_all();
    if (block.endOfStream) {
      m_open.removeOne(stream);
      m_fileStarted.remove(stream);
      Q_EMIT EndStream(stream, 0);
    }
    return;
  }
  m_player.enqueue(std::move(block));
  m_player.pump();
}

void FliteVoice::run() {
  for (;;) {
    Job job;
    quint64 generation = 0;
    {
      std::unique_lock lock(m_mutex);
      m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
      if (m_stop)
        return;
      job = std::move(m_jobs.front());
      m_jobs.pop_front();
      generation = m_generation;
    }
    const SpeechMarkup markup = SpeechMarkup::parse(job.text);
    const QStringView inner = QStringView(job.text).mid(markup.innerStart, markup.innerLength);
    const QList<TextWord> words = WordTokenizer::words(inner, markup.innerStart);
    const QList<SpeechChunk> chunks = SpeechChunker::split(job.text, words);
    qint64 streamSample = 0;
    bool purged = false;
    for (const SpeechChunk &chunk : chunks) {
      {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [&] { return m_stop || m_generation != generation || m_ahead < kHighWater; });
        if (m_stop || m_generation != generation) {
          purged = true;
          break;
        }
      }
      const double stretch = double(kNaturalSpeed) / std::max(1, m_speed.load());
      double f0 = m_pitch.load();
      if (f0 <= 0)
        f0 = m_engine->defaultF0Mean(job.voice).value_or(100.0);
      const auto speech = m_engine->synthesise(
          job.voice, QStringView(job.text).mid(chunk.start, chunk.end - chunk.start), stretch, f0);
      SpeechBlock block;
      block.stream = job.stream;
      if (!speech) {
        block.problem = QStringLiteral("The Flite voice could not be loaded.");
        block.endOfStream = true;
        QMetaObject::invokeMethod(
            this, [this, generation, b = std::move(block)]() mutable { deliver(generation, std::move(b)); });
        purged = true;
        break;
      }
      for (SpeechWordMark w : speech->words) {
        w.sample += streamSample;
        w.position += chunk.start;
        block.words.append(w);
      }
      block.pcm = speech->pcm;
      streamSample += qint64(block.pcm.size());
      {
        std::lock_guard lock(m_mutex);
        m_ahead += qint64(block.pcm.size());
      }
      QMetaObject::invokeMethod(
          this, [this, generation, b = std::move(block)]() mutable { deliver(generation, std::move(b)); });
    }
    if (!purged) {
      SpeechBlock end;
      end.stream = job.stream;
      end.endOfStream = true;
      QMetaObject::invokeMethod(
          this, [this, generation, b = std::move(end)]() mutable { deliver(generation, std::move(b)); });
    }
  }
}

QList<FliteVoiceInfo> fliteVoices() {
  FliteEngine *engine = FliteEngine::instance();
  return engine ? engine->voices() : QList<FliteVoiceInfo>();
}

std::optional<double> fliteDefaultPitch(int voice) {
  FliteEngine *engine = FliteEngine::instance();
  return engine ? engine->defaultF0Mean(voice) : std::nullopt;
}

std::optional<std::vector<qint16>> fliteSound(int voice, QStringView text, double durationStretch,
                                              double f0Mean) {
  FliteEngine *engine = FliteEngine::instance();
  if (!engine)
    return std::nullopt;
  auto speech = engine->synthesise(voice, text, durationStretch, f0Mean);
  if (!speech)
    return std::nullopt;
  return std::move(speech->pcm);
}

std::unique_ptr<FliteSpeakingVoice> createFliteVoice(QObject *parent) {
  FliteEngine *engine = FliteEngine::instance();
  if (!engine)
    return nullptr;
  return std::make_unique<FliteVoice>(engine, parent);
}

} // namespace orlavo
