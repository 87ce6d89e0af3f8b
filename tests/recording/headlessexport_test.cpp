#include "recording/HeadlessExport.h"

#include "FileFixtures.h"
#include "RecordTestSupport.h"
#include "TestEnvironment.h"
#include "platform/SpVoice.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orlavo {
namespace {

TEST(ExportArguments, ParsesOrSaysWhatIsWrong) {
  EXPECT_FALSE(parseExportArguments({QStringLiteral("doc.txt"), QStringLiteral("/R")}).isExport);
  const ExportArguments full =
      parseExportArguments({QStringLiteral("--export"), QStringLiteral("in.txt"), QStringLiteral("out.mp3"),
                            QStringLiteral("--voice"), QStringLiteral("German"), QStringLiteral("--rate"),
                            QStringLiteral("-3"), QStringLiteral("--pitch"), QStringLiteral("10")});
  ASSERT_TRUE(full.request);
  EXPECT_EQ(full.request->input, QStringLiteral("in.txt"));
  EXPECT_EQ(full.request->output, QStringLiteral("out.mp3"));
  EXPECT_EQ(full.request->voice, QStringLiteral("German"));
  EXPECT_EQ(full.request->rate, -3);
  EXPECT_EQ(full.request->pitch, 10);
  const QList<QStringList> bad = {
      {QStringLiteral("--export"), QStringLiteral("in.txt")},
      {QStringLiteral("--export"), QStringLiteral("in"), QStringLiteral("out"), QStringLiteral("--rate")},
      {QStringLiteral("--export"), QStringLiteral("in"), QStringLiteral("out"), QStringLiteral("--rate"),
       QStringLiteral("11")},
      {QStringLiteral("--export"), QStringLiteral("in"), QStringLiteral("out"), QStringLiteral("--pitch"),
       QStringLiteral("high")},
      {QStringLiteral("--export"), QStringLiteral("in"), QStringLiteral("out"), QStringLiteral("--speed"),
       QStringLiteral("1")},
  };
  for (const QStringList &args : bad) {
    const ExportArguments a = parseExportArguments(args);
    EXPECT_TRUE(a.isExport);
    EXPECT_FALSE(a.request) << args.join(u' ').toStdString();
    EXPECT_FALSE(a.error.isEmpty());
  }
}

class HeadlessExportTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!createSpVoice())
      GTEST_SKIP() << "eSpeak NG is not available";
    input = dir.filePath(QStringLiteral("chapter one.txt"));
    test::writeFile(input,
                    "The export speaks this document without any window. It is short but not empty.\n");
  }
  int exportTo(const QString &output, const QString &voiceName = {}) {
    ExportRequest r;
    r.input = input;
    r.output = output;
    r.voice = voiceName;
    return runExport(r, test::runtimeDir() + u'/', nullptr, false);
  }
  QTemporaryDir dir;
  QString input;
};

TEST_F(HeadlessExportTest, WritesEachFormatWithTheSameDuration) {
  const QString wav = dir.filePath(QStringLiteral("out.wav"));
  const QString mp3 = dir.filePath(QStringLiteral("sub/out $(x).mp3"));
  const QString wma = dir.filePath(QStringLiteral("out.wma"));
  ASSERT_EQ(exportTo(wav), export_status::Ok);
  ASSERT_EQ(exportTo(mp3), export_status::Ok);
  ASSERT_EQ(exportTo(wma), export_status::Ok);
  const double reference = test::probeDuration(wav);
  EXPECT_GT(reference, 2.0);
  EXPECT_NEAR(test::probeDuration(mp3), reference, 0.15);
  EXPECT_NEAR(test::probeDuration(wma), reference, 0.2);
  EXPECT_EQ(test::probe(mp3, QStringLiteral("format_tags=title")), QStringLiteral("chapter one.txt"));
  EXPECT_EQ(test::probe(mp3, QStringLiteral("format_tags=date")),
            QString::number(QDate::currentDate().year()));
  EXPECT_EQ(test::probe(mp3, QStringLiteral("stream=bit_rate")), QStringLiteral("64000"));
  EXPECT_EQ(test::probe(wma, QStringLiteral("stream=codec_name")), QStringLiteral("wmav2"));
  EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.part")}).isEmpty());
}

TEST_F(HeadlessExportTest, FailuresGiveTheirStatusAndLeaveNoFile) {
  EXPECT_EQ(exportTo(dir.filePath(QStringLiteral("x.wav")), QStringLiteral("no such voice")),
            export_status::NoVoice);
  input = dir.filePath(QStringLiteral("missing.txt"));
  EXPECT_EQ(exportTo(dir.filePath(QStringLiteral("x.wav"))), export_status::NoDocument);
  input = dir.filePath(QStringLiteral("empty.txt"));
  test::writeFile(input, " \n");
  EXPECT_EQ(exportTo(dir.filePath(QStringLiteral("x.wav"))), export_status::NoDocument);
  input = dir.filePath(QStringLiteral("chapter one.txt"));
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", "/nonexistent");
  EXPECT_EQ(exportTo(dir.filePath(QStringLiteral("x.mp3"))), export_status::WriteFailed);
  // wav2wma lies beside the program, but finds no ffmpeg.
  EXPECT_EQ(exportTo(dir.filePath(QStringLiteral("x.wma"))), export_status::WriteFailed);
  qputenv("PATH", path);
  // An encoder that fails.
  QTemporaryDir programs;
  test::writeScript(programs.filePath(QStringLiteral("lame")), "cat > /dev/null; exit 1\n");
  ExportRequest r;
  r.input = input;
  r.output = dir.filePath(QStringLiteral("y.mp3"));
  EXPECT_EQ(runExport(r, programs.path() + u'/', nullptr, false), export_status::WriteFailed);
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.mp3"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("y.mp3"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.wav"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.wma"))));
  EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.part")}).isEmpty());
}

} // namespace
} // namespace orlavo
