/*
 * Runs Flite synthesis for the speaking voice on a worker thread and hands the sound to
 * VoiceStreams. VoiceStreams calls submit, purge and handed through the back end built in the
 * constructor. submit queues a request and starts the worker; run takes requests one at a time;
 * synthesise cuts each request into chunks and makes sound chunk by chunk. Every block goes back
 * through invokeMethod to deliver, on the voice object's thread. m_generation, raised by each
 * purge, lets deliver drop blocks made before the purge. m_ahead rises with each block and falls
 * through handed, and it holds the worker once kHighWater samples are waiting. The free functions
 * at the end reach the one FliteEngine for callers without a voice object.
 */
#include "platform/FliteVoice.h"

#include "platform/SpeechChunker.h"
#include "platform/SpeechMarkup.h"
#include "platform/WordTokenizer.h"

#include <algorithm>
#include <cmath>

namespace orlavo {

namespace {

// Sound the worker may make ahead of the listener.
constexpr qint64 kHighWater = FliteEngine::sampleRate() * 4;

} // namespace

FliteVoice::FliteVoice(FliteEngine *engine, QObject *parent)
    : FliteSpeakingVoice(parent), m_engine(engine),
      m_streams(*this, SynthesisBackEnd{[this](SpeechRequest request) { submit(std::move(request)); },
                                        [this] { purge(); }, [this](qint64 samples) { handed(samples); },
                                        FliteEngine::sampleRate()}) {}

// Setting m_stop and clearing the queue under the lock wakes the worker whether it waits for jobs
// or at the high-water mark. It then returns, so the join cannot hang on an empty queue.
FliteVoice::~FliteVoice() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
    ++m_generation;
    m_jobs.clear();
  }
  m_wake.notify_all();
  if (m_thread.joinable())
    m_thread.join();
}

// Each engine voice becomes one token, all with the same language value. A token's index in this
// list is the index setVoice takes and Speak passes to the engine.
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
  // An index out of range leaves the current voice in place.
  if (tokenIndex >= 0 && tokenIndex < m_engine->voices().size())
    m_voice = tokenIndex;
}

// Worked values: rate -10 gives factor 80/175, so round(170 × 0.457) = 78 wpm. Rate 0 gives 170
// wpm. Rate 10 gives factor 450/175, so 437 wpm.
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

// Clamped to 20...1000 wpm. Queued speech restarts only when the value really changes, so setting
// the same speed again costs nothing. The value is atomic because the worker reads it for each
// chunk.
void FliteVoice::setSpeed(int wordsPerMinute) {
  const int speed = std::clamp(wordsPerMinute, 20, 1000);
  if (m_speed.exchange(speed) != speed)
    m_streams.restartFromNextWord();
}

void FliteVoice::setPitch(int hertz) {
  // 0 means the voice's own mean, which synthesise looks up for each chunk.
  const int pitch = std::clamp(hertz, 0, 1000);
  if (m_pitch.exchange(pitch) != pitch)
    m_streams.restartFromNextWord();
}

void FliteVoice::submit(SpeechRequest request) {
  {
    std::lock_guard lock(m_mutex);
    m_jobs.push_back(std::move(request));
  }
  // The worker starts with the first text: the voice made at start, and often never used,
  // costs no thread, and the start makes none while a library is being loaded beside it.
  if (!m_thread.joinable())
    m_thread = std::thread([this] { run(); });
  m_wake.notify_all();
}

// Drops the queued requests and resets the samples counted ahead. Blocks already posted carry the
// old generation and are dropped in deliver. A worker inside synthesise sees the new generation at
// its next chunk and abandons the request.
void FliteVoice::purge() {
  {
    std::lock_guard lock(m_mutex);
    ++m_generation;
    m_jobs.clear();
    m_ahead = 0;
  }
  m_wake.notify_all();
}

void FliteVoice::handed(qint64 samples) {
  {
    std::lock_guard lock(m_mutex);
    // Clamped at zero, so hand-overs counted after a purge reset cannot push m_ahead below zero.
    // The wake lets a worker held at the high-water mark go on.
    m_ahead = std::max<qint64>(0, m_ahead - samples);
  }
  m_wake.notify_all();
}

int FliteVoice::Speak(const QString &text, int flags) {
  SpeechRequest request;
  request.text = text;
  request.voiceId = QByteArray::number(m_voice);
  return m_streams.speak(std::move(request), flags);
}

void FliteVoice::deliver(quint64 generation, SpeechBlock block) {
  {
    std::lock_guard lock(m_mutex);
    // The test runs on the voice's thread, after the worker posted the block; a purge in between
    // makes the block stale.
    if (generation != m_generation)
      return; // purged meanwhile
  }
  std::vector<SpeechBlock> blocks;
  blocks.push_back(std::move(block));
  m_streams.receive(std::move(blocks));
}

void FliteVoice::run() {
  for (;;) {
    SpeechRequest job;
    quint64 generation = 0;
    {
      std::unique_lock lock(m_mutex);
      // The job and the generation are taken under one lock, so a purge after this point is
      // noticed at the first chunk.
      m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
      if (m_stop)
        return;
      job = std::move(m_jobs.front());
      m_jobs.pop_front();
      generation = m_generation;
    }
    // A request that ran to the end gets an empty end-of-stream block. A failed request has
    // already closed its stream with the problem block, and a purged one sends nothing.
    if (synthesise(job, generation)) {
      SpeechBlock end;
      end.stream = job.stream;
      end.endOfStream = true;
      QMetaObject::invokeMethod(
          this, [this, generation, b = std::move(end)]() mutable { deliver(generation, std::move(b)); });
    }
  }
}

// Words are taken from the text inside the markup, offset by innerStart so their positions count
// in the whole text. streamSample starts at the request's firstSample, so word marks that Flite
// counts from each chunk's start are shifted to count from the stream's start.
bool FliteVoice::synthesise(const SpeechRequest &job, quint64 generation) {
  const int voice = job.voiceId.toInt();
  const SpeechMarkup markup = SpeechMarkup::parse(job.text);
  const QStringView inner = QStringView(job.text).mid(markup.innerStart, markup.innerLength);
  QList<TextWord> words = WordTokenizer::words(inner, markup.innerStart);
  // Taken up again after a change: the words before resumeAt were heard already.
  words.removeIf([&job](const TextWord &w) { return w.start < job.resumeAt; });
  const QList<SpeechChunk> chunks = SpeechChunker::split(job.text, words);
  qint64 streamSample = job.firstSample;
  for (const SpeechChunk &chunk : chunks) {
    {
      std::unique_lock lock(m_mutex);
      // Holds here while kHighWater or more samples wait unplayed. A stop or purge during the wait
      // ends the request without an end block.
      m_wake.wait(lock, [&] { return m_stop || m_generation != generation || m_ahead < kHighWater; });
      if (m_stop || m_generation != generation)
        return false;
    }
    // Read for each chunk, so a change applies from the next chunk: at 340 wpm the stretch is
    // 170/340 = 0.5, and at 85 wpm it is 2. Pitch 0 takes the voice's own mean, or 100 Hz when
    // that cannot be read.
    const double stretch = double(kNaturalSpeed) / std::max(1, m_speed.load());
    double f0 = m_pitch.load();
    if (f0 <= 0)
      f0 = m_engine->defaultF0Mean(voice).value_or(100.0);
    const auto speech = m_engine->synthesise(
        voice, QStringView(job.text).mid(chunk.start, chunk.end - chunk.start), stretch, f0);
    SpeechBlock block;
    block.stream = job.stream;
    // A voice that cannot be loaded ends the stream with a problem, and the rest of the request is
    // dropped.
    if (!speech) {
      block.problem = fliteVoiceNotLoadedMessage();
      block.endOfStream = true;
      QMetaObject::invokeMethod(
          this, [this, generation, b = std::move(block)]() mutable { deliver(generation, std::move(b)); });
      return false;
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
      // Counted before posting, so the high-water test for the next chunk already includes this
      // block.
      m_ahead += qint64(block.pcm.size());
    }
    QMetaObject::invokeMethod(
        this, [this, generation, b = std::move(block)]() mutable { deliver(generation, std::move(b)); });
  }
  return true;
}

QString fliteVoiceNotLoadedMessage() {
  return QStringLiteral("The Flite voice could not be loaded.");
}

QList<FliteVoiceInfo> fliteVoices() {
  FliteEngine *engine = FliteEngine::instance();
  return engine ? engine->voices() : QList<FliteVoiceInfo>();
}

std::optional<double> fliteDefaultPitch(int voice) {
  FliteEngine *engine = FliteEngine::instance();
  return engine ? engine->defaultF0Mean(voice) : std::nullopt;
}

// Only the sound is returned; Flite's word marks are dropped.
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
  // The voice shares the process's single engine, and the caller owns the voice.
  return std::make_unique<FliteVoice>(engine, parent);
}

} // namespace orlavo
