#include "base/ProcessRunner.h"

#include "FileFixtures.h"
#include "ProcessFixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace orlavo {
namespace {

using namespace std::chrono_literals;

TEST(ProcessRunner, ExitCodeOrMinusOne) {
  EXPECT_EQ(RunProgramAndWait({QStringLiteral("/no/such/program"), {}, {}}), -1);
  EXPECT_EQ(
      RunProgramAndWait({QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 7")}, {}}),
      7);
  EXPECT_EQ(RunProgramAndWait({QStringLiteral("/bin/true"), {}, {}}), 0);
  // Killed by a signal, or still running at the time limit.
  EXPECT_EQ(RunProgramAndWait(
                {QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("kill -9 $$")}, {}}),
            -1);
  EXPECT_EQ(RunProgramAndWait({QStringLiteral("/bin/sleep"), {QStringLiteral("5")}, {}}, 200ms), -1);
  EXPECT_FALSE(RunProgram({QStringLiteral("/no/such/program"), {}, {}}));
}

TEST(ProcessRunner, ArgumentsArriveExactlyAndNoShellSeesThem) {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("args.txt"));
  const QString echo =
      test::writeScript(dir.filePath(QStringLiteral("echo args")),
                        "for a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$ORLAVO_OUT\"\n");
  const QStringList tricky = {QStringLiteral("a b"),         QStringLiteral("q\"uote'"),
                              QStringLiteral("x;touch y"),   QStringLiteral("$(touch z)"),
                              QStringLiteral("line\nbreak"), QStringLiteral("Grüße ☺")};
  qputenv("ORLAVO_OUT", out.toLocal8Bit());
  ASSERT_EQ(RunProgramAndWait({echo, tricky, dir.path()}), 0);
  QString expected;
  for (const QString &a : tricky)
    expected += u'[' + a + u']';
  EXPECT_EQ(QString::fromUtf8(test::readFile(out)), expected);
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("y"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("z"))));
}

// A program's standard output is kept when a file is named for it, and a program that
// hangs is killed at the time limit.
TEST(ProcessRunner, CapturesOutputAndKillsAtTheLimit) {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("out put.txt"));
  ProcessCommand print{QStringLiteral("/bin/echo"), {QStringLiteral("Grüße")}, {}, out};
  ASSERT_EQ(RunProgramAndWait(print, 5s), 0);
  EXPECT_EQ(test::readFile(out), QByteArray("Grüße\n"));
  const QString hang = test::writeScript(dir.filePath(QStringLiteral("hang")), "exec sleep 30\n");
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(RunProgramAndWait({hang, {}, {}, out}, 300ms), -1);
  EXPECT_LT(clock.elapsed(), 10000);
}

TEST(ProcessRunner, FindsAndEndsProcessesByName) {
  QTemporaryDir dir;
  const QString name = QStringLiteral("orlavosleeper%1").arg(QCoreApplication::applicationPid());
  const QString path = test::sleeperNamed(dir.filePath(name));
  EXPECT_FALSE(IsProcessRunning(name));
  // Two processes of that name, started by another program than this one.
  QProcess shell;
  shell.start(QStringLiteral("/bin/sh"),
              {QStringLiteral("-c"), QStringLiteral("\"$0\" 30 & \"$0\" 30 & wait"), path});
  ASSERT_TRUE(shell.waitForStarted());
  QList<bool> seen;
  for (int i = 0; i < 100 && currentUserExecutables().count(path) < 2; ++i)
    QThread::msleep(20);
  EXPECT_EQ(currentUserExecutables().count(path), 2);
  EXPECT_TRUE(IsProcessRunning(name));
  EXPECT_TRUE(IsProcessRunning(name.left(8).toUpper())); // a prefix, letter case ignored
  EXPECT_FALSE(KillProcessByName(name.left(8)));         // ending needs the whole name
  EXPECT_TRUE(KillProcessByName(name.toUpper()));
  // Both ended, so the shell that waits for them ends too.
  EXPECT_TRUE(shell.waitForFinished(5000));
  EXPECT_FALSE(IsProcessRunning(name));
  EXPECT_FALSE(KillProcessByName(name));
}

} // namespace
} // namespace orlavo
