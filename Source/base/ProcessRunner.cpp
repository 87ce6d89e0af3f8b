/*
 * Starts programs from argument lists, either detached or waited for with an optional time limit.
 * Finds and ends the current user's processes by scanning /proc. userProcesses() lists each
 * numeric /proc entry that the real user owns, leaving out this process, with its executable from
 * executableOf(). The lookups match on the executable's file name.
 */
#include "base/ProcessRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace orlavo {

namespace {

struct ProcessEntry {
  pid_t pid = 0;
  QString executable; // whole path
};

// The executable of a process: /proc/<pid>/exe when it can be read (our own processes),
// else the first word of its command line, else its short name.
QString executableOf(const QString &procDir) {
  const QString exe = QFileInfo(procDir + QStringLiteral("/exe")).symLinkTarget();
  if (!exe.isEmpty())
    return exe.endsWith(QStringLiteral(" (deleted)")) ? exe.chopped(10) : exe;
  QFile cmdline(procDir + QStringLiteral("/cmdline"));
  if (cmdline.open(QIODevice::ReadOnly)) {
    // The command line is NUL-separated; its first field is argv[0], which may not be a full path.
    const QByteArray first = cmdline.readAll().split('\0').value(0);
    if (!first.isEmpty())
      return QString::fromLocal8Bit(first);
  }
  QFile comm(procDir + QStringLiteral("/comm"));
  if (comm.open(QIODevice::ReadOnly))
    return QString::fromLocal8Bit(comm.readAll()).trimmed();
  return {};
}

QList<ProcessEntry> userProcesses() {
  QList<ProcessEntry> list;
  const uid_t me = ::getuid();
  const QDir proc(QStringLiteral("/proc"));
  for (const QString &name : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool isPid = false;
    const int pid = name.toInt(&isPid);
    // This process is skipped, so killing by its own name never ends this program.
    if (!isPid || pid == ::getpid())
      continue;
    const QString dir = proc.filePath(name);
    struct stat st {};
    // A process counts as the user's when its /proc folder belongs to the real user id.
    if (::stat(QFile::encodeName(dir).constData(), &st) != 0 || st.st_uid != me)
      continue;
    const QString exe = executableOf(dir);
    if (!exe.isEmpty())
      list.append({pid, exe});
  }
  return list;
}

QString fileNamePart(const QString &path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  return slash < 0 ? path : path.mid(slash + 1);
}

} // namespace

bool RunProgram(const ProcessCommand &command) {
  return QProcess::startDetached(command.program, command.arguments, command.workingFolder);
}

int RunProgramAndWait(const ProcessCommand &command, std::optional<std::chrono::milliseconds> timeout) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // Standard error is forwarded to ours; standard output goes to the file or is discarded.
  process.setStandardOutputFile(command.outputFile.isEmpty() ? QProcess::nullDevice() : command.outputFile);
  if (!command.workingFolder.isEmpty())
    process.setWorkingDirectory(command.workingFolder);
  process.start(command.program, command.arguments);
  if (!process.waitForStarted())
    return -1;
  // For QProcess, -1 means waiting without a limit.
  const int ms = timeout ? int(timeout->count()) : -1;
  if (!process.waitForFinished(ms)) {
    // After the kill, an untimed wait collects the process before returning.
    process.kill();
    process.waitForFinished();
    return -1;
  }
  if (process.exitStatus() != QProcess::NormalExit)
    return -1;
  return process.exitCode();
}

QStringList currentUserExecutables() {
  QStringList paths;
  for (const ProcessEntry &p : userProcesses())
    paths.append(p.executable);
  return paths;
}

bool IsProcessRunning(const QString &name) {
  if (name.isEmpty())
    return false;
  for (const ProcessEntry &p : userProcesses()) {
    // A prefix match with letter case ignored: "conv" matches "Converter".
    if (fileNamePart(p.executable).startsWith(name, Qt::CaseInsensitive))
      return true;
  }
  return false;
}

bool KillProcessByName(const QString &name) {
  bool result = false;
  for (const ProcessEntry &p : userProcesses()) {
    if (fileNamePart(p.executable).compare(name, Qt::CaseInsensitive) == 0 ||
        p.executable.compare(name, Qt::CaseInsensitive) == 0)
      result = ::kill(p.pid, SIGTERM) == 0;
  }
  return result;
}

} // namespace orlavo
