#pragma once

#include "platform/AudioOutput.h"

#include <memory>

namespace orlavo {

struct DeviceSession;

// The default audio device through QAudioSink in push mode. Built into a module of its own
// (see DeviceAudioModule) so that the program starts without Qt Multimedia and the sound
// server's client libraries.
//
// The sound server's client and every stream live on one thread of the module's own, and
// the caller's thread never waits for the server: opening a stream, which takes the server
// a round trip or two, happens there while the caller goes on, sound is handed over through
// a buffer, and the position is worked out from what that thread last saw of the stream
// and the wall clock (DeviceClock). A stream that cannot be opened shows as failed().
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
  bool startPending() const override;

  // False when the system has no audio output device.
  static bool deviceAvailable();
  // Connects to the sound server ahead of the first stream, and with a sample rate also
  // opens a stream at that rate for the next start(); returns at once.
  static void prepare(int sampleRate);

private:
  int m_sampleRate;
  std::shared_ptr<DeviceSession> m_session;
};

} // namespace orlavo

// The module's entry points, found by name when it is loaded.
extern "C" {
Q_DECL_EXPORT bool orlavo_audio_device_available();
// A new output the caller owns.
Q_DECL_EXPORT orlavo::AudioOutput *orlavo_audio_device_create(int sampleRate);
Q_DECL_EXPORT void orlavo_audio_device_prepare(int sampleRate);
}
