#include "platform/device/DeviceAudioOutput.h"

#include "platform/DeviceClock.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QByteArray>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace orlavo {

namespace {

qint64 nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

qint64 bufferBytesFor(int sampleRate) {
  return qint64(sampleRate) * 2 * AudioOutput::kDeviceBufferMs / 1000;
}

// The thread on which Qt's sound server client and all its streams live. The client ties
// itself to the thread that first uses it, and when the server goes away it tells its
// streams on that thread before it frees what they use: they must all share it, and the
// thread must run for as long as the program can speak.
class DeviceThread {
public:
  static DeviceThread &instance() {
    // Never destroyed: the application's end stops it (stopWithApplication).
    static auto *thread = new DeviceThread;
    return *thread;
  }

  // Runs job there after everything posted before it; false, and the job dropped, once the
  // thread has stopped with the application.
  bool post(std::function<void()> job) {
    std::lock_guard lock(m_mutex);
    if (m_stopped)
      return false;
    QMetaObject::invokeMethod(m_context, std::move(job), Qt::QueuedConnection);
    return true;
  }

  // Runs job there and waits for it.
  bool run(const std::function<void()> &job) {
    if (QThread::currentThread() == &m_thread) {
      job();
      return true;
    }
    {
      std::lock_guard lock(m_mutex);
      if (m_stopped)
        return false;
    }
    QMetaObject::invokeMethod(m_context, job, Qt::BlockingQueuedConnection);
    return true;
  }

  // An object living on the thread, for timers that must fire there.
  QObject *context() const { return m_context; }

private:
  DeviceThread() {
    m_thread.setObjectName(QStringLiteral("orlavo-audio"));
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    m_thread.start();
    qAddPostRoutine(&DeviceThread::stopWithApplication);
  }

  static void stopWithApplication() {
    DeviceThread &self = instance();
    {
      std::lock_guard lock(self.m_mutex);
      if (self.m_stopped)
        return;
      self.m_stopped = true;
    }
    // What was posted before still runs; streams open then are left as they are.
    QMetaObject::invokeMethod(
        self.m_context, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
    self.m_thread.wait();
  }

  QThread m_thread;
  QObject *m_context = nullptr;
  std::mutex m_mutex;
  bool m_stopped = false;
};

// Qt 6.4's PulseAudio sink asks the server to drain its stream when the stream runs dry,
// giving the server a raw pointer to the sink for the answer, and stopping the sink does
// not withdraw that request. Deleting the sink before the answer comes (the end of a
// reading is exactly that moment) lets the answer call into freed memory. A stopped sink
// is kept until the answer has surely come: the server answers within one round trip.
// Used on the device thread only.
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
    QAudioSink *raw = sink.get();
    m_waiting.push_back(std::move(sink));
    QTimer::singleShot(kGraceMs, DeviceThread::instance().context(), [this, raw] { release(raw); });
  }

private:
  static constexpr int kGraceMs = 2000;

  void release(QAudioSink *sink) {
    std::erase_if(m_waiting, [sink](const std::unique_ptr<QAudioSink> &s) { return s.get() == sink; });
  }

  std::vector<std::unique_ptr<QAudioSink>> m_waiting;
};

// A started sink on the default device in push mode, with a short buffer so that pause and
// purge take effect quickly; nullptr when there is no device or no sound server.
std::unique_ptr<QAudioSink> openSink(int sampleRate, QIODevice *&io) {
  io = nullptr;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull())
    return nullptr;
  QAudioFormat format;
  format.setSampleRate(sampleRate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  auto sink = std::make_unique<QAudioSink>(device, format);
  sink->setBufferSize(bufferBytesFor(sampleRate));
  io = sink->start();
  // Without a sound server Qt sends no signal; the error is only seen here.
  if (!io || sink->error() != QAudio::NoError) {
    io = nullptr;
    RetiredSinks::instance().retire(std::move(sink));
  }
  return sink;
}

// A stream opened before it is needed, for a run that speaks as soon as its window is
// there: the server takes a round trip or two to open one. Given to the first session at
// its rate; one nobody takes is closed after a while. Used on the device thread only.
class SpareStream {
public:
  static SpareStream &instance() {
    static auto *spare = new SpareStream;
    return *spare;
  }

  void open(int sampleRate) {
    discard();
    m_sink = openSink(sampleRate, m_io);
    if (!m_sink)
      return;
    m_sampleRate = sampleRate;
    QTimer::singleShot(kKeepMs, DeviceThread::instance().context(), [this, sink = m_sink.get()] {
      if (m_sink.get() == sink)
        discard();
    });
  }

  bool take(int sampleRate, std::unique_ptr<QAudioSink> &sink, QIODevice *&io) {
    if (!m_sink || sampleRate != m_sampleRate || m_sink->error() != QAudio::NoError)
      return false;
    sink = std::move(m_sink);
    io = m_io;
    m_io = nullptr;
    return true;
  }

private:
  static constexpr int kKeepMs = 3000;

  void discard() {
    m_io = nullptr;
    if (m_sink)
      RetiredSinks::instance().retire(std::move(m_sink));
  }

  std::unique_ptr<QAudioSink> m_sink;
  QIODevice *m_io = nullptr;
  int m_sampleRate = 0;
};

class StreamFeeder;

} // namespace

// What the caller's thread and the device thread share about one stream.
struct DeviceSession {
  explicit DeviceSession(int rate) : sampleRate(rate), bufferBytes(bufferBytesFor(rate)), clock(rate) {}

  const int sampleRate;
  const qint64 bufferBytes;

  std::mutex mutex;
  // Guarded by the mutex:
  DeviceClock clock;
  QByteArray waiting; // accepted, not in the stream yet
  bool failed = false;
  // A look at the stream is coming: posted by the caller, or the device thread's watch.
  bool feedPending = false;

  // The device thread's side; touched there only.
  StreamFeeder *feeder = nullptr;

  // What the caller may still write, with the lock held.
  qint64 freeBytes(qint64 now) {
    const qint64 playedBytes = clock.processedUSecs(now) * sampleRate / 1000000 * 2;
    return std::max<qint64>(0, bufferBytes - (clock.acceptedBytes() - playedBytes)) & ~qint64(1);
  }
};

namespace {

// The stream of one session, on the device thread: opens it, moves the sound waiting into
// it, and looks at it while the server has not begun to play or sound still waits for room.
class StreamFeeder : public QObject {
public:
  explicit StreamFeeder(std::shared_ptr<DeviceSession> session) : m_session(std::move(session)) {
    m_watch.setTimerType(Qt::PreciseTimer);
    connect(&m_watch, &QTimer::timeout, this, &StreamFeeder::feed);
  }

  ~StreamFeeder() override { close(); }

  void open() {
    if (!SpareStream::instance().take(m_session->sampleRate, m_sink, m_io))
      m_sink = openSink(m_session->sampleRate, m_io);
    if (!m_io) {
      const std::lock_guard lock(m_session->mutex);
      m_session->failed = true;
      return;
    }
    // A server that goes away puts the stream in error; a queued look notices it.
    connect(m_sink.get(), &QAudioSink::stateChanged, this, &StreamFeeder::feed, Qt::QueuedConnection);
    {
      const std::lock_guard lock(m_session->mutex);
      m_session->clock.wroteToStream(m_sink->bytesFree());
    }
    feed();
  }

  // Looks at the stream, then moves what waits into it. The stream is used outside the
  // session's lock, so the caller's thread never waits on the sound server.
  void feed() {
    if (!m_io)
      return;
    DeviceSession &s = *m_session;
    const QAudio::Error e = m_sink->error();
    const bool broken = e == QAudio::OpenError || e == QAudio::FatalError || e == QAudio::IOError;
    const qint64 free = m_sink->bytesFree() & ~qint64(1);
    const qint64 streamUSecs = m_sink->processedUSecs();
    QByteArray sound;
    {
      const std::lock_guard lock(s.mutex);
      s.failed = s.failed || broken;
      if (!broken) {
        s.clock.looked(free, streamUSecs, nowNs());
        const qsizetype n = qsizetype(std::min<qint64>(s.waiting.size(), free));
        sound = s.waiting.first(n);
        s.waiting.remove(0, n);
      }
    }
    if (broken) {
      m_watch.stop();
      return;
    }
    qsizetype written = 0;
    while (written < sound.size()) {
      const qint64 n = m_io->write(sound.constData() + written, sound.size() - written);
      if (n <= 0)
        break;
      written += qsizetype(n);
    }
    const qint64 freeAfterWrite = m_sink->bytesFree();
    int interval = 0;
    {
      const std::lock_guard lock(s.mutex);
      if (written < sound.size())
        s.waiting.prepend(sound.sliced(written));
      if (written > 0)
        s.clock.wroteToStream(freeAfterWrite);
      // Watch closely for the start the words wait on. Sound waiting for room goes in when
      // half of what the stream holds has been played: the stream never runs dry, and the
      // thread wakes a few times per buffer, not at a fixed tick.
      if (!m_suspended && s.clock.held()) {
        interval = kStartWatchMs;
      } else if (!m_suspended && !s.waiting.isEmpty()) {
        const qint64 queuedBytes = std::max<qint64>(0, m_sink->bufferSize() - freeAfterWrite);
        const qint64 halfMs = queuedBytes * 1000 / (qint64(s.sampleRate) * 2) / 2;
        interval = int(std::clamp<qint64>(halfMs, kStartWatchMs, kLongestRoomWatchMs));
      }
      // While the watch runs it takes what the caller writes: the caller need not wake
      // this thread for it.
      s.feedPending = interval > 0;
    }
    if (interval == 0)
      m_watch.stop();
    else if (!m_watch.isActive() || m_watch.interval() != interval)
      m_watch.start(interval);
  }

  void suspend() {
    m_suspended = true;
    m_watch.stop();
    {
      const std::lock_guard lock(m_session->mutex);
      m_session->feedPending = false;
    }
    if (m_sink)
      m_sink->suspend();
  }

  void resume() {
    m_suspended = false;
    if (m_sink)
      m_sink->resume();
    feed();
  }

private:
  static constexpr int kStartWatchMs = 5;
  static constexpr qint64 kLongestRoomWatchMs = 100;

  void close() {
    m_watch.stop();
    m_io = nullptr;
    if (m_sink)
      RetiredSinks::instance().retire(std::move(m_sink));
  }

  std::shared_ptr<DeviceSession> m_session;
  std::unique_ptr<QAudioSink> m_sink;
  QIODevice *m_io = nullptr;
  QTimer m_watch;
  bool m_suspended = false;
};

// Has the session's feeder, once it is there, do what the caller asks, on the device thread.
void postToFeeder(const std::shared_ptr<DeviceSession> &session, void (StreamFeeder::*action)()) {
  DeviceThread::instance().post([session, action] {
    if (session->feeder)
      (session->feeder->*action)();
  });
}

} // namespace

DeviceAudioOutput::DeviceAudioOutput(int sampleRate) : m_sampleRate(sampleRate) {}

DeviceAudioOutput::~DeviceAudioOutput() {
  stop();
}

bool DeviceAudioOutput::deviceAvailable() {
  bool available = false;
  DeviceThread::instance().run([&available] { available = !QMediaDevices::defaultAudioOutput().isNull(); });
  return available;
}

void DeviceAudioOutput::prepare(int sampleRate) {
  DeviceThread::instance().post([sampleRate] {
    // The first look at the devices brings up the client: its connection and the server's
    // list of devices.
    if (sampleRate <= 0)
      QMediaDevices::defaultAudioOutput();
    else
      SpareStream::instance().open(sampleRate);
  });
}

bool DeviceAudioOutput::start() {
  stop();
  auto session = std::make_shared<DeviceSession>(m_sampleRate);
  session->clock.restart(nowNs());
  const bool posted = DeviceThread::instance().post([session] {
    session->feeder = new StreamFeeder(session);
    session->feeder->open();
  });
  if (!posted)
    return false;
  m_session = std::move(session);
  return true;
}

void DeviceAudioOutput::stop() {
  if (!m_session)
    return;
  DeviceThread::instance().post([session = m_session] {
    delete session->feeder;
    session->feeder = nullptr;
  });
  m_session.reset();
}

qint64 DeviceAudioOutput::bytesFree() const {
  if (!m_session)
    return 0;
  const std::lock_guard lock(m_session->mutex);
  return m_session->failed ? 0 : m_session->freeBytes(nowNs());
}

qint64 DeviceAudioOutput::write(const char *data, qint64 length) {
  if (!m_session)
    return 0;
  DeviceSession &s = *m_session;
  const std::lock_guard lock(s.mutex);
  if (s.failed)
    return 0;
  const qint64 n = std::min(length & ~qint64(1), s.freeBytes(nowNs()));
  if (n <= 0)
    return 0;
  s.waiting.append(data, qsizetype(n));
  s.clock.accepted(n);
  if (!s.feedPending) {
    s.feedPending = true;
    postToFeeder(m_session, &StreamFeeder::feed);
  }
  return n;
}

qint64 DeviceAudioOutput::processedUSecs() const {
  if (!m_session)
    return 0;
  const std::lock_guard lock(m_session->mutex);
  return m_session->clock.processedUSecs(nowNs());
}

void DeviceAudioOutput::suspend() {
  if (!m_session)
    return;
  {
    const std::lock_guard lock(m_session->mutex);
    m_session->clock.suspend(nowNs());
  }
  postToFeeder(m_session, &StreamFeeder::suspend);
}

void DeviceAudioOutput::resume() {
  if (!m_session)
    return;
  {
    const std::lock_guard lock(m_session->mutex);
    m_session->clock.resume(nowNs());
  }
  postToFeeder(m_session, &StreamFeeder::resume);
}

bool DeviceAudioOutput::failed() const {
  if (!m_session)
    return false;
  const std::lock_guard lock(m_session->mutex);
  return m_session->failed;
}

bool DeviceAudioOutput::startPending() const {
  if (!m_session)
    return false;
  const std::lock_guard lock(m_session->mutex);
  return m_session->clock.held();
}

} // namespace orlavo

bool orlavo_audio_device_available() {
  return orlavo::DeviceAudioOutput::deviceAvailable();
}

orlavo::AudioOutput *orlavo_audio_device_create(int sampleRate) {
  return new orlavo::DeviceAudioOutput(sampleRate);
}

void orlavo_audio_device_prepare(int sampleRate) {
  orlavo::DeviceAudioOutput::prepare(sampleRate);
}
