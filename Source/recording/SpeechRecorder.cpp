/*
 * Runs one recording on the calling thread. record checks the text, creates the folder, and has
 * speakToWav speak the engine's pieces into a WAV stream. Between pieces, wait runs pump so that
 * cancel can be called from the event loop; m_cancelled is what both loops check. For MP3 or WMA,
 * encode then runs the external encoder on the WAV. The two guards make sure the voice's output
 * and the busy flag are reset on every return path.
 */
#include "recording/SpeechRecorder.h"

#include "base/Rounding.h"
#include "platform/SpFileStream.h"
#include "platform/SpVoice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace orlavo {

namespace {

// Takes the voice's output back from the stream whatever way the recording ends.
class OutputGuard {
public:
  OutputGuard(SpVoice &voice, SpFileStream &stream) : m_voice(voice) {
    m_voice.setAudioOutputStream(&stream);
  }
  // Copying is deleted, so the stream is detached exactly once, when the guard's scope ends.
  ~OutputGuard() { m_voice.setAudioOutputStream(nullptr); }
  OutputGuard(const OutputGuard &) = delete;
  OutputGuard &operator=(const OutputGuard &) = delete;

private:
  SpVoice &m_voice;
};

// Clears a flag when the scope ends.
struct FlagGuard {
  bool &flag;
  explicit FlagGuard(bool &f) : flag(f) { flag = true; }
  // Used by record, so m_recording is cleared on every return, failures included.
  ~FlagGuard() { flag = false; }
};

} // namespace

QString SpeechRecorder::lng(int n, const char *fallback) const {
  const QString t = text ? text(n, fallback) : QString();
  return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}

void SpeechRecorder::cancel() {
  // Does nothing outside a recording or after a cancel has already been asked for.
  if (!m_recording || m_cancelled)
    return;
  m_cancelled = true;
  // Drops the piece being spoken. speakToWav sees m_cancelled in that piece's wait and stops.
  m_engine.voice().Speak(QString(), SVSFPurgeBeforeSpeak);
}

void SpeechRecorder::wait(std::chrono::milliseconds ms) {
  QElapsedTimer clock;
  clock.start();
  // A do-while, so pump runs at least once even for a zero pause. Each sleep is at most 10 ms, so
  // a cancel is noticed within about one step.
  do {
    if (pump)
      pump();
    if (m_cancelled)
      return;
    if (clock.elapsed() < ms.count())
      QThread::msleep(std::min<qint64>(10, ms.count() - clock.elapsed()));
  } while (clock.elapsed() < ms.count());
}

RecordOutcome SpeechRecorder::record(const RecordJob &job) {
  if (job.text.isEmpty())
    return {RecordOutcome::NothingToRecord, {}};
  // Set only after the empty check, so an empty text never counts as a running recording.
  FlagGuard busy(m_recording);
  m_cancelled = false;
  if (progress)
    progress(0);
  const QString folder = QFileInfo(job.targetFile).absolutePath();
  if (!QDir().mkpath(folder))
    return {RecordOutcome::Failed,
            lng(kLngRecordFolderFailed, "The folder \"%1\" cannot be created.").arg(folder)};
  const QString wavFile = recordWavFile(job.targetFile, job.format);
  if (QFile::exists(wavFile))
    QFile::remove(wavFile);

  RecordOutcome spoken = speakToWav(job, wavFile);
  if (spoken.state != RecordOutcome::Done) {
    // The partial WAV is always removed. The target is removed too only on cancel; for WAV it is
    // the same file.
    QFile::remove(wavFile);
    if (spoken.state == RecordOutcome::Cancelled)
      QFile::remove(job.targetFile);
    if (progress)
      progress(0);
    return spoken;
  }
  // Speaking ends at 90; the last part of the bar is left to encoding and the caller.
  if (progress)
    progress(90);
  if (job.format == RecordFormat::Wav)
    return spoken;
  return encode(job, wavFile);
}

RecordOutcome SpeechRecorder::speakToWav(const RecordJob &job, const QString &wavFile) {
  SpFileStream stream;
  stream.setFormatType(m_engine.formatType(job.wavFormatIndex));
  auto writeFailed = [&] {
    return RecordOutcome{
        RecordOutcome::Failed,
        lng(kLngRecordWriteFailed, "The sound file cannot be written: %1").arg(stream.errorString()) + u'\n' +
            QDir::toNativeSeparators(wavFile)};
  };
  if (!stream.Open(wavFile, SpFileStream::SSFMCreateForWrite))
    return writeFailed();
  SpVoice &voice = m_engine.voice();
  m_engine.prepare();
  voice.Speak(QString(), SVSFPurgeBeforeSpeak);
  const RecordPacing pacing = m_engine.pacing();
  const QList<RecordPiece> pieces = m_engine.pieces(job.text);
  const SpAudioFormat format = stream.format();
  // For 16 kHz, 16 bit, mono, blockAlign is 2, so this is 32000 bytes per second.
  const double bytesPerSecond = double(format.sampleRate) * format.blockAlign();
  QElapsedTimer clock;
  clock.start();
  {
    OutputGuard output(voice, stream);
    const RecordPiece *current = nullptr;
    int shown = 0;
    // The context object of the Word connection, so the connection is dropped when the block ends.
    QObject words;
    if (pacing.progressByWords) {
      QObject::connect(&voice, &SpVoice::Word, &words, [&](int, qint64, int position, int) {
        if (!current || !progress)
          return;
        // Positions count inside speak, so the markup is taken off and the piece's start added:
        // with a 20-character pitch element, position 25 in the piece that starts at 500 maps to
        // 505.
        const qint64 at = current->start + std::max<qint64>(0, position - current->markup);
        const int percent = std::min(90, int(roundHalfEvenRatio(at * 90, job.text.size())));
        if (percent > shown)
          progress(shown = percent);
      });
    }
    for (qsizetype k = 0; k < pieces.size(); ++k) {
      current = &pieces.at(k);
      voice.Speak(current->speak, SVSFDefault);
      // Word events that arrive between pieces find no current piece and are ignored.
      current = nullptr;
      if (progress && !pacing.progressByWords)
        progress(chunkProgress(int(k + 1), int(pieces.size())));
      if (!stream.errorString().isEmpty())
        break;
      auto pause = pacing.pauseAfterPiece;
      if (pacing.maxTimesRealTime > 0) {
        // No faster than the pace allows: the sound made so far sets the earliest time.
        const auto due = qint64(stream.dataLength() / bytesPerSecond / pacing.maxTimesRealTime * 1000);
        pause = std::max(pause, std::chrono::milliseconds(std::max<qint64>(0, due - clock.elapsed())));
      }
      wait(pause);
      if (m_cancelled) {
        // Closed here; the output guard then detaches the voice as the return leaves its scope.
        stream.Close();
        return {RecordOutcome::Cancelled, {}};
      }
    }
  }
  if (!stream.Close())
    return writeFailed();
  return {RecordOutcome::Done, {}};
}

RecordOutcome SpeechRecorder::encode(const RecordJob &job, const QString &wavFile) {
  if (converting)
    converting(job.format);
  ProcessCommand command;
  if (job.format == RecordFormat::Mp3) {
    command = lameCommand(findEncoder(job.programFolder, QString::fromLatin1(kLameProgram)), wavFile,
                          job.targetFile, job.mp3);
  } else {
    command = wav2wmaCommand(findEncoder(job.programFolder, QString::fromLatin1(kWmaProgram)), wavFile,
                             job.targetFile, job.wmaCodec, job.wmaKbps);
  }
  EncoderRun run;
  run.pump = pump;
  run.timeout = encoderTimeout;
  if (command.program.isEmpty()) {
    // A missing encoder is reported by name without running anything; the WAV is kept.
    const QString name = QString::fromLatin1(job.format == RecordFormat::Mp3 ? kLameProgram : kWmaProgram);
    return {RecordOutcome::Failed,
            encodeFailureMessage(EncodeFailure{EncodeFailure::Missing, name, 0, {}}, wavFile,
                                 [this](int n, const char *f) { return lng(n, f); })};
  }
  if (const auto failure = run.run(command, job.targetFile)) {
    return {RecordOutcome::Failed,
            encodeFailureMessage(*failure, wavFile, [this](int n, const char *f) { return lng(n, f); })};
  }
  // Only a successful encoding removes the WAV.
  QFile::remove(wavFile);
  return {RecordOutcome::Done, {}};
}

} // namespace orlavo
