#pragma once

#include "TestEnvironment.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace orlavo::test {

// Writes an executable shell script (a stand-in for an outside program) and returns its path.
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

// One run of the program to its end in a home of its own (offscreen), with the extra
// environment given: its exit status (-1 for a crash) and what it said on standard error.
struct ProgramRun {
  int status = -1;
  QString errors;
};

inline ProgramRun runProgram(const QString &home, const QStringList &args,
                             const QList<QPair<QString, QString>> &extraEnvironment = {}) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  for (const auto &[name, value] : extraEnvironment)
    env.insert(name, value);
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(runtimeDir() + QStringLiteral("/orlavo"), args);
  EXPECT_TRUE(p.waitForFinished(60000)) << "the run did not end by itself";
  ProgramRun run;
  run.errors = QString::fromLocal8Bit(p.readAllStandardError());
  run.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return run;
}

} // namespace orlavo::test
