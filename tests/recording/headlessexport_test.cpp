/*
 * Tests the headless export, which speaks a text file into WAV, MP3 or WMA without a window, and
 * the parsing of its "--export" arguments. runExport takes a request, the program folder, an error
 * stream and further arguments, and returns an export_status. A long MP3 can be made in pieces by
 * further runs of a program whose path is passed last, then joined. Tests check durations, tags
 * and bit rate through ffprobe, and that no output, piece or ".part" file stays after a failure.
 * Tests needing speech skip when no eSpeak NG voice can be created.
 */
#include "recording/HeadlessExport.h"
#include "recording/Mp3PieceEncoder.h"

#include "FileFaults.h"
#include "FileFixtures.h"
#include "RecordTestSupport.h"
#include "TestEnvironment.h"
#include "platform/SpVoice.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

#include <gtest/gtest.h>

namespace orlavo {
namespace {

TEST(ExportArguments, ParsesOrSaysWhatIsWrong) {
  // Arguments without "--export" are not an export at all.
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
  // Each list is wrong in one way: no output, "--rate" without a value, rate 11 out of range, a
  // non-numeric pitch, or an unknown option.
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
    // A wrong export is still an export, so it must end with an error text instead of a normal
    // start.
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
    // The program folder ends in "/", as in every call here.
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
  // One input is exported into all three formats.
  ASSERT_EQ(exportTo(wma), export_status::Ok);
  const double reference = test::probeDuration(wav);
  EXPECT_GT(reference, 2.0);
  // The WAV is the reference; MP3 must be within 0.15 s of it and WMA within 0.2 s.
  EXPECT_NEAR(test::probeDuration(mp3), reference, 0.15);
  EXPECT_NEAR(test::probeDuration(wma), reference, 0.2);
  // The title tag is the input's file name, the date is the current year, and the bit rate with no
  // settings given is 64 kbps.
  EXPECT_EQ(test::probe(mp3, QStringLiteral("format_tags=title")), QStringLiteral("chapter one.txt"));
  EXPECT_EQ(test::probe(mp3, QStringLiteral("format_tags=date")),
            QString::number(QDate::currentDate().year()));
  EXPECT_EQ(test::probe(mp3, QStringLiteral("stream=bit_rate")), QStringLiteral("64000"));
  EXPECT_EQ(test::probe(wma, QStringLiteral("stream=codec_name")), QStringLiteral("wmav2"));
  // No file with the ".part" extension may stay beside the outputs.
  EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.part")}).isEmpty());
}

// Sentences enough for several pieces.
QByteArray longText() {
  QByteArray text;
  // 200 sentences of about 60 characters each, some 12 kB of text.
  for (int i = 0; i < 200; ++i)
    text += "Sentence number " + QByteArray::number(i) + " of a long document, spoken in pieces. ";
  return text;
}

TEST_F(HeadlessExportTest, ALongMp3IsMadeInPiecesThatJoinIntoOne) {
  const int pieces = exportPieceCount(longText().size(), QThread::idealThreadCount());
  // On one core the text is not split, so there is nothing to join.
  if (pieces < 2)
    GTEST_SKIP() << "one core: the export is not split";
  test::writeFile(input, longText());
  // The reference: the whole text as WAV, by the program on its own as the pieces are.
  const QString program = test::runtimeDir() + QStringLiteral("/orlavo");
  const QString wav = dir.filePath(QStringLiteral("whole.wav"));
  QProcess whole;
  // The reference comes from a separate run of the program binary with "--export", the same way
  // the pieces are made.
  whole.start(program, {QStringLiteral("--export"), input, wav});
  ASSERT_TRUE(whole.waitForFinished(60000));
  ASSERT_EQ(whole.exitCode(), 0) << whole.readAllStandardError().toStdString();
  const double reference = test::probeDuration(wav);

  ExportRequest r;
  r.input = input;
  r.output = dir.filePath(QStringLiteral("long.mp3"));
  // The program path passed last is the one that speaks the pieces.
  ASSERT_EQ(runExport(r, test::runtimeDir() + u'/', nullptr, false, program), export_status::Ok);
  // Each piece adds the encoder's delay and its last frame's padding, about 0.1 s, that a
  // decoder cannot take off without the header frame.
  const double joined = test::probeDuration(r.output);
  EXPECT_GT(joined, reference - 0.05);
  // The upper bound grows by 0.15 s per piece: four pieces allow up to 0.6 s more than the WAV.
  EXPECT_LT(joined, reference + 0.15 * pieces);
  EXPECT_EQ(test::probe(r.output, QStringLiteral("stream=bit_rate")), QStringLiteral("64000"));
  EXPECT_EQ(test::probe(r.output, QStringLiteral("format_tags=title")), QStringLiteral("chapter one.txt"));
  EXPECT_EQ(test::probe(r.output, QStringLiteral("format_tags=date")),
            QString::number(QDate::currentDate().year()));
  // The tag is at the front only: no version 1 tag inside or at the end.
  EXPECT_FALSE(test::readFile(r.output).contains("TAGchapter one"));
  // Nothing left of the pieces.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 3);
}

TEST_F(HeadlessExportTest, AFailingPieceFailsTheExportAndLeavesNothing) {
  test::writeFile(input, longText());
  QTemporaryDir programs;
  const QString worker =
      test::writeScript(programs.filePath(QStringLiteral("worker")), "echo 'no voice here' >&2; exit 4\n");
  ExportRequest r;
  r.input = input;
  r.output = dir.filePath(QStringLiteral("long.mp3"));
  // The error stream is a temporary file, read back after the run.
  std::FILE *errors = std::tmpfile();
  ASSERT_TRUE(errors);
  EXPECT_EQ(runExport(r, test::runtimeDir() + u'/', errors, false, worker), export_status::WriteFailed);
  std::rewind(errors);
  // The buffer starts zeroed and the read leaves its last byte alone, so it stays terminated for
  // the failure message.
  char line[512] = {};
  const std::size_t n = std::fread(line, 1, sizeof line - 1, errors);
  std::fclose(errors);
  EXPECT_TRUE(QByteArray(line, qsizetype(n)).contains("no voice here")) << line;
  // Only the input stays: no output and no piece.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("chapter one.txt")});

  // A disk that fills while the pieces are encoded.
  if (exportPieceCount(longText().size(), QThread::idealThreadCount()) > 1) {
    // Limits written files to 1 MiB (1048576 bytes) while the real program encodes the pieces, so
    // a write fails partway.
    test::FileSizeLimit limit(1 << 20);
    ASSERT_TRUE(limit.active());
    EXPECT_EQ(runExport(r, test::runtimeDir() + u'/', nullptr, false,
                        test::runtimeDir() + QStringLiteral("/orlavo")),
              export_status::WriteFailed);
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("chapter one.txt")});
}

TEST_F(HeadlessExportTest, FailuresGiveTheirStatusAndLeaveNoFile) {
  // An unknown voice name ends as NoVoice before anything is written.
  EXPECT_EQ(exportTo(dir.filePath(QStringLiteral("x.wav")), QStringLiteral("no such voice")),
            export_status::NoVoice);
  input = dir.filePath(QStringLiteral("missing.txt"));
  EXPECT_EQ(exportTo(dir.filePath(QStringLiteral("x.wav"))), export_status::NoDocument);
  input = dir.filePath(QStringLiteral("empty.txt"));
  // Text made only of white space counts like a missing document.
  test::writeFile(input, " \n");
  EXPECT_EQ(exportTo(dir.filePath(QStringLiteral("x.wav"))), export_status::NoDocument);
  input = dir.filePath(QStringLiteral("chapter one.txt"));
  const QByteArray path = qgetenv("PATH");
  // With PATH pointing nowhere, the MP3 export fails as WriteFailed; PATH is restored before the
  // next cases.
  qputenv("PATH", "/nonexistent");
  EXPECT_EQ(exportTo(dir.filePath(QStringLiteral("x.mp3"))), export_status::WriteFailed);
  // wav2wma lies beside the program, but finds no ffmpeg.
  EXPECT_EQ(exportTo(dir.filePath(QStringLiteral("x.wma"))), export_status::WriteFailed);
  qputenv("PATH", path);
  // An encoder that fails.
  QTemporaryDir programs;
  // A lame in the given program folder that swallows its input and exits 1; the folder is passed
  // to runExport below.
  test::writeScript(programs.filePath(QStringLiteral("lame")), "cat > /dev/null; exit 1\n");
  ExportRequest r;
  r.input = input;
  r.output = dir.filePath(QStringLiteral("y.mp3"));
  EXPECT_EQ(runExport(r, programs.path() + u'/', nullptr, false), export_status::WriteFailed);
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.mp3"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("y.mp3"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.wav"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.wma"))));
  // None of the attempted outputs and no ".part" file may remain.
  EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.part")}).isEmpty());
}

} // namespace
} // namespace orlavo
