#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace orlavo::test {

// Writes an executable shell script (a stand-in encoder) and returns its path.
inline QString writeScript(const QString &path, const QByteArray &body) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  f.write("#!/bin/sh\n" + body);
  f.close();
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

// A copy of sleep under another name, so the process table shows that name.
inline QString sleeperNamed(const QString &path) {
  QFile::remove(path);
  EXPECT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), path));
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

// What ffprobe says of a sound file: "duration" in seconds, "bit_rate", tags...
inline QString probe(const QString &file, const QString &entries) {
  QProcess p;
  p.start(QStringLiteral("ffprobe"),
          {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"), entries,
           QStringLiteral("-of"), QStringLiteral("default=nw=1:nk=1"), file});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

inline double probeDuration(const QString &file) {
  return probe(file, QStringLiteral("format=duration")).toDouble();
}

} // namespace orlavo::test
