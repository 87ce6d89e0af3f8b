// The program itself, started as a script would start it ("DOCUMENT /R /C"): it ends by
// itself without the toolkit's teardown, so everything a run keeps must already be on
// disk when the window has closed.
#include "FileFixtures.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orlavo {
namespace {

class ProgramEnd : public ::testing::Test {
protected:
  void SetUp() override {
    home = dir.filePath(QStringLiteral("home"));
    data = home + QStringLiteral("/.local/share/Fenwold/Orlavo/");
    QDir().mkpath(data);
    // A returning user: no first-run dialog, no question about text files.
    test::writeFile(data + QStringLiteral("options.ini"),
                    "[Other]\r\nFirstRun=0\r\n[Miscellaneous]\r\nCheck_TXT_Extension=0\r\n");
    document = dir.filePath(QStringLiteral("letter.txt"));
    test::writeFile(document, "A short letter, read aloud from the command line.\n");
  }

  // Runs the program to its end; its exit status, with what it said in errors.
  int run(const QStringList &args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ORLAVO_AUDIO"), QStringLiteral("null:max"));
    env.insert(QStringLiteral("ORLAVO_TRACE"), QStringLiteral("words"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(test::runtimeDir() + QStringLiteral("/orlavo"), args);
    EXPECT_TRUE(p.waitForFinished(60000)) << "the run did not end by itself";
    errors = QString::fromLocal8Bit(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }

  QString settings(const char *name) const {
    return QString::fromUtf8(test::readFile(data + QString::fromLatin1(name)));
  }

  QTemporaryDir dir;
  QString home;
  QString data;
  QString document;
  QString errors;
};

TEST_F(ProgramEnd, ReadAndCloseKeepsOptionsMemoryAndRecentList) {
  ASSERT_EQ(run({document, QStringLiteral("/R"), QStringLiteral("/C")}), 0) << errors.toStdString();
  // The last line a run prints still comes out.
  EXPECT_TRUE(errors.contains(QStringLiteral("ENDED"))) << errors.toStdString();
  // The options as the window stored them at its close, beside what was there before.
  const QString options = settings("options.ini");
  EXPECT_TRUE(options.contains(QStringLiteral("FirstRun=0"))) << options.toStdString();
  EXPECT_TRUE(options.contains(QStringLiteral("[Window]"))) << options.toStdString();
  EXPECT_TRUE(options.contains(QStringLiteral("[Speech]"))) << options.toStdString();
  // The document's memory and its place in the recent list.
  const QString memory = settings("bookmarks.ini");
  EXPECT_TRUE(memory.contains(QStringLiteral("FilePath=") + document)) << memory.toStdString();
  const QString recent = settings("recent.ini");
  EXPECT_TRUE(recent.contains(QStringLiteral("File0=") + document)) << recent.toStdString();
}

TEST_F(ProgramEnd, FailedRunStillSaysWhyAndKeepsTheOptions) {
  const QString missing = dir.filePath(QStringLiteral("missing.txt"));
  EXPECT_NE(run({missing, QStringLiteral("/R"), QStringLiteral("/C")}), 0);
  EXPECT_TRUE(errors.contains(missing)) << errors.toStdString();
  EXPECT_TRUE(settings("options.ini").contains(QStringLiteral("[Window]")));
}

} // namespace
} // namespace orlavo
