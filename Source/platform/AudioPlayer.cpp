#include "platform/AudioPlayer.h"

#include "platform/DeviceAudioModule.h"

#include <QPointer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace orlavo {

namespace {
// The user hears of a missing device once per run, not once per voice object.
std::atomic<bool> g_noDeviceReported{false};

// A wake-up never comes sooner than this after the last one: an output whose played
// position moves in steps would otherwise wake the thread again and again until it moves.
constexpr int kMinimumWaitMs = 1;
// How often an output that has not begun to play is asked whether it has.
constexpr int kStartPollMs = 5;
// Below this a sample is silence (-54 dBFS): the engines' pauses are digital zeros.
constexpr int kAudibleLevel = 64;
// How far a word may move onto its audible sound: the longest closure of a stop at the
// slowest rate, with the engine's lead-in.
constexpr double kLongestLeadSeconds = 0.25;
} // namespace

AudioPlayer::AudioPlayer(int sampleRate, QObject *parent) : QObject(parent), m_sampleRate(sampleRate) {
  // One wake-up per mark or refill, armed for the moment it is due: a reading costs a
  // few wake-ups per word, not a steady tick.
  m_tick.setTimerType(Qt::PreciseTimer);
  m_tick.setSingleShot(true);
  connect(&m_tick, &QTimer::timeout, this, &AudioPlayer::pump);
  // A device left open between utterances starts the next one without delay; after a
  // while of silence it is given back.
  m_idle.setSingleShot(true);
  m_idle.setInterval(3000);
  connect(&m_idle, &QTimer::timeout, this, [this] {
    if (!isBusy())
      endSession();
  });
  // The device's module loads on a thread of its own once the event loop runs (start-up
  // has done its own work by then), so the first word spoken need not wait for it.
  if (!AudioOutput::nullSinkFactorFromEnvironment()) {
    DeviceAudioModule::openAhead(sampleRate);
    QTimer::singleShot(0, this, [] { DeviceAudioModule::preload(); });
  }
}

AudioPlayer::~AudioPlayer() {
  ++m_generation;
  endSession();
}

QString AudioPlayer::noDeviceMessage() {
  return QStringLiteral("No audio output device was found; speech is not heard.");
}

void AudioPlayer::addMark(Mark mark) {
  // Marks stay in timeline order; a late word never goes before an earlier one.
  if (!m_marks.empty())
    mark.at = std::max(mark.at, m_marks.back().at);
  m_marks.push_back(mark);
}

void AudioPlayer::enqueue(SpeechBlock block) {
  auto base = m_streamBase.find(block.stream);
  if (base == m_streamBase.end()) {
    base = m_streamBase.insert(block.stream, m_queued);
    addMark({Mark::Start, m_queued, block.stream, 0});
  }
  for (const SpeechWordMark &w : block.words)
    addMark({Mark::Word, *base + w.sample, block.stream, w.sample, w.position, w.length, false});
  if (!block.pcm.empty()) {
    m_queued += qint64(block.pcm.size());
    m_pcm.push_back(std::move(block.pcm));
  }
  settleWordOnsets(block.endOfStream);
  if (block.endOfStream) {
    addMark({Mark::End, m_queued, block.stream, m_queued - *base});
    m_streamBase.erase(base);
  }
}

std::optional<qint64> AudioPlayer::firstAudibleSample(qint64 from, qint64 limit) const {
  qint64 chunkStart = m_written - qint64(m_frontOffset);
  for (const std::vector<qint16> &chunk : m_pcm) {
    const qint64 chunkEnd = chunkStart + qint64(chunk.size());
    if (chunkEnd > from) {
      const qint64 end = std::min(chunkEnd, limit);
      for (qint64 t = std::max(from, chunkStart); t < end; ++t) {
        if (std::abs(int(chunk[std::size_t(t - chunkStart)])) >= kAudibleLevel)
          return t;
      }
      if (end == limit)
        return limit;
    }
    chunkStart = chunkEnd;
  }
  return std::nullopt;
}

void AudioPlayer::settleWordOnsets(bool endOfStream) {
  auto first = m_marks.end();
  while (first != m_marks.begin() && !std::prev(first)->settled)
    --first;
  const auto longest = qint64(kLongestLeadSeconds * m_sampleRate);
  for (auto it = first; it != m_marks.end(); ++it) {
    Mark &m = *it;
    // Sound already handed to the output cannot be looked at again.
    if (m.at < m_written) {
      m.settled = true;
      continue;
    }
    // A word never moves past the next mark, so the order of the words stays.
    const auto next = std::next(it);
    const qint64 limit = next == m_marks.end() ? m.at + longest : std::min(m.at + longest, next->at);
    const std::optional<qint64> audible = firstAudibleSample(m.at, limit);
    if (!audible && !endOfStream)
      break; // its sound is still to come
    m.settled = true;
    // Silence to the limit: the word's sound is not in sight; it stays where it was put.
    if (!audible || *audible >= limit)
      continue;
    m.shift = *audible - m.at;
    m.at = *audible;
    m.streamSample += m.shift;
  }
}

void AudioPlayer::purge() {
  ++m_generation;
  m_pcm.clear();
  m_frontOffset = 0;
  m_marks.clear();
  m_streamBase.clear();
  endSession();
  m_queued = m_written = m_sessionBase = 0;
  m_tick.stop();
}

std::optional<AudioPlayer::Cut> AudioPlayer::cutAtFirstUnhandedWord() {
  const auto first = std::find_if(m_marks.begin(), m_marks.end(), [&](const Mark &m) {
    return m.kind == Mark::Word && m.at - m.shift >= m_written;
  });
  if (first == m_marks.end())
    return std::nullopt;
  Mark cut = *first;
  m_marks.erase(first, m_marks.end());
  // The word's sound is made again with its own lead-in.
  cut.at -= cut.shift;
  cut.streamSample -= cut.shift;
  // Keep the sound up to the word.
  qint64 keep = cut.at - m_written;
  std::size_t i = 0;
  for (; i < m_pcm.size() && keep > 0; ++i) {
    const qint64 available = qint64(m_pcm[i].size() - (i == 0 ? m_frontOffset : 0));
    if (keep < available) {
      m_pcm[i].resize(std::size_t(keep) + (i == 0 ? m_frontOffset : 0));
      keep = 0;
      ++i;
      break;
    }
    keep -= available;
  }
  m_pcm.erase(m_pcm.begin() + qsizetype(i), m_pcm.end());
  if (m_pcm.empty())
    m_frontOffset = 0;
  m_queued = cut.at;
  // Only the cut stream goes on where it was; later ones start again.
  m_streamBase.clear();
  m_streamBase.insert(cut.stream, cut.at - cut.streamSample);
  return Cut{cut.stream, cut.position, cut.streamSample};
}

void AudioPlayer::pause() {
  m_paused = true;
  m_tick.stop();
  if (m_sessionActive)
    m_output->suspend();
}

void AudioPlayer::resume() {
  m_paused = false;
  if (m_sessionActive)
    m_output->resume();
  pump();
}

bool AudioPlayer::ensureSession() {
  if (m_sessionActive)
    return true;
  if (!m_output) {
    m_output = AudioOutput::create(m_sampleRate);
    if (!m_output) {
      if (!g_noDeviceReported.exchange(true))
        Q_EMIT problem(noDeviceMessage());
      m_output = std::make_unique<NullAudioOutput>(m_sampleRate, 1.0);
    }
  }
  if (!m_output->start()) {
    // No sound server (Qt reports it only through error()), or the device is gone.
    if (!g_noDeviceReported.exchange(true))
      Q_EMIT problem(noDeviceMessage());
    m_output = std::make_unique<NullAudioOutput>(m_sampleRate, 1.0);
    m_output->start();
  }
  m_sessionActive = true;
  m_sessionBase = m_written;
  if (m_paused)
    m_output->suspend();
  return true;
}

void AudioPlayer::endSession() {
  if (m_sessionActive && m_output)
    m_output->stop();
  m_sessionActive = false;
  m_sessionBase = m_written;
}

qint64 AudioPlayer::playedSamples() const {
  if (!m_sessionActive)
    return m_written;
  const qint64 processed = (m_output->processedUSecs() * m_sampleRate + 500000) / 1000000;
  return m_sessionBase + std::clamp<qint64>(processed, 0, m_written - m_sessionBase);
}

bool AudioPlayer::startPending() const {
  return m_sessionActive && m_output->startPending();
}

void AudioPlayer::writePending() {
  if (m_pcm.empty())
    return;
  ensureSession();
  if (m_output->failed()) {
    if (!g_noDeviceReported.exchange(true))
      Q_EMIT problem(noDeviceMessage());
    // What the device held and never played is lost. Carry on on a clock, with as much
    // silence standing in for it, so the words in that sound keep their time.
    const qint64 played = playedSamples();
    endSession();
    m_output = std::make_unique<NullAudioOutput>(m_sampleRate, 1.0);
    ensureSession();
    m_sessionBase = played;
    const std::vector<qint16> silence(std::size_t(m_written - played), 0);
    m_output->write(reinterpret_cast<const char *>(silence.data()), qint64(silence.size()) * 2);
  }
  qint64 handedNow = 0;
  while (!m_pcm.empty()) {
    const qint64 free = m_output->bytesFree();
    if (free < 2)
      break;
    const std::vector<qint16> &front = m_pcm.front();
    const qint64 available = qint64(front.size() - m_frontOffset) * 2;
    const qint64 n = m_output->write(reinterpret_cast<const char *>(front.data() + m_frontOffset),
                                     std::min(available, free));
    if (n <= 0)
      break;
    m_frontOffset += std::size_t(n / 2);
    handedNow += n / 2;
    if (m_frontOffset >= front.size()) {
      m_pcm.pop_front();
      m_frontOffset = 0;
    }
  }
  if (handedNow > 0) {
    m_written += handedNow;
    Q_EMIT handed(handedNow);
  }
}

void AudioPlayer::fireDue() {
  const quint64 generation = m_generation;
  QPointer<AudioPlayer> self(this);
  while (!m_marks.empty()) {
    const qint64 played = playedSamples();
    // Sound the output holds but has not begun to play is not heard yet, not even its
    // first sample.
    const qint64 at = m_marks.front().at;
    if (at > played || (at == played && at < m_written && startPending()))
      break;
    const Mark m = m_marks.front();
    m_marks.pop_front();
    Q_EMIT markFired(m.at, played);
    switch (m.kind) {
    case Mark::Start:
      Q_EMIT streamStarted(m.stream, m.streamSample);
      break;
    case Mark::Word:
      Q_EMIT word(m.stream, m.streamSample, m.position, m.length);
      break;
    case Mark::End:
      Q_EMIT streamEnded(m.stream, m.streamSample);
      break;
    }
    // A handler may purge or delete the voice.
    if (!self || generation != m_generation)
      return;
  }
}

void AudioPlayer::pump() {
  const quint64 generation = m_generation;
  QPointer<AudioPlayer> self(this);
  writePending();
  if (!self || generation != m_generation)
    return;
  fireDue();
  if (!self || generation != m_generation)
    return;
  scheduleNext();
}

void AudioPlayer::scheduleNext() {
  if (!isBusy()) {
    m_tick.stop();
    m_idle.start();
    return;
  }
  m_idle.stop();
  if (m_paused) {
    m_tick.stop(); // resume() pumps again
    return;
  }
  const qint64 played = playedSamples();
  constexpr qint64 kNever = std::numeric_limits<qint64>::max();
  qint64 wait = kNever;
  // The next mark whose sound the output holds; a later one waits for its sound, and
  // the block that brings it pumps again.
  if (!m_marks.empty() && m_marks.front().at <= m_written)
    wait = m_marks.front().at - played;
  // Sound still queued goes out when half of what the output holds has been played, well
  // before the output runs dry.
  if (!m_pcm.empty())
    wait = std::min(wait, (m_written - played) / 2);
  if (wait == kNever) {
    m_tick.stop();
    return;
  }
  const double factor = m_output ? m_output->clockFactor() : 1.0;
  const double ms = factor > 0 ? double(std::max<qint64>(wait, 0)) * 1000.0 / m_sampleRate / factor : 0.0;
  int delay = factor > 0 ? std::max(kMinimumWaitMs, int(std::ceil(ms))) : 0;
  // Waiting for an output to start: its position says nothing of when that will be.
  if (startPending())
    delay = std::max(delay, kStartPollMs);
  m_tick.start(delay);
}

} // namespace orlavo
