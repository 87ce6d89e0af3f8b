/*
 * Asks ffprobe for entries of a sound file, so recording tests can check duration, format and
 * tags.
 */
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>

#include "ProcessFixtures.h"

#include <gtest/gtest.h>

namespace orlavo::test {

// What ffprobe says of a sound file: "duration" in seconds, "bit_rate", tags...
inline QString probe(const QString &file, const QString &entries) {
  QProcess p;
  // "nw=1:nk=1" prints bare values, one per line, without section wrappers or keys.
  p.start(QStringLiteral("ffprobe"),
          {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"), entries,
           QStringLiteral("-of"), QStringLiteral("default=nw=1:nk=1"), file});
  // Waits at most 30 s; without ffprobe the output is empty, and probeDuration then gives 0.
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

inline double probeDuration(const QString &file) {
  return probe(file, QStringLiteral("format=duration")).toDouble();
}

} // namespace orlavo::test
