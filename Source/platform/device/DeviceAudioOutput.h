#pragma once

#include "platform/AudioOutput.h"

#include <QElapsedTimer>

#include <memory>

class QAudioSink;
class QIODevice;

namespace orlavo {

// The default audio device through QAudioSink in push mode. Built into a module of its own
// (see DeviceAudioModule) so that the program starts without Qt Multimedia and the sound
// server's client libraries.
class DeviceAudioOutput : public AudioOutput {
public:
  explicit DeviceAudioOutput(int sampleRate);
  ~DeviceAudioOutput() override;
  bool start() override;
  void stop() override;
  qint64 bytesFree() const override;
  qint64 write(const char *data, qint64 length) override;
  qint64 processedUSecs() const override;
  void suspend() override;
  void resume() override;
  bool failed() const override;
  bool startPending() const override { return m_held; }

  // False when the system has no audio output device.
  static bool deviceAvailable();

private:
  void hold(qint64 usecs) const;
  void noticeStart(qint64 free) const;
  qint64 bytesToUSecs(qint64 bytes) const;

  int m_sampleRate;
  std::unique_ptr<QAudioSink> m_sink;
  QIODevice *m_io = nullptr;
  // The sink's clock runs on with the wall clock while the server still waits for its
  // prebuffer (at the start and after the stream runs dry), so the position is held until
  // the server asks for more sound, and then runs no faster than the wall clock.
  qint64 m_written = 0;
  mutable qint64 m_freeAfterWrite = 0;
  mutable bool m_held = true;
  mutable qint64 m_flowFromUSecs = 0;
  mutable qint64 m_lastUSecs = 0;
  mutable QElapsedTimer m_holdClock;
  mutable QElapsedTimer m_flowClock;
};

} // namespace orlavo

// The module's entry points, found by name when it is loaded.
extern "C" {
Q_DECL_EXPORT bool orlavo_audio_device_available();
// A new output the caller owns.
Q_DECL_EXPORT orlavo::AudioOutput *orlavo_audio_device_create(int sampleRate);
}
