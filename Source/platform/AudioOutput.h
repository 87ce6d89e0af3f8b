#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace orlavo {

// Where the player's sound goes: 16-bit mono PCM pushed in, the amount played read
// back. One session lasts from start() to stop(); processedUSecs() counts from the
// session's start.
class AudioOutput {
public:
  // The sound a device holds ahead of what is heard: short, so that pause and purge take
  // effect quickly. A sound server starts to play once it holds its prebuffer, which it
  // sizes within the buffer asked for (PulseAudio: 100 ms of these 200).
  static constexpr int kDeviceBufferMs = 200;

  virtual ~AudioOutput() = default;
  // False when the output cannot play (no sound server, device gone); an output that
  // opens its device in the background shows it later, through failed().
  virtual bool start() = 0;
  // Ends the session; sound not played yet is dropped.
  virtual void stop() = 0;
  virtual qint64 bytesFree() const = 0;
  virtual qint64 write(const char *data, qint64 length) = 0;
  // Microseconds of sound played in this session.
  virtual qint64 processedUSecs() const = 0;
  virtual void suspend() = 0;
  virtual void resume() = 0;
  // The output could not open its device, or broke down after a good start.
  virtual bool failed() const = 0;
  // How many seconds of sound the output plays per second: 1 for a device, 0 when it
  // takes sound as fast as it comes. The player times its wake-ups by it.
  virtual double clockFactor() const { return 1.0; }
  // True while the output holds sound it has not begun to play (a sound server waiting
  // for its prebuffer): the sample at processedUSecs() is not heard yet.
  virtual bool startPending() const { return false; }

  // What ORLAVO_AUDIO asks for: nullopt for the sound device, else the null sink's clock
  // factor (0 = no clock: sound is taken as fast as it comes).
  static std::optional<double> nullSinkFactorFromEnvironment();
  // The output for sampleRate: the null sink when the environment asks for it, else the
  // default audio device (nullptr when its module is missing; an output that fails to start
  // or shows failed() when the system has no device).
  static std::unique_ptr<AudioOutput> create(int sampleRate);
  // False when the system has no audio output device (or the program lacks its module).
  static bool deviceAvailable();
};

// Consumes sound against a clock instead of a device: factor 1 plays in real time,
// factor 20 twenty times faster, 0 as fast as sound comes. Like a device it never plays sound
// it has not been given, and holds a buffer of 0.2 s of sound (up to 1 s when the clock
// runs faster).
class NullAudioOutput : public AudioOutput {
public:
  NullAudioOutput(int sampleRate, double factor);
  bool start() override;
  void stop() override;
  qint64 bytesFree() const override;
  qint64 write(const char *data, qint64 length) override;
  qint64 processedUSecs() const override;
  void suspend() override;
  void resume() override;
  bool failed() const override { return false; }
  double clockFactor() const override { return m_factor; }

private:
  void advance() const;

  int m_bytesPerSecond;
  double m_factor;
  qint64 m_bufferBytes;
  bool m_running = false;
  bool m_suspended = false;
  qint64 m_written = 0;
  mutable double m_consumed = 0;
  mutable QElapsedTimer m_clock;
  mutable qint64 m_lastNs = 0;
};

} // namespace orlavo
