#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace orlavo {

// A program and its arguments. Programs are always started with an argument list, so a
// path with spaces, quotes, ";" or "$()" reaches the program exactly as written and no
// shell ever sees it.
struct ProcessCommand {
  QString program;
  QStringList arguments;
  QString workingFolder;   // empty: the current folder
  QString outputFile = {}; // where the program's standard output goes; empty: discarded
};

// Starts the program and lets it run on its own; false when it could not be started.
bool RunProgram(const ProcessCommand &command);

// Starts the program and waits until it ends (without limit when timeout is empty):
// its exit code, or -1 when it could not be started, crashed or did not end in time
// (then it is killed).
int RunProgramAndWait(const ProcessCommand &command,
                      std::optional<std::chrono::milliseconds> timeout = std::nullopt);

// True when a process of the current user runs whose executable's file name begins with
// name (letter case ignored).
bool IsProcessRunning(const QString &name);

// Ends every process of the current user whose executable's file name, or whose whole
// executable path, equals name (letter case ignored). The result of the last attempt;
// false when none matched.
bool KillProcessByName(const QString &name);

// The executable paths of the current user's processes, from /proc.
QStringList currentUserExecutables();

} // namespace orlavo
