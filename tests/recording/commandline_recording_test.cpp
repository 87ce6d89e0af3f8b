// The program itself, started as a script would start it: "/R /F FILE /FFORMAT MP3 /C"
// records without any question and tells through its exit status how it went.
#include "FileFixtures.h"
#include "ProcessFixtures.h"
#include "RecordTestSupport.h"
#include "TestEnvironment.h"
#include "speech/TMSpeech.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orlavo {
namespace {

class CommandLineRecording : public ::testing::Test {
protected:
  void SetUp() override {
    document = dir.filePath(QStringLiteral("letter.txt"));
    test::writeFile(document, "A short letter, recorded from the command line without any question.\n");
  }
  // Runs the program in a home of its own; its exit status, standard error in errors.
  int run(const QStringList &args, const QString &path = qEnvironmentVariable("PATH")) {
    const QString home = dir.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    const test::ProgramRun r = test::runProgram(home, args, {{QStringLiteral("PATH"), path}});
    errors = r.errors;
    return r.status;
  }
  QTemporaryDir dir;
  QString document;
  QString errors;
};

TEST_F(CommandLineRecording, RecordsMp3AndEndsWithStatusZero) {
  const QString target = dir.filePath(QStringLiteral("out dir/it's $(x).mp3"));
  EXPECT_EQ(run({document, QStringLiteral("/r"), QStringLiteral("/f"), target, QStringLiteral("/fformat"),
                 QStringLiteral("mp3"), QStringLiteral("/c")}),
            0)
      << errors.toStdString();
  EXPECT_GT(test::probeDuration(target), 1.0);
  EXPECT_EQ(test::probe(target, QStringLiteral("format_tags=title")), QStringLiteral("letter.txt"));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out dir/it's $(x).wav"))));
}

TEST_F(CommandLineRecording, RecordsWithTheSelectedFliteVoice) {
  if (!TMSpeech().Initialized())
    GTEST_SKIP() << "no Flite voice";
  // The voice the program reads with is a Flite mode (without the question that warns of
  // such voices); the dialog's own format is WAV.
  QDir().mkpath(dir.filePath(QStringLiteral("home/.local/share/Fenwold/Orlavo")));
  test::writeFile(dir.filePath(QStringLiteral("home/.local/share/Fenwold/Orlavo/options.ini")),
                  "[Speech]\nSAPI=4\nEngine=Flite slt\nSAPI4SelConf=0\n");
  const QString target = dir.filePath(QStringLiteral("flite out/letter.wav"));
  EXPECT_EQ(run({document, QStringLiteral("/R"), QStringLiteral("/F"), target, QStringLiteral("/C")}), 0)
      << errors.toStdString();
  // The mode's own format, not the voice object's 44.1 kHz stereo.
  EXPECT_EQ(test::probe(target, QStringLiteral("stream=sample_rate,channels")), QStringLiteral("16000\n1"));
  EXPECT_GT(test::probeDuration(target), 1.0);
}

TEST_F(CommandLineRecording, FailuresEndWithTheReasonAndNoQuestion) {
  // A target below a file: the folder cannot be made.
  const QString below = document + QStringLiteral("/x.mp3");
  EXPECT_NE(run({document, QStringLiteral("/R"), QStringLiteral("/F"), below, QStringLiteral("/FFORMAT"),
                 QStringLiteral("MP3"), QStringLiteral("/C")}),
            0);
  EXPECT_TRUE(errors.contains(document)) << errors.toStdString();
  // No encoder: the WAV stays and the message says where.
  const QString target = dir.filePath(QStringLiteral("nolame.mp3"));
  EXPECT_NE(run({document, QStringLiteral("/R"), QStringLiteral("/F"), target, QStringLiteral("/FFORMAT"),
                 QStringLiteral("MP3"), QStringLiteral("/C")},
                QStringLiteral("/nonexistent")),
            0);
  EXPECT_TRUE(errors.contains(QStringLiteral("lame"))) << errors.toStdString();
  EXPECT_TRUE(errors.contains(dir.filePath(QStringLiteral("nolame.wav")))) << errors.toStdString();
  EXPECT_FALSE(QFile::exists(target));
}

} // namespace
} // namespace orlavo
