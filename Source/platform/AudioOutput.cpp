/*
 * Picks the audio output from the environment and implements the null sink. The null sink plays
 * nothing and instead counts bytes as played against a QElapsedTimer scaled by its factor. Each
 * query and write first calls advance, which moves the consumed count forward by the elapsed time,
 * so free space and played time follow from written minus consumed.
 */
#include "platform/AudioOutput.h"

#include "platform/DeviceAudioModule.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace orlavo {

std::optional<double> AudioOutput::nullSinkFactorFromEnvironment() {
  const QString value = qEnvironmentVariable("ORLAVO_AUDIO").trimmed();
  // ORLAVO_AUDIO=null runs in real time, null:max has no clock, and null:20 runs twenty times
  // faster; an unparsable or negative factor falls back to 1.
  if (value == QLatin1String("null"))
    return 1.0;
  if (!value.startsWith(QLatin1String("null:")))
    return std::nullopt;
  const QString factor = value.mid(5);
  if (factor == QLatin1String("max"))
    return 0.0;
  bool ok = false;
  const double f = factor.toDouble(&ok);
  return ok && f >= 0 ? f : 1.0;
}

std::unique_ptr<AudioOutput> AudioOutput::create(int sampleRate) {
  if (const auto factor = nullSinkFactorFromEnvironment())
    return std::make_unique<NullAudioOutput>(sampleRate, *factor);
  return DeviceAudioModule::create(sampleRate);
}

bool AudioOutput::deviceAvailable() {
  return DeviceAudioModule::deviceAvailable();
}

// ---- NullAudioOutput

NullAudioOutput::NullAudioOutput(int sampleRate, double factor)
    : m_bytesPerSecond(sampleRate * 2), m_factor(factor) {
  // Like a device, and at most a second however fast the clock runs, so the player never
  // hands over much more than it would to a sound card.
  m_bufferBytes =
      factor > 0 ? (qint64(m_bytesPerSecond * (kDeviceBufferMs / 1000.0) * std::clamp(factor, 1.0, 5.0)) &
                    ~qint64(1))
                 : std::numeric_limits<qint64>::max() / 4;
}

bool NullAudioOutput::start() {
  m_running = true;
  m_suspended = false;
  m_written = 0;
  m_consumed = 0;
  m_clock.start();
  m_lastNs = 0;
  return true;
}

void NullAudioOutput::stop() {
  m_running = false;
}

void NullAudioOutput::advance() const {
  if (!m_running)
    return;
  const qint64 now = m_clock.nsecsElapsed();
  // While suspended, time passes without consumption but m_lastNs still moves, so resuming does
  // not catch up on the paused time.
  if (!m_suspended) {
    if (m_factor <= 0)
      m_consumed = double(m_written);
    else
      m_consumed = std::min(double(m_written),
                            m_consumed + double(now - m_lastNs) * 1e-9 * m_factor * m_bytesPerSecond);
  }
  m_lastNs = now;
}

qint64 NullAudioOutput::bytesFree() const {
  advance();
  // Example: a buffer of 8820 bytes with 10000 written and 5000 consumed leaves 3820 free; the
  // result is rounded down to whole 16-bit samples.
  return std::max<qint64>(0, m_bufferBytes - (m_written - qint64(m_consumed))) & ~qint64(1);
}

qint64 NullAudioOutput::write(const char *, qint64 length) {
  if (!m_running)
    return 0;
  advance();
  const qint64 n = std::min(length, bytesFree());
  m_written += n;
  // With no clock, what was just written counts as played at once.
  if (m_factor <= 0)
    advance();
  return n;
}

qint64 NullAudioOutput::processedUSecs() const {
  advance();
  return qint64(m_consumed * 1e6 / m_bytesPerSecond);
}

void NullAudioOutput::suspend() {
  advance();
  m_suspended = true;
}

void NullAudioOutput::resume() {
  advance();
  m_suspended = false;
}

} // namespace orlavo
