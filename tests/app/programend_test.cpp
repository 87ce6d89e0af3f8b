// The program itself, started as a script would start it ("DOCUMENT /R /C"): it ends by
// itself without the toolkit's teardown, so everything a run keeps must already be on
// disk when the window has closed.
#include "FileFixtures.h"
#include "ProcessFixtures.h"
#include "TestEnvironment.h"

#include <QDir>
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
    const test::ProgramRun r = test::runProgram(home, args,
                                                {{QStringLiteral("ORLAVO_AUDIO"), QStringLiteral("null:max")},
                                                 {QStringLiteral("ORLAVO_TRACE"), QStringLiteral("words")}});
    errors = r.errors;
    return r.status;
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
