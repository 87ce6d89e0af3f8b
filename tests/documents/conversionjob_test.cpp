#include "documents/ConversionJob.h"

#include "FileFixtures.h"
#include "ProcessFixtures.h"
#include "base/NamedCounter.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
      {"echo 1 > \"$ORLAVO_ATOM_FOLDER/ORLAVO_CONVERTER_FINALIZED\"\n", ConversionJob::EndedSilently},
      {"echo 2 > \"$ORLAVO_ATOM_FOLDER/ORLAVO_CONVERTER_FINALIZED\"\n", ConversionJob::Failed},
  };
  for (const Case &c : cases) {
    const QString converter = test::writeScript(m_dir.filePath(QStringLiteral("fake conv")), c.script);
    ConversionJob job(converter, m_dir.filePath(QStringLiteral("a.doc")),
                      m_dir.filePath(QStringLiteral("a.txt")));
    EXPECT_EQ(run(job), int(c.outcome)) << c.script;
    EXPECT_EQ(NamedCounter(QString::fromLatin1(kConverterFinalizedAtom)).count(), 0) << c.script;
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
