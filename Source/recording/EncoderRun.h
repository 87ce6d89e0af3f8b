#pragma once

#include "base/ProcessRunner.h"
#include "base/Result.h"
#include "localisation/TextNumbers.h"

#include <chrono>
#include <functional>

namespace orlavo {

// Why an encoding failed.
struct EncodeFailure {
  enum Kind { Missing, CannotStart, Crashed, ExitStatus, TimedOut, NoOutput } kind = NoOutput;
  QString program;
  int exitCode = 0;
  QString detail; // the encoder's last words on standard error, or the system's reason
};

// Runs one encoder to its end and checks what it made. Waits for the process it started
// (not for any process with the same name), letting pump run every few milliseconds so
// the window stays alive. A program that cannot start, crashes, ends with a non-zero
// status, takes longer than timeout or leaves no (or an empty) target is a failure; a
// partial target is then removed.
class EncoderRun {
public:
  std::function<void()> pump;
  std::chrono::milliseconds timeout{std::chrono::hours(2)};

  std::optional<EncodeFailure> run(const ProcessCommand &command, const QString &target) const;
};

// The failure in words: what failed and where the WAV file was kept. The texts come
// from text(n, fallback) so that they follow the language.
QString encodeFailureMessage(const EncodeFailure &failure, const QString &wavFile,
                             const std::function<QString(int, const char *)> &text);

} // namespace orlavo
