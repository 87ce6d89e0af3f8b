#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace orlavo::test {

// Puts bytes into a file, replacing what it held; a failure fails the current test.
inline void writeFile(const QString &name, const QByteArray &bytes) {
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
  ASSERT_EQ(f.write(bytes), bytes.size()) << name.toStdString();
}

// The bytes of a file; a file that cannot be read fails the current test.
inline QByteArray readFile(const QString &name) {
  QFile f(name);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
  return f.readAll();
}

} // namespace orlavo::test
