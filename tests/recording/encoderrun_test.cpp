/*
 * Tests EncoderRun, which starts an encoder command for a target file and returns an
 * EncodeFailure, or nothing on success. The encoders are shell scripts written into the test's
 * temporary folder. Each script ends in its own way: a failing status, a crash, no output, a hang,
 * or success while another process with the encoder's name runs.
 */
#include "recording/EncoderRun.h"

#include "FileFixtures.h"
#include "RecordTestSupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orlavo {
namespace {

using namespace std::chrono_literals;

// Translation callback that ignores the text id and returns the English fallback, so messages can
// be matched in plain text.
QString english(int, const char *fallback) {
  return QString::fromUtf8(fallback);
}

class EncoderRunTest : public ::testing::Test {
protected:
  QTemporaryDir dir;
  // Members are built in declaration order, so dir exists before target asks it for a path.
  QString target = dir.filePath(QStringLiteral("out file.mp3"));
  QString script(const char *name, const QByteArray &body) {
    return test::writeScript(dir.filePath(QString::fromLatin1(name)), body);
  }
};

TEST_F(EncoderRunTest, FailuresAreNamedAndLeaveNoTarget) {
  struct Case {
    const char *name;
    QByteArray body;
    EncodeFailure::Kind kind;
  };
  // Each script gets the target as "$1". "fails" and "crashes" write a partial target first, so
  // the check below proves a partial file is removed. An empty file counts as no output just like
  // a missing one.
  const Case cases[] = {
      {"fails", "echo partial > \"$1\"; echo 'lame: bad input' >&2; exit 3\n", EncodeFailure::ExitStatus},
      {"crashes", "echo partial > \"$1\"; kill -SEGV $$\n", EncodeFailure::Crashed},
      {"writes-nothing", "exit 0\n", EncodeFailure::NoOutput},
      {"writes-empty", ": > \"$1\"\n", EncodeFailure::NoOutput},
  };
  for (const Case &c : cases) {
    EncoderRun run;
    const auto failure = run.run({script(c.name, c.body), {target}, {}}, target);
    ASSERT_TRUE(failure) << c.name;
    EXPECT_EQ(failure->kind, c.kind) << c.name;
    EXPECT_FALSE(QFile::exists(target)) << c.name;
  }
  EncoderRun run;
  const auto exit3 = run.run({script("fails", "echo 'lame: bad input' >&2; exit 3\n"), {target}, {}}, target);
  ASSERT_TRUE(exit3);
  // "/r/kept.wav" stands for the WAV that stays after the failure; the message must name it along
  // with the script, the status and the encoder's standard error.
  const QString message = encodeFailureMessage(*exit3, QStringLiteral("/r/kept.wav"), english);
  EXPECT_TRUE(message.contains(QStringLiteral("fails"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("status 3"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("lame: bad input"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("/r/kept.wav"))) << message.toStdString();
}

TEST_F(EncoderRunTest, MissingAndHangingEncoders) {
  EncoderRun run;
  // A program path that does not exist ends as CannotStart, with some detail text.
  const auto missing = run.run({dir.filePath(QStringLiteral("no-lame")), {}, {}}, target);
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->kind, EncodeFailure::CannotStart);
  EXPECT_FALSE(missing->detail.isEmpty());

  int pumped = 0;
  // The pump callback runs while the encoder is awaited, and the timeout is cut to 300 ms.
  run.pump = [&] { ++pumped; };
  run.timeout = 300ms;
  QElapsedTimer clock;
  clock.start();
  const auto hung =
      run.run({script("hangs", "echo partial > \"$1\"; exec sleep 30\n"), {target}, {}}, target);
  ASSERT_TRUE(hung);
  EXPECT_EQ(hung->kind, EncodeFailure::TimedOut);
  EXPECT_LT(clock.elapsed(), 5000);
  // With a 300 ms timeout, the run must be over well within 5 s and must have pumped more than
  // three times; the partial target must be gone.
  EXPECT_GT(pumped, 3); // the window stayed alive meanwhile
  EXPECT_FALSE(QFile::exists(target));
}

TEST_F(EncoderRunTest, WaitsForItsOwnProcessOnlyAndKeepsTheTarget) {
  // Another program's process with the encoder's name runs all along.
  const QString other = test::sleeperNamed(dir.filePath(QStringLiteral("lame")));
  QProcess foreign;
  foreign.start(other, {QStringLiteral("30")});
  ASSERT_TRUE(foreign.waitForStarted());
  QElapsedTimer clock;
  clock.start();
  EncoderRun run;
  const auto failure = run.run({script("lame-quick", "printf 'ID3 sound' > \"$1\"\n"), {target}, {}}, target);
  EXPECT_FALSE(failure);
  EXPECT_LT(clock.elapsed(), 5000);
  // On success the target keeps exactly what the encoder wrote.
  EXPECT_EQ(test::readFile(target), QByteArray("ID3 sound"));
  // Ends the other process so that it does not outlive the test.
  foreign.kill();
  foreign.waitForFinished();
}

} // namespace
} // namespace orlavo
