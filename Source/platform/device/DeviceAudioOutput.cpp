#include "platform/device/DeviceAudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace orlavo {

namespace {

// Qt 6.4's PulseAudio sink asks the server to drain its stream when the stream runs dry,
// giving the server a raw pointer to the sink for the answer, and stopping the sink does
// not withdraw that request. Deleting the sink before the answer comes (the end of a
// reading is exactly that moment) lets the answer call into freed memory. A stopped sink
// is kept until the answer has surely come: the server answers within one round trip.
class RetiredSinks {
public:
  static RetiredSinks &instance() {
    // Never destroyed: sinks still waiting at exit stay reachable and are not deleted
    // while the sound server may still answer them.
    static auto *sinks = new RetiredSinks;
    return *sinks;
  }

  void retire(std::unique_ptr<QAudioSink> sink) {
    sink->reset(); // drops what is still queued: a stop is heard at once
    sink->stop();
    if (!QCoreApplication::instance()) {
      m_waiting.push_back(std::move(sink));
      return;
    }
    QAudioSink *raw = sink.get();
    m_waiting.push_back(std::move(sink));
    QTimer::singleShot(kGraceMs, QCoreApplication::instance(), [this, raw] { release(raw); });
  }

private:
  static constexpr int kGraceMs = 2000;

  void release(QAudioSink *sink) {
    std::erase_if(m_waiting, [sink](const std::unique_ptr<QAudioSink> &s) { return s.get() == sink; });
  }

  std::vector<std::unique_ptr<QAudioSink>> m_waiting;
};

} // namespace

DeviceAudioOutput::DeviceAudioOutput(int sampleRate) : m_sampleRate(sampleRate) {}

DeviceAudioOutput::~DeviceAudioOutput() {
  stop();
}

bool DeviceAudioOutput::deviceAvailable() {
  return !QMediaDevices::defaultAudioOutput().isNull();
}

bool DeviceAudioOutput::start() {
  stop();
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull())
    return false;
  QAudioFormat format;
  format.setSampleRate(m_sampleRate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  m_sink = std::make_unique<QAudioSink>(device, format);
  // A short device buffer: pause and purge take effect quickly.
  m_sink->setBufferSize(m_sampleRate * 2 / 5);
  m_io = m_sink->start();
  m_written = 0;
  m_lastUSecs = 0;
  hold(0);
  // Without a sound server Qt sends no signal; the error is only seen here.
  if (!m_io || m_sink->error() != QAudio::NoError) {
    stop();
    return false;
  }
  return true;
}

void DeviceAudioOutput::stop() {
  m_io = nullptr;
  if (m_sink)
    RetiredSinks::instance().retire(std::move(m_sink));
}

qint64 DeviceAudioOutput::bytesFree() const {
  if (!m_sink)
    return 0;
  const qint64 free = m_sink->bytesFree();
  if (m_held)
    noticeStart(free);
  return free & ~qint64(1);
}

qint64 DeviceAudioOutput::write(const char *data, qint64 length) {
  if (!m_io)
    return 0;
  const qint64 n = std::max<qint64>(0, m_io->write(data, length & ~qint64(1)));
  m_written += n;
  m_freeAfterWrite = m_sink->bytesFree();
  return n;
}

void DeviceAudioOutput::hold(qint64 usecs) const {
  m_held = true;
  m_flowFromUSecs = usecs;
  m_freeAfterWrite = m_sink->bytesFree();
  m_holdClock.start();
}

qint64 DeviceAudioOutput::bytesToUSecs(qint64 bytes) const {
  return bytes * 1000000 / (qint64(m_sampleRate) * 2);
}

void DeviceAudioOutput::noticeStart(qint64 free) const {
  // A server that never starts (sound shorter than its prebuffer) must not stop the clock.
  constexpr qint64 kLongestHoldMs = 2000;
  // The server asks for more only once it plays, as much as it has taken.
  const qint64 taken = free - m_freeAfterWrite;
  if (taken <= 0 && m_holdClock.elapsed() < kLongestHoldMs)
    return;
  m_held = false;
  m_flowFromUSecs =
      std::min(bytesToUSecs(m_written), m_flowFromUSecs + bytesToUSecs(std::max<qint64>(0, taken)));
  m_flowClock.start();
}

qint64 DeviceAudioOutput::processedUSecs() const {
  if (!m_sink)
    return 0;
  const qint64 sinkUSecs = m_sink->processedUSecs();
  if (m_held)
    noticeStart(m_sink->bytesFree());
  if (m_held)
    return m_lastUSecs = std::max(m_lastUSecs, std::min(sinkUSecs, m_flowFromUSecs));
  const qint64 usecs =
      std::max(m_lastUSecs, std::min(sinkUSecs, m_flowFromUSecs + m_flowClock.nsecsElapsed() / 1000));
  m_lastUSecs = usecs;
  const qint64 writtenUSecs = bytesToUSecs(m_written);
  if (usecs >= writtenUSecs)
    hold(writtenUSecs); // ran dry: the server fills its prebuffer again before it plays on
  return usecs;
}

void DeviceAudioOutput::suspend() {
  if (m_sink)
    m_sink->suspend();
}

void DeviceAudioOutput::resume() {
  if (!m_sink)
    return;
  m_sink->resume();
  // Resuming starts the stream at once; the clock goes on from where it stopped.
  if (!m_held) {
    m_flowFromUSecs = m_lastUSecs;
    m_flowClock.start();
  }
}

bool DeviceAudioOutput::failed() const {
  if (!m_sink)
    return false;
  const QAudio::Error e = m_sink->error();
  return e == QAudio::OpenError || e == QAudio::FatalError || e == QAudio::IOError;
}

} // namespace orlavo

bool orlavo_audio_device_available() {
  return orlavo::DeviceAudioOutput::deviceAvailable();
}

orlavo::AudioOutput *orlavo_audio_device_create(int sampleRate) {
  return new orlavo::DeviceAudioOutput(sampleRate);
}
