#include "documents/ConversionJob.h"

#include "FileFixtures.h"
#include "ProcessFixtures.h"
#include "base/NamedCounter.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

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
  ASSERT_TRUE(bad.failure().has_value());
  EXPECT_EQ(bad.failure()->reason, converter::Reason::Damaged);
}

// The converter's reason, left beside the target, is the job's when it ends, and gone
// from beside the target; each known kind has a text of its own for the user.
TEST_F(ConversionJobTest, TheConvertersReasonReachesTheJob) {
  using converter::Reason;
  struct Case {
    const char *keyword;
    Reason reason;
  };
  const Case cases[] = {{"password", Reason::Password}, {"no-text", Reason::NoText},
                        {"damaged", Reason::Damaged},   {"unsupported", Reason::Unsupported},
                        {"stopped", Reason::Stopped},   {"something else", Reason::Other}};
  QList<int> texts;
  for (const Case &c : cases) {
    const QString converter = test::writeScript(
        m_dir.filePath(QStringLiteral("reasoning conv")),
        QByteArray("printf '%s\\nIn its own words.\\n' '") + c.keyword + "' > \"$4.reason.txt\"\n" +
            "echo 2 > \"$ORLAVO_ATOM_FOLDER/ORLAVO_CONVERTER_FINALIZED.$6\"\n");
    const QString target = m_dir.filePath(QStringLiteral("a.txt"));
    ConversionJob job(converter, m_dir.filePath(QStringLiteral("a.pdf")), target);
    EXPECT_EQ(run(job), int(ConversionJob::Failed)) << c.keyword;
    ASSERT_TRUE(job.failure().has_value()) << c.keyword;
    EXPECT_EQ(job.failure()->reason, c.reason) << c.keyword;
    EXPECT_EQ(job.failure()->detail, "In its own words.") << c.keyword;
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".reason.txt"))) << c.keyword;
    const int text = conversionFailureText(c.reason);
    EXPECT_EQ(text == 0, c.reason == Reason::Other) << c.keyword;
    if (text != 0) {
      EXPECT_FALSE(texts.contains(text)) << c.keyword;
      texts << text;
    }
  }
  // A converter that leaves no reason gives none.
  const QString silent = test::writeScript(m_dir.filePath(QStringLiteral("silent conv")), "exit 1\n");
  ConversionJob job(silent, m_dir.filePath(QStringLiteral("a.pdf")), m_dir.filePath(QStringLiteral("b.txt")));
  EXPECT_EQ(run(job), int(ConversionJob::EndedSilently));
  EXPECT_FALSE(job.failure().has_value());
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

// A converter killed half-way through, or one that ends without its text, leaves its
// partial text and its work folder beside the target: the job's end removes them, and
// the target is all that may stay.
TEST_F(ConversionJobTest, NothingTheConverterLeftOutlivesTheJob) {
  const char *leave = "mkdir \"$4.work\"; echo x > \"$4.work/out.txt\"; printf half > \"$4.part.txt\"; "
                      "printf 'damaged\\nx' > \"$4.reason.txt\"; printf half > \"$4.reason.part.txt\"\n";
  struct Case {
    QByteArray script;
    bool endTheJob; // ended from outside, as when another document is opened
  };
  const Case cases[] = {
      {QByteArray(leave), false},
      {QByteArray(leave) + "echo 2 > \"$ORLAVO_ATOM_FOLDER/ORLAVO_CONVERTER_FINALIZED.$6\"\n", false},
      {QByteArray(leave) + "exec sleep 60\n", true},
  };
  for (const Case &c : cases) {
    QTemporaryDir dir;
    const QString converter = test::writeScript(dir.filePath(QStringLiteral("conv_f")), c.script);
    const QString target = dir.filePath(QStringLiteral("a.txt"));
    auto job = std::make_unique<ConversionJob>(converter, dir.filePath(QStringLiteral("a.doc")), target);
    if (c.endTheJob) {
      ASSERT_TRUE(job->start());
      QDeadlineTimer deadline(20000);
      while (!QFile::exists(converterPartialFile(target)) && !deadline.hasExpired())
        QThread::msleep(10);
      ASSERT_TRUE(QFile::exists(converterPartialFile(target)));
    } else {
      EXPECT_NE(run(*job), -1) << c.script.constData();
    }
    job.reset();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("conv_f")})
        << c.script.constData();
  }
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
