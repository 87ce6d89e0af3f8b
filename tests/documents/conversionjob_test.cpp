#include "documents/ConversionJob.h"

#include "FileFixtures.h"
#include "ProcessFixtures.h"
#include "base/NamedCounter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>

#include <memory>

namespace orlavo {
namespace {

// Each test keeps its completion counters to itself.
class ConversionJobTest : public ::testing::Test {
protected:
  void SetUp() override { qputenv("ORLAVO_ATOM_FOLDER", m_atoms.path().toLocal8Bit()); }
  void TearDown() override { qunsetenv("ORLAVO_ATOM_FOLDER"); }

  static QString realConverter() { return QString::fromUtf8(ORLAVO_RUNTIME_DIR) + QStringLiteral("/conv_f"); }

  // Runs a job to its end; the outcome, or -1 when it did not end.
  int run(ConversionJob &job) {
    QSignalSpy spy(&job, &ConversionJob::finished);
    if (!job.start())
      return -1;
    if (!spy.wait(20000))
      return -1;
    return int(job.outcome());
  }

  QTemporaryDir m_atoms;
  QTemporaryDir m_dir;
};

TEST_F(ConversionJobTest, CommandLineKeepsEveryNameWhole) {
  const QString source = QStringLiteral("/home/u/My \"Docs\"/a;b $(x).pdf");
  EXPECT_EQ(ConversionJob::converterArguments(source, QStringLiteral("/t/a b.txt"), QStringLiteral("h-1")),
            (QStringList{QStringLiteral("/f"), source, QStringLiteral("/t"), QStringLiteral("/t/a b.txt"),
                         QStringLiteral("/h"), QStringLiteral("h-1")}));
}

TEST_F(ConversionJobTest, TheConvertersMessageDecides) {
  const QString html = m_dir.filePath(QStringLiteral("page one.html"));
  test::writeFile(html, "<p>Hello there</p>");
  const QString target = m_dir.filePath(QStringLiteral("page one.txt"));
  ConversionJob ok(realConverter(), html, target);
  EXPECT_EQ(run(ok), int(ConversionJob::Reported));
  EXPECT_EQ(test::readFile(target).trimmed(), QByteArray("Hello there"));

  const QString pdf = m_dir.filePath(QStringLiteral("broken.pdf"));
  test::writeFile(pdf, "%PDF-1.4 broken");
  ConversionJob bad(realConverter(), pdf, m_dir.filePath(QStringLiteral("broken.txt")));
  EXPECT_EQ(run(bad), int(ConversionJob::Failed));
  EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("broken.txt"))));
}

// Without a message, the watchdog decides from the completion counter once the
// converter has left the process list.
TEST_F(ConversionJobTest, TheWatchdogReadsTheCounterWhenNoMessageCame) {
  struct Case {
    const char *script;
    ConversionJob::Outcome outcome;
  };
  const Case cases[] = {
      {"echo text > \"$4\"\n", ConversionJob::EndedSilently},
      {"echo 1 > \"$ORLAVO_ATOM_FOLDER/ORLAVO_CONVERTER_FINALIZED.$6\"\n", ConversionJob::EndedSilently},
      {"echo 2 > \"$ORLAVO_ATOM_FOLDER/ORLAVO_CONVERTER_FINALIZED.$6\"\n", ConversionJob::Failed},
  };
  for (const Case &c : cases) {
    const QString converter = test::writeScript(m_dir.filePath(QStringLiteral("fake conv")), c.script);
    ConversionJob job(converter, m_dir.filePath(QStringLiteral("a.doc")),
                      m_dir.filePath(QStringLiteral("a.txt")));
    EXPECT_EQ(run(job), int(c.outcome)) << c.script;
    EXPECT_EQ(NamedCounter(converterFinalizedAtom(job.handle())).count(), 0) << c.script;
  }
}

// Another copy of the program, or anything else, may run a process of the converter's
// name: a job neither ends it nor waits for it.
TEST_F(ConversionJobTest, AProcessNamedLikeTheConverterIsLeftAlone) {
  QTemporaryDir foreignDir;
  QProcess foreign;
  foreign.start(test::sleeperNamed(foreignDir.filePath(QStringLiteral("conv_f"))), {QStringLiteral("30")});
  ASSERT_TRUE(foreign.waitForStarted());
  QDir().mkpath(m_dir.filePath(QStringLiteral("data")));
  const QString converter =
      test::writeScript(m_dir.filePath(QStringLiteral("data/conv_f")), "echo text > \"$4\"\n");
  ConversionJob job(converter, m_dir.filePath(QStringLiteral("a.doc")),
                    m_dir.filePath(QStringLiteral("a.txt")));
  EXPECT_EQ(run(job), int(ConversionJob::EndedSilently));
  EXPECT_EQ(foreign.state(), QProcess::Running);
  foreign.kill();
  foreign.waitForFinished();
}

// Two conversions at once (two copies of the program): one converter's failure, raised
// on the completion counter, is not read as the other's.
TEST_F(ConversionJobTest, TwoJobsAtOnceKeepTheirOwnOutcome) {
  const QString pdf = m_dir.filePath(QStringLiteral("broken.pdf"));
  test::writeFile(pdf, "%PDF-1.4 broken");
  ConversionJob failing(realConverter(), pdf, m_dir.filePath(QStringLiteral("broken.txt")));
  const QString silent =
      test::writeScript(m_dir.filePath(QStringLiteral("silent conv")), "sleep 2\necho text > \"$4\"\n");
  ConversionJob quiet(silent, m_dir.filePath(QStringLiteral("a.doc")),
                      m_dir.filePath(QStringLiteral("a.txt")));
  QSignalSpy quietEnd(&quiet, &ConversionJob::finished);
  ASSERT_TRUE(quiet.start());
  EXPECT_EQ(run(failing), int(ConversionJob::Failed));
  ASSERT_TRUE(quietEnd.count() > 0 || quietEnd.wait(20000));
  EXPECT_EQ(quiet.outcome(), ConversionJob::EndedSilently);
  EXPECT_EQ(test::readFile(m_dir.filePath(QStringLiteral("a.txt"))).trimmed(), QByteArray("text"));
}

// A conversion that is replaced (another document opened meanwhile) ends the converter
// it started, even one that would never end by itself.
TEST_F(ConversionJobTest, EndingAJobEndsItsConverter) {
  const QString hanging =
      test::writeScript(m_dir.filePath(QStringLiteral("hanging conv")), "exec sleep 60\n");
  auto job = std::make_unique<ConversionJob>(hanging, m_dir.filePath(QStringLiteral("a.doc")),
                                             m_dir.filePath(QStringLiteral("a.txt")));
  ASSERT_TRUE(job->start());
  const qint64 pid = job->converterPid();
  ASSERT_GT(pid, 0);
  EXPECT_EQ(::kill(pid_t(pid), 0), 0);
  job.reset();
  EXPECT_NE(::kill(pid_t(pid), 0), 0);
}

TEST_F(ConversionJobTest, AMessageOutsideAConversionChangesNothing) {
  ConversionJob job(QStringLiteral("/no/such/conv_f"), QStringLiteral("a.pdf"), QStringLiteral("a.txt"));
  QSignalSpy spy(&job, &ConversionJob::finished);
  job.messageReceived(1);
  job.messageReceived(-1);
  EXPECT_FALSE(job.done());
  EXPECT_EQ(spy.count(), 0);
  EXPECT_FALSE(job.start());
  job.messageReceived(1);
  EXPECT_EQ(spy.count(), 0);
}

} // namespace
} // namespace orlavo
