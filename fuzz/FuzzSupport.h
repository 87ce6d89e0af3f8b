// Helpers shared by the libFuzzer targets: a private temporary folder, files whose
// change every cache notices, and a failure report that shows what differed.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace orlavo::fuzz {

// One folder per fuzzer process, removed when it ends normally. A tmpfs base keeps the
// settings writes (which sync to disk) from dominating the run time.
inline const QString &tempDir() {
  static const QTemporaryDir dir = [] {
    const QString base =
        QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return QTemporaryDir(base + QStringLiteral("/orlavo-fuzz-XXXXXX"));
  }();
  static const QString path = dir.path();
  if (!dir.isValid()) {
    std::fprintf(stderr, "cannot create the fuzzer's temporary folder\n");
    std::abort();
  }
  return path;
}

inline QString tempPath(const QString &name) {
  return tempDir() + u'/' + name;
}

// Writes the file and gives it a modification time no earlier run has used. Readers that
// keep a parsed file until its size or time changes would otherwise take one input for
// the previous one when both are written within the file system's time resolution.
inline void writeWithNewStamp(const QString &fileName, const QByteArray &bytes) {
  QFile f(fileName);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(fileName));
    std::abort();
  }
  f.close();
  static long long tick = 0;
  ++tick;
  const timespec when{static_cast<time_t>(1000000000 + tick / 1000000000),
                      static_cast<long>(tick % 1000000000)};
  const timespec times[2] = {when, when};
  if (::utimensat(AT_FDCWD, QFile::encodeName(fileName).constData(), times, 0) != 0) {
    std::fprintf(stderr, "cannot set the time of %s\n", qPrintable(fileName));
    std::abort();
  }
}

// Text with every character outside printable ASCII as \uXXXX, for failure reports.
inline std::string escaped(const QString &s) {
  std::string out;
  for (QChar c : s) {
    const char16_t u = c.unicode();
    if (u >= 0x20 && u < 0x7F && u != u'\\') {
      out += static_cast<char>(u);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(u));
      out += buf;
    }
  }
  return out;
}

[[noreturn]] inline void fail(const char *what, const QString &expected, const QString &actual) {
  std::fprintf(stderr, "%s\n  expected: \"%s\"\n  actual:   \"%s\"\n", what, escaped(expected).c_str(),
               escaped(actual).c_str());
  std::abort();
}

[[noreturn]] inline void fail(const char *what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

} // namespace orlavo::fuzz
