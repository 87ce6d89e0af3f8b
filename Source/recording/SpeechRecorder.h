#pragma once

#include "recording/EncoderRun.h"
#include "recording/Encoders.h"
#include "recording/RecordSettings.h"
#include "recording/RecordingEngine.h"

#include <QString>

#include <chrono>
#include <functional>

namespace orlavo {

// Everything one recording needs, read from the dialog (or the command line).
struct RecordJob {
  QString text;
  QString targetFile;
  RecordFormat format = RecordFormat::Wav;
  int wavFormatIndex = 31; // for engines that write the chosen WAV format
  Mp3Settings mp3;
  QString wmaCodec;
  int wmaKbps = 192;
  QString programFolder; // where the encoders are looked for first
};

struct RecordOutcome {
  enum State { Done, Cancelled, Failed, NothingToRecord } state = Done;
  QString message; // what failed, for Failed
};

// Speaks a text into a WAV file piece by piece through an engine and converts it to MP3
// or WMA with the external encoder. Cancel drops the piece being spoken and removes the
// partial files; a failed encoding keeps the WAV and says where it is. Runs on the GUI
// thread, letting pump run between pieces and while the encoder works.
class SpeechRecorder {
public:
  explicit SpeechRecorder(RecordingEngine &engine) : m_engine(engine) {}

  std::function<void(int percent)> progress;
  std::function<void()> pump;
  // The encoding starts (caption: message 13 with the format's name).
  std::function<void(RecordFormat)> converting;
  // Language texts; empty: the English texts.
  std::function<QString(int, const char *)> text;
  std::chrono::milliseconds encoderTimeout{std::chrono::hours(2)};

  RecordOutcome record(const RecordJob &job);
  // Asks the running recording to stop: the chunk being spoken is dropped.
  void cancel();
  bool recording() const { return m_recording; }

private:
  QString lng(int n, const char *fallback) const;
  RecordOutcome speakToWav(const RecordJob &job, const QString &wavFile);
  RecordOutcome encode(const RecordJob &job, const QString &wavFile);
  void wait(std::chrono::milliseconds ms);

  RecordingEngine &m_engine;
  bool m_cancelled = false;
  bool m_recording = false;
};

} // namespace orlavo
