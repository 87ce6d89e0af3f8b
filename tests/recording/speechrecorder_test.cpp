#include "recording/SpeechRecorder.h"

#include "../speech/FakeVoice.h"
#include "FileFaults.h"
#include "FileFixtures.h"
#include "RecordTestSupport.h"
#include "TestEnvironment.h"
#include "platform/SpVoice.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orlavo {
namespace {

using namespace std::chrono_literals;

QString sentenceText(int sentences) {
  QString text;
  for (int i = 0; i < sentences; ++i)
    text += QStringLiteral("This is sentence number %1 of the recording. ").arg(i + 1);
  return text;
}

// The fake voice writes no sound, which is all the chunk and cancel rules need.
TEST(SpeechRecorderChunks, SpeaksEachChunkInThePitchElementAndReportsProgress) {
  QTemporaryDir dir;
  test::FakeVoice voice;
  SpeechRecorder recorder(voice);
  recorder.chunkPause = 0ms;
  QList<int> progress;
  recorder.progress = [&](int p) { progress.append(p); };
  RecordJob job;
  for (int i = 0; i < 300; ++i)
    job.text += QStringLiteral("a ");
  job.targetFile = dir.filePath(QStringLiteral("sub/dir/x.wav"));
  job.pitchMarkup = QStringLiteral("<pitch absmiddle=\"2\">");
  job.voiceIndex = 1;
  job.rate = -3;
  EXPECT_EQ(recorder.record(job).state, RecordOutcome::Done);
  ASSERT_EQ(voice.spoken.size(), 3);
  EXPECT_EQ(voice.spoken[0], job.pitchMarkup + job.text.left(250) + QStringLiteral("</pitch>"));
  EXPECT_EQ(voice.voice(), 1);
  EXPECT_EQ(voice.rate(), -3);
  EXPECT_EQ(progress, (QList<int>{0, 30, 60, 90, 90}));
  EXPECT_TRUE(QFile::exists(job.targetFile)); // the missing folders were made

  job.text.clear();
  EXPECT_EQ(recorder.record(job).state, RecordOutcome::NothingToRecord);
}

TEST(SpeechRecorderChunks, CancelStopsAfterTheChunkAndRemovesTheFiles) {
  QTemporaryDir dir;
  test::FakeVoice voice;
  SpeechRecorder recorder(voice);
  recorder.chunkPause = 0ms;
  RecordJob job;
  job.text = sentenceText(40);
  job.format = RecordFormat::Mp3;
  job.targetFile = dir.filePath(QStringLiteral("x.mp3"));
  test::writeFile(job.targetFile, "old");
  recorder.progress = [&](int p) {
    if (p > 0)
      recorder.cancel();
  };
  EXPECT_EQ(recorder.record(job).state, RecordOutcome::Cancelled);
  EXPECT_EQ(voice.spoken.size(), 1);
  EXPECT_FALSE(QFile::exists(job.targetFile));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.wav"))));
  EXPECT_FALSE(recorder.recording());
}

TEST(SpeechRecorderChunks, AFolderThatCannotBeMadeIsReported) {
  QTemporaryDir dir;
  test::writeFile(dir.filePath(QStringLiteral("file")), "x");
  test::FakeVoice voice;
  SpeechRecorder recorder(voice);
  RecordJob job;
  job.text = QStringLiteral("hello");
  job.targetFile = dir.filePath(QStringLiteral("file/below/x.wav"));
  const RecordOutcome outcome = recorder.record(job);
  EXPECT_EQ(outcome.state, RecordOutcome::Failed);
  EXPECT_TRUE(outcome.message.contains(dir.filePath(QStringLiteral("file/below"))))
      << outcome.message.toStdString();
}

// The real voice into real files, encoded by the real encoders.
class SpeechRecorderFiles : public ::testing::Test {
protected:
  void SetUp() override {
    voice = createSpVoice();
    if (!voice)
      GTEST_SKIP() << "eSpeak NG is not available";
    recorder = std::make_unique<SpeechRecorder>(*voice);
    recorder->chunkPause = 0ms;
    job.text = sentenceText(12); // three chunks
    job.programFolder = test::runtimeDir() + u'/';
    job.mp3.title = QStringLiteral("letter.txt");
    job.mp3.year = QDate::currentDate().year();
    job.mp3.bitrateKbps = 64;
    job.mp3.frequencyKHz = 22.05;
    job.mp3.stereo = false;
  }
  // The reference: the same text as WAV, its duration in seconds.
  double wavDuration() {
    RecordJob wav = job;
    wav.format = RecordFormat::Wav;
    wav.targetFile = dir.filePath(QStringLiteral("reference.wav"));
    EXPECT_EQ(recorder->record(wav).state, RecordOutcome::Done);
    return test::probeDuration(wav.targetFile);
  }

  QTemporaryDir dir;
  std::unique_ptr<SpVoice> voice;
  std::unique_ptr<SpeechRecorder> recorder;
  RecordJob job;
};

TEST_F(SpeechRecorderFiles, WavHasTheChosenFormatExactly) {
  struct Case {
    int index;
    const char *rate, *bits, *channels;
  };
  const Case cases[] = {
      {0, "8000", "8", "1"}, {31, "44100", "16", "2"}, {18, "22050", "16", "1"}, {35, "48000", "16", "2"}};
  job.text = sentenceText(2);
  double first = 0;
  for (const Case &c : cases) {
    job.wavFormatIndex = c.index;
    job.targetFile = dir.filePath(QStringLiteral("f%1.wav").arg(c.index));
    ASSERT_EQ(recorder->record(job).state, RecordOutcome::Done);
    const QString info =
        test::probe(job.targetFile, QStringLiteral("stream=sample_rate,bits_per_sample,channels"));
    EXPECT_EQ(info.split(u'\n'), (QStringList{QString::fromLatin1(c.rate), QString::fromLatin1(c.channels),
                                              QString::fromLatin1(c.bits)}))
        << c.index;
    const double d = test::probeDuration(job.targetFile);
    if (first == 0)
      first = d;
    EXPECT_NEAR(d, first, 0.05) << c.index;
  }
  EXPECT_GT(first, 2.0);
}

TEST_F(SpeechRecorderFiles, Mp3DecodesWithItsBitrateTagsAndTheWavDuration) {
  const double reference = wavDuration();
  job.format = RecordFormat::Mp3;
  // Quotes, spaces, ";", "$()", a newline and non-ASCII letters reach the encoder as given.
  job.targetFile = dir.filePath(QStringLiteral("Grüße \"q\" a;b $(touch x)\nend.mp3"));
  QString converting;
  recorder->converting = [&](RecordFormat f) { converting = recordFormatName(f); };
  const RecordOutcome outcome = recorder->record(job);
  ASSERT_EQ(outcome.state, RecordOutcome::Done) << outcome.message.toStdString();
  EXPECT_EQ(converting, QStringLiteral("MP3"));
  EXPECT_FALSE(QFile::exists(recordWavFile(job.targetFile, RecordFormat::Mp3)));
  EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("x"))));
  EXPECT_NEAR(test::probeDuration(job.targetFile), reference, 0.15);
  EXPECT_EQ(test::probe(job.targetFile, QStringLiteral("stream=bit_rate")), QStringLiteral("64000"));
  EXPECT_EQ(test::probe(job.targetFile, QStringLiteral("stream=sample_rate")), QStringLiteral("22050"));
  EXPECT_EQ(test::probe(job.targetFile, QStringLiteral("format_tags=title")), QStringLiteral("letter.txt"));
  EXPECT_EQ(test::probe(job.targetFile, QStringLiteral("format_tags=date")),
            QString::number(QDate::currentDate().year()));
}

TEST_F(SpeechRecorderFiles, WmaDecodesWithTheWavDuration) {
  const double reference = wavDuration();
  job.format = RecordFormat::Wma;
  job.wmaKbps = 64;
  job.wavFormatIndex = 31;
  job.targetFile = dir.filePath(QStringLiteral("-dash name.wma"));
  const RecordOutcome outcome = recorder->record(job);
  ASSERT_EQ(outcome.state, RecordOutcome::Done) << outcome.message.toStdString();
  EXPECT_EQ(test::probe(job.targetFile, QStringLiteral("stream=codec_name")), QStringLiteral("wmav2"));
  EXPECT_NEAR(test::probeDuration(job.targetFile), reference, 0.2);
  EXPECT_FALSE(QFile::exists(recordWavFile(job.targetFile, RecordFormat::Wma)));
}

TEST_F(SpeechRecorderFiles, AFailedEncodingKeepsTheWavAndSaysWhere) {
  job.text = sentenceText(1);
  job.format = RecordFormat::Mp3;
  job.targetFile = dir.filePath(QStringLiteral("out.mp3"));
  const QString wav = dir.filePath(QStringLiteral("out.wav"));
  // An encoder in the program folder that fails; then one that is missing altogether.
  QTemporaryDir programs;
  job.programFolder = programs.path() + u'/';
  test::writeScript(programs.filePath(QStringLiteral("lame")), "echo 'broken encoder' >&2; exit 2\n");
  RecordOutcome outcome = recorder->record(job);
  EXPECT_EQ(outcome.state, RecordOutcome::Failed);
  EXPECT_TRUE(outcome.message.contains(QStringLiteral("broken encoder"))) << outcome.message.toStdString();
  EXPECT_TRUE(outcome.message.contains(wav)) << outcome.message.toStdString();
  EXPECT_GT(QFileInfo(wav).size(), 1000);
  EXPECT_FALSE(QFile::exists(job.targetFile));

  job.format = RecordFormat::Wma;
  job.targetFile = dir.filePath(QStringLiteral("out.wma"));
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", "/nonexistent");
  outcome = recorder->record(job);
  qputenv("PATH", path);
  EXPECT_EQ(outcome.state, RecordOutcome::Failed);
  EXPECT_TRUE(outcome.message.contains(QStringLiteral("wav2wma"))) << outcome.message.toStdString();
  EXPECT_TRUE(QFile::exists(wav));
}

TEST_F(SpeechRecorderFiles, AFullDiskIsReportedAndLeavesNoHalfFile) {
  job.targetFile = dir.filePath(QStringLiteral("full.wav"));
  job.wavFormatIndex = 35;
  RecordOutcome outcome;
  {
    test::FileSizeLimit limit(64 * 1024);
    ASSERT_TRUE(limit.active());
    outcome = recorder->record(job);
  }
  EXPECT_EQ(outcome.state, RecordOutcome::Failed);
  EXPECT_TRUE(outcome.message.contains(QStringLiteral("full.wav"))) << outcome.message.toStdString();
  EXPECT_FALSE(QFile::exists(job.targetFile));
}

} // namespace
} // namespace orlavo
