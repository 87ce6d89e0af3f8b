#pragma once

#include <QFile>
#include <QString>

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

} // namespace orlavo::test
