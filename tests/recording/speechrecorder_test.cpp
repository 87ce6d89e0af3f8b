/*
 * Tests SpeechRecorder, which speaks a RecordJob's text through a RecordingEngine into a WAV file
 * and, for MP3 or WMA, converts it with an external encoder, reporting progress from 0 to 90
 * through a callback. VoiceObjectRecording speaks fixed chunks wrapped in pitch markup;
 * ModeRecording speaks sentence groups in its own format. FakeVoice tests check chunking, progress
 * and cancelling from inside the progress callback. SpeechRecorderFiles records with a real eSpeak
 * NG voice and real encoders, SpeechRecorderFlite uses Flite through TMSpeech, and both compare
 * durations and formats through ffprobe.
 */
#include "recording/SpeechRecorder.h"

#include "../speech/FakeVoice.h"
#include "FileFaults.h"
#include "FileFixtures.h"
#include "RecordTestSupport.h"
#include "TestEnvironment.h"
#include "platform/FliteSpeech.h"
#include "platform/SpFileStream.h"
#include "platform/SpVoice.h"
#include "speech/TMSpeech.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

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
  const QString pitchMarkup = QStringLiteral("<pitch absmiddle=\"2\">");
  VoiceObjectRecording engine(voice, 1, -3, pitchMarkup, 0ms);
  SpeechRecorder recorder(engine);
  QList<int> progress;
  recorder.progress = [&](int p) { progress.append(p); };
  RecordJob job;
  for (int i = 0; i < 300; ++i)
    job.text += QStringLiteral("a ");
  job.targetFile = dir.filePath(QStringLiteral("sub/dir/x.wav"));
  EXPECT_EQ(recorder.record(job).state, RecordOutcome::Done);
  ASSERT_EQ(voice.spoken.size(), 3);
  // Each chunk is wrapped as the pitch markup, then the text, then "</pitch>", and the first chunk
  // has 250 characters.
  EXPECT_EQ(voice.spoken[0], pitchMarkup + job.text.left(250) + QStringLiteral("</pitch>"));
  // The voice index and rate given to the engine are set on the voice.
  EXPECT_EQ(voice.voice(), 1);
  EXPECT_EQ(voice.rate(), -3);
  // 0 at the start, 30, 60 and 90 after each of the three chunks, then 90 once more at the end.
  EXPECT_EQ(progress, (QList<int>{0, 30, 60, 90, 90}));
  EXPECT_TRUE(QFile::exists(job.targetFile)); // the missing folders were made

  job.text.clear();
  // An empty text records nothing and says so.
  EXPECT_EQ(recorder.record(job).state, RecordOutcome::NothingToRecord);
}

TEST(SpeechRecorderChunks, CancelStopsAfterTheChunkAndRemovesTheFiles) {
  QTemporaryDir dir;
  test::FakeVoice voice;
  VoiceObjectRecording engine(voice, 0, 0, {}, 0ms);
  SpeechRecorder recorder(engine);
  RecordJob job;
  job.text = sentenceText(40);
  job.format = RecordFormat::Mp3;
  job.targetFile = dir.filePath(QStringLiteral("x.mp3"));
  // A file already at the target must be gone after a cancel too.
  test::writeFile(job.targetFile, "old");
  // The first value above 0 comes after the first chunk, so cancelling here lets exactly one chunk
  // be spoken.
  recorder.progress = [&](int p) {
    if (p > 0)
      recorder.cancel();
  };
  EXPECT_EQ(recorder.record(job).state, RecordOutcome::Cancelled);
  EXPECT_EQ(voice.spoken.size(), 1);
  EXPECT_FALSE(QFile::exists(job.targetFile));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.wav"))));
  // After a cancel, neither the MP3, nor the WAV beside it, nor a running recording remains.
  EXPECT_FALSE(recorder.recording());
}

TEST(SpeechRecorderChunks, AFolderThatCannotBeMadeIsReported) {
  QTemporaryDir dir;
  // A plain file named "file" makes the folder "file/below" impossible to create, and the message
  // must name that folder.
  test::writeFile(dir.filePath(QStringLiteral("file")), "x");
  test::FakeVoice voice;
  VoiceObjectRecording engine(voice, 0, 0, {});
  SpeechRecorder recorder(engine);
  RecordJob job;
  job.text = QStringLiteral("hello");
  job.targetFile = dir.filePath(QStringLiteral("file/below/x.wav"));
  const RecordOutcome outcome = recorder.record(job);
  EXPECT_EQ(outcome.state, RecordOutcome::Failed);
  EXPECT_TRUE(outcome.message.contains(dir.filePath(QStringLiteral("file/below"))))
      << outcome.message.toStdString();
}

// A generation-4 mode: whole sentences in groups, its own format, progress by words.
TEST(SpeechRecorderModes, SpeaksSentenceGroupsAndReportsProgressByWords) {
  QTemporaryDir dir;
  test::FakeVoice voice;
  int selected = 0;
  ModeRecording engine(
      voice, [&] { ++selected; }, kRealTimeHighSpeed);
  SpeechRecorder recorder(engine);
  QList<int> progress;
  recorder.progress = [&](int p) { progress.append(p); };
  RecordJob job;
  job.text = sentenceText(12);
  job.wavFormatIndex = 35; // a mode writes its own format whatever the WAV choice
  job.targetFile = dir.filePath(QStringLiteral("mode.wav"));
  EXPECT_EQ(recorder.record(job).state, RecordOutcome::Done);
  EXPECT_EQ(selected, 1);
  // The spoken pieces are exactly the sentence groups of at least 250 characters.
  EXPECT_EQ(voice.spoken, sentenceGroups(job.text, 250));
  EXPECT_GT(voice.spoken.size(), 1);
  // Progress is 0 at the start, then rising with the words up to the last word's share, then 90.
  ASSERT_GT(progress.size(), 10);
  EXPECT_EQ(progress.first(), 0);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  const qsizetype lastWord = job.text.trimmed().lastIndexOf(u' ') + 1;
  // The last word begins after the text's last space. For 12 sentences the trimmed text has 530
  // characters and "recording." starts at 520, so 520 × 90 / 531 = 88.1 gives 88, the value before
  // the final 90.
  EXPECT_EQ(progress.at(progress.size() - 2), int(std::lround(lastWord * 90.0 / job.text.size())));
  EXPECT_EQ(progress.last(), 90);
  // ffprobe prints these entries in its own order: sample rate, channels, then bits per sample.
  // The mode writes 16 kHz mono 16-bit even though format 35 was chosen.
  EXPECT_EQ(test::probe(job.targetFile, QStringLiteral("stream=sample_rate,bits_per_sample,channels")),
            QStringLiteral("16000\n1\n16"));

  // Cancel on the first word: the group being spoken is dropped and no file stays.
  voice.spoken.clear();
  job.format = RecordFormat::Mp3;
  job.targetFile = dir.filePath(QStringLiteral("mode.mp3"));
  // The first word's progress cancels the recording, so only the group being spoken was passed to
  // the voice.
  recorder.progress = [&](int p) {
    if (p > 0)
      recorder.cancel();
  };
  EXPECT_EQ(recorder.record(job).state, RecordOutcome::Cancelled);
  EXPECT_EQ(voice.spoken.size(), 1);
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("mode.wav"))));
  EXPECT_FALSE(QFile::exists(job.targetFile));
}

// The real voice into real files, encoded by the real encoders.
class SpeechRecorderFiles : public ::testing::Test {
protected:
  void SetUp() override {
    voice = createSpVoice();
    if (!voice)
      GTEST_SKIP() << "eSpeak NG is not available";
    // The members are destroyed in reverse order, so the recorder goes before the engine and the
    // engine before the voice it refers to.
    engine = std::make_unique<VoiceObjectRecording>(*voice, 0, 0, QString(), 0ms);
    recorder = std::make_unique<SpeechRecorder>(*engine);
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
    // A copy of the job, so the test's own job keeps its format and target.
    RecordJob wav = job;
    wav.format = RecordFormat::Wav;
    wav.targetFile = dir.filePath(QStringLiteral("reference.wav"));
    EXPECT_EQ(recorder->record(wav).state, RecordOutcome::Done);
    return test::probeDuration(wav.targetFile);
  }

  QTemporaryDir dir;
  std::unique_ptr<SpVoice> voice;
  std::unique_ptr<VoiceObjectRecording> engine;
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
    // The first duration is the reference; every format must last within 0.05 s of it, so the
    // format does not change the length.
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
  // Called with the target format when the conversion starts.
  recorder->converting = [&](RecordFormat f) { converting = recordFormatName(f); };
  const RecordOutcome outcome = recorder->record(job);
  ASSERT_EQ(outcome.state, RecordOutcome::Done) << outcome.message.toStdString();
  EXPECT_EQ(converting, QStringLiteral("MP3"));
  EXPECT_FALSE(QFile::exists(recordWavFile(job.targetFile, RecordFormat::Mp3)));
  // No "x" in the current folder shows that the "$(touch x)" in the name was not run by a shell.
  EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("x"))));
  EXPECT_NEAR(test::probeDuration(job.targetFile), reference, 0.15);
  EXPECT_EQ(test::probe(job.targetFile, QStringLiteral("stream=bit_rate")), QStringLiteral("64000"));
  // 22.05 kHz is resampled by lame and reads back as 22050 Hz.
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
  // A name starting with "-" must not be taken as an option by wav2wma.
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
  // The failing lame lies in the program folder, which is searched before PATH.
  test::writeScript(programs.filePath(QStringLiteral("lame")), "echo 'broken encoder' >&2; exit 2\n");
  RecordOutcome outcome = recorder->record(job);
  EXPECT_EQ(outcome.state, RecordOutcome::Failed);
  EXPECT_TRUE(outcome.message.contains(QStringLiteral("broken encoder"))) << outcome.message.toStdString();
  EXPECT_TRUE(outcome.message.contains(wav)) << outcome.message.toStdString();
  // The WAV stays, over 1000 bytes, and the message names it and the encoder's error text.
  EXPECT_GT(QFileInfo(wav).size(), 1000);
  EXPECT_FALSE(QFile::exists(job.targetFile));

  job.format = RecordFormat::Wma;
  job.targetFile = dir.filePath(QStringLiteral("out.wma"));
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", "/nonexistent");
  outcome = recorder->record(job);
  // PATH is restored right after the recording, before any check.
  qputenv("PATH", path);
  EXPECT_EQ(outcome.state, RecordOutcome::Failed);
  EXPECT_TRUE(outcome.message.contains(QStringLiteral("wav2wma"))) << outcome.message.toStdString();
  // out.wav still exists after the WMA failure.
  EXPECT_TRUE(QFile::exists(wav));
}

TEST_F(SpeechRecorderFiles, AFullDiskIsReportedAndLeavesNoHalfFile) {
  job.targetFile = dir.filePath(QStringLiteral("full.wav"));
  job.wavFormatIndex = 35;
  RecordOutcome outcome;
  {
    // 48 kHz, 16-bit stereo writes 192000 bytes a second, so the 65536-byte limit is reached after
    // about 0.34 s of sound; the limit ends with the block.
    test::FileSizeLimit limit(64 * 1024);
    ASSERT_TRUE(limit.active());
    outcome = recorder->record(job);
  }
  EXPECT_EQ(outcome.state, RecordOutcome::Failed);
  EXPECT_TRUE(outcome.message.contains(QStringLiteral("full.wav"))) << outcome.message.toStdString();
  // The message names the file, and no partial file remains.
  EXPECT_FALSE(QFile::exists(job.targetFile));
}

// A Flite voice through the generation-4 component, into real files.
class SpeechRecorderFlite : public ::testing::Test {
protected:
  void SetUp() override {
    if (!TMSpeech().Initialized())
      GTEST_SKIP() << "no Flite voice";
    job.text = sentenceText(6);
    job.programFolder = test::runtimeDir() + u'/';
  }
  std::unique_ptr<ModeRecording> engine(quint32 speed, quint32 realTime = kRealTimeHighSpeed) {
    // Mode 1, the same mode readingDuration selects.
    auto e = ModeRecording::over(std::make_unique<TMSpeech>(), 1, speed, 0, realTime);
    EXPECT_TRUE(e);
    return e;
  }
  RecordOutcome record(RecordingEngine &e, const QString &name) {
    job.targetFile = dir.filePath(name);
    // A fresh recorder over the given engine for each recording.
    SpeechRecorder recorder(e);
    return recorder.record(job);
  }
  // The same text read in one piece by the same mode into a file: what a listener hears.
  double readingDuration() {
    TMSpeech speech;
    speech.selectEngine(speech.ModeNames().at(1));
    speech.SetSpeed(FliteSpeakingVoice::kNaturalSpeed);
    SpFileStream stream;
    // The file stream is given format type 18 before it is opened.
    stream.setFormatType(18);
    const QString file = dir.filePath(QStringLiteral("reading.wav"));
    EXPECT_TRUE(stream.Open(file));
    speech.voice()->setAudioOutputStream(&stream);
    speech.voice()->Speak(job.text, SVSFDefault);
    // The output stream is detached before it is closed.
    speech.voice()->setAudioOutputStream(nullptr);
    EXPECT_TRUE(stream.Close());
    return test::probeDuration(file);
  }

  QTemporaryDir dir;
  RecordJob job;
};

TEST_F(SpeechRecorderFlite, WavAndMp3LastAsLongAsTheReadingAndFollowTheSpeed) {
  const double reading = readingDuration();
  ASSERT_GT(reading, 5.0);
  auto natural = engine(FliteSpeakingVoice::kNaturalSpeed);
  // The mode ignores this choice and writes 16 kHz mono 16-bit, as checked below.
  job.wavFormatIndex = 31;
  RecordOutcome outcome = record(*natural, QStringLiteral("flite.wav"));
  ASSERT_EQ(outcome.state, RecordOutcome::Done) << outcome.message.toStdString();
  EXPECT_EQ(test::probe(job.targetFile, QStringLiteral("stream=sample_rate,bits_per_sample,channels")),
            QStringLiteral("16000\n1\n16"));
  EXPECT_NEAR(test::probeDuration(job.targetFile), reading, 0.15);

  job.format = RecordFormat::Mp3;
  job.mp3.bitrateKbps = 64;
  job.mp3.frequencyKHz = 22.05;
  job.mp3.stereo = false;
  job.mp3.title = QStringLiteral("letter.txt");
  // A fixed year, so the date tag must come from the job and not from today.
  job.mp3.year = 2031;
  outcome = record(*natural, QStringLiteral("Flite \"q\" $(x).mp3"));
  ASSERT_EQ(outcome.state, RecordOutcome::Done) << outcome.message.toStdString();
  EXPECT_NEAR(test::probeDuration(job.targetFile), reading, 0.2);
  EXPECT_EQ(test::probe(job.targetFile, QStringLiteral("stream=bit_rate")), QStringLiteral("64000"));
  EXPECT_EQ(test::probe(job.targetFile, QStringLiteral("stream=sample_rate")), QStringLiteral("22050"));
  EXPECT_EQ(test::probe(job.targetFile, QStringLiteral("format_tags=title")), QStringLiteral("letter.txt"));
  EXPECT_EQ(test::probe(job.targetFile, QStringLiteral("format_tags=date")), QStringLiteral("2031"));
  EXPECT_FALSE(QFile::exists(recordWavFile(job.targetFile, RecordFormat::Mp3)));

  // Twice the speed: about half as long.
  job.format = RecordFormat::Wav;
  auto fast = engine(2 * FliteSpeakingVoice::kNaturalSpeed);
  ASSERT_EQ(record(*fast, QStringLiteral("fast.wav")).state, RecordOutcome::Done);
  const double ratio = test::probeDuration(job.targetFile) / reading;
  EXPECT_GT(ratio, 0.4);
  // At twice the natural speed, the recording must last between 0.4 and 0.65 times the reading.
  EXPECT_LT(ratio, 0.65);
}

TEST_F(SpeechRecorderFlite, LowSpeedKeepsToEightTimesRealTime) {
  auto low = engine(FliteSpeakingVoice::kNaturalSpeed, kRealTimeLowSpeed);
  QElapsedTimer clock;
  clock.start();
  ASSERT_EQ(record(*low, QStringLiteral("low.wav")).state, RecordOutcome::Done);
  const double seconds = clock.elapsed() / 1000.0;
  // At low speed, recording may not run more than eight times faster than real time: a 16 s file
  // must take at least 1.95 s.
  EXPECT_GE(seconds, test::probeDuration(job.targetFile) / 8.0 - 0.05);
}

TEST_F(SpeechRecorderFlite, CancelMidRecordingLeavesNoFiles) {
  job.text = sentenceText(40);
  job.format = RecordFormat::Mp3;
  auto e = engine(FliteSpeakingVoice::kNaturalSpeed);
  job.targetFile = dir.filePath(QStringLiteral("cancelled.mp3"));
  SpeechRecorder recorder(*e);
  int most = 0;
  recorder.progress = [&](int p) {
    most = std::max(most, p);
    // Cancels once progress reaches 5; the highest value seen must stay below 30.
    if (p >= 5)
      recorder.cancel();
  };
  EXPECT_EQ(recorder.record(job).state, RecordOutcome::Cancelled);
  EXPECT_LT(most, 30); // the rest was never spoken
  EXPECT_FALSE(QFile::exists(job.targetFile));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("cancelled.wav"))));
}

} // namespace
} // namespace orlavo
