/*
 * Runs an external encoder command and reports how it failed. run starts the process with its
 * standard output discarded, then polls it every 20 ms. While polling it gathers standard error,
 * calls pump and kills the process once timeout has passed. Any failure deletes the target file
 * and returns an EncodeFailure; success returns no value. encodeFailureMessage turns an
 * EncodeFailure into a translated message that also names the kept WAV file.
 */
#include "recording/EncoderRun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace orlavo {

namespace {

// Gives the last line that is not blank: "warning\nerror: bad rate\n \n" gives "error: bad rate".
// Trimming also drops a trailing carriage return.
QString lastLine(const QByteArray &bytes) {
  const QStringList lines = QString::fromLocal8Bit(bytes).split(u'\n', Qt::SkipEmptyParts);
  for (qsizetype i = lines.size() - 1; i >= 0; --i) {
    const QString line = lines.at(i).trimmed();
    if (!line.isEmpty())
      return line;
  }
  return {};
}

} // namespace

std::optional<EncodeFailure> EncoderRun::run(const ProcessCommand &command, const QString &target) const {
  // The name is taken before the empty check, so a Missing failure for an empty command carries an
  // empty name.
  const QString name = QFileInfo(command.program).fileName();
  if (command.program.isEmpty())
    return EncodeFailure{EncodeFailure::Missing, name, 0, {}};
  QProcess process;
  process.setStandardOutputFile(QProcess::nullDevice());
  if (!command.workingFolder.isEmpty())
    process.setWorkingDirectory(command.workingFolder);
  process.start(command.program, command.arguments);
  if (!process.waitForStarted())
    return EncodeFailure{EncodeFailure::CannotStart, name, 0, process.errorString()};

  QElapsedTimer clock;
  clock.start();
  QByteArray errors;
  // The short wait lets pump run about every 20 ms while the encoder works.
  while (!process.waitForFinished(20)) {
    errors += process.readAllStandardError();
    if (pump)
      pump();
    // waitForFinished returns false for a process that has already stopped, so without this check
    // the loop would never end.
    if (process.state() == QProcess::NotRunning)
      break;
    // timeout.count() is compared with the elapsed milliseconds.
    if (clock.elapsed() > timeout.count()) {
      process.kill();
      process.waitForFinished();
      QFile::remove(target);
      return EncodeFailure{EncodeFailure::TimedOut, name, 0, {}};
    }
  }
  errors += process.readAllStandardError();
  std::optional<EncodeFailure> failure;
  // Checked in order: a crash, then a non-zero exit code, then a target that is empty or absent
  // (an absent file has size 0).
  if (process.exitStatus() != QProcess::NormalExit)
    failure = EncodeFailure{EncodeFailure::Crashed, name, 0, lastLine(errors)};
  else if (process.exitCode() != 0)
    failure = EncodeFailure{EncodeFailure::ExitStatus, name, process.exitCode(), lastLine(errors)};
  else if (QFileInfo(target).size() <= 0)
    failure = EncodeFailure{EncodeFailure::NoOutput, name, 0, lastLine(errors)};
  if (failure)
    QFile::remove(target);
  return failure;
}

QString encodeFailureMessage(const EncodeFailure &f, const QString &wavFile,
                             const std::function<QString(int, const char *)> &text) {
  QString what;
  switch (f.kind) {
  case EncodeFailure::Missing:
    what = text(kLngEncoderMissing, "The encoder \"%1\" was not found in the program folder or on the PATH.")
               .arg(f.program);
    break;
  case EncodeFailure::CannotStart:
    what =
        text(kLngEncoderCannotStart, "The encoder \"%1\" could not be started: %2").arg(f.program, f.detail);
    break;
  case EncodeFailure::Crashed:
    what = text(kLngEncoderCrashed, "The encoder \"%1\" stopped unexpectedly.").arg(f.program);
    break;
  case EncodeFailure::ExitStatus:
    what = text(kLngEncoderExitStatus, "The encoder \"%1\" failed with status %2. %3")
               .arg(f.program, QString::number(f.exitCode), f.detail)
               .trimmed();
    break;
  case EncodeFailure::TimedOut:
    what = text(kLngEncoderTimedOut, "The encoder \"%1\" did not finish and was stopped.").arg(f.program);
    break;
  case EncodeFailure::NoOutput:
    what = text(kLngEncoderNoOutput, "The encoder \"%1\" wrote no sound file.").arg(f.program);
    break;
  }
  // text gives the translated string for a number, with the English wording as its fallback. Every
  // message ends with the line naming the kept WAV file.
  return what + u'\n' + text(kLngWavKept, "The speech was kept as WAV file: %1").arg(wavFile);
}

} // namespace orlavo
