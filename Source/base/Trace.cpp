/*
 * Reads the ORLAVO_TRACE switch list and writes each trace line to standard error, flushing it at
 * once so the line is never held back in a buffer.
 */
#include "base/Trace.h"

#include <QStringList>

#include <cstdio>

namespace orlavo {

bool traceRequested(const char *what) {
  const QStringList parts = qEnvironmentVariable("ORLAVO_TRACE").split(u',', Qt::SkipEmptyParts);
  return parts.contains(QString::fromLatin1(what), Qt::CaseInsensitive);
}

void traceLine(const char *line) {
  std::fputs(line, stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

} // namespace orlavo
