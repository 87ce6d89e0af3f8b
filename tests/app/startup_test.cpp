/*
 * Tests the start-up sequence and the folder, version and log helpers it relies on. runStartup is
 * driven through a recording host whose overrides each append a tag, so the tests can check the
 * order of the steps, that a failed window or style step ends the sequence right there, and that
 * the message loop's result becomes runStartup's return value. AppFolders::locate is checked
 * against XDG_DATA_HOME and against a Languages folder beside the executable, and AppLog against
 * its file naming and against writing only when enabled.
 */
#include "app/StartupSequence.h"
#include "base/AppFolders.h"
#include "base/AppLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// Records the order in which start-up calls its steps.
class RecordingHost : public StartupHost {
public:
  // Each override appends its tag here, so the list is exactly the order in which runStartup
  // called the host.
  QStringList calls;
  // Returned by createMainWindow; set to false, it lets a test see start-up stop right after the
  // "window" step.
  bool engines = true;
  bool style = true;
  void setApplicationTitle(const QString &t) override { calls << "title:" + t; }
  bool createMainWindow() override {
    calls << "window";
    return engines;
  }
  void createSharedDialogs() override { calls << "dialogs"; }
  void applyLanguage() override { calls << "language"; }
  bool loadStartupStyle() override {
    calls << "style";
    return style;
  }
  void runFirstActivation() override { calls << "activation"; }
  void checkAssociation() override { calls << "associate"; }
  void styleFirstRunDialog() override { calls << "styleFirstRun"; }
  void runFirstRunDialog() override { calls << "firstRun"; }
  void runAssociationSwitches() override { calls << "switches"; }
  void processCommandLine() override { calls << "cmdline"; }
  // Returns 7, a value no step produces by itself, so the test can tell that runStartup hands back
  // the loop's own result.
  int runMessageLoop() override {
    calls << "loop";
    return 7;
  }
};

} // namespace

// The title tag carries the text runStartup passes, so a change of the program title also shows up
// here.
TEST(StartupTest, StepsRunInTheirFixedOrder) {
  RecordingHost host;
  EXPECT_EQ(runStartup(host), 7);
  EXPECT_EQ(host.calls,
            (QStringList{"title:Orlavo 5", "window", "dialogs", "language", "style", "activation",
                         "associate", "styleFirstRun", "firstRun", "switches", "cmdline", "loop"}));
}

TEST(StartupTest, NoEnginesOrNoStyleEndsTheRunThere) {
  RecordingHost noEngines;
  noEngines.engines = false;
  // Only "not zero" is checked for a failed run; what matters is that nothing after the failing
  // step ran.
  EXPECT_NE(runStartup(noEngines), 0);
  EXPECT_EQ(noEngines.calls.last(), QStringLiteral("window"));

  RecordingHost noStyle;
  noStyle.style = false;
  EXPECT_NE(runStartup(noStyle), 0);
  EXPECT_EQ(noStyle.calls.last(), QStringLiteral("style"));
  EXPECT_FALSE(noStyle.calls.contains("loop"));
}

TEST(StartupTest, FoldersFollowTheDataLocation) {
  QTemporaryDir exeDir;
  AppFolders f = AppFolders::locate(exeDir.path());
  // The test reads XDG_DATA_HOME itself, so it expects the environment to set it; every file below
  // is this folder, which ends in a slash, plus a name.
  const QString expectedData = qEnvironmentVariable("XDG_DATA_HOME") + "/Fenwold/Orlavo/";
  EXPECT_EQ(f.dataFolder, expectedData);
  EXPECT_EQ(f.tempFolder, expectedData + "Temp/");
  EXPECT_EQ(f.optionsFile, expectedData + "options.ini");
  EXPECT_EQ(f.recentFile, expectedData + "recent.ini");
  EXPECT_EQ(f.bookmarksFile, expectedData + "bookmarks.ini");
  // No Languages/ beside the executable: the installed share folder.
  EXPECT_EQ(f.programFolder, QDir::cleanPath(exeDir.path() + "/../share/orlavo") + "/");
  // With a Languages folder beside the executable, locate takes the executable's own folder as the
  // program folder instead of the installed share folder.
  QDir().mkpath(exeDir.path() + "/Languages");
  EXPECT_EQ(AppFolders::locate(exeDir.path()).programFolder, exeDir.path() + "/");

  // The data folder is removed first, so create() has to build the Temp folder from nothing.
  QDir(expectedData).removeRecursively();
  f.create();
  EXPECT_TRUE(QDir(f.tempFolder).exists());
}

TEST(StartupTest, VersionHasFourNumbers) {
  const QStringList parts = programVersion().split('.');
  ASSERT_EQ(parts.size(), 4);
  for (const QString &p : parts) {
    bool ok = false;
    p.toUInt(&ok);
    EXPECT_TRUE(ok) << p.toStdString();
  }
}

TEST(AppLogTest, FileNameDropsCharactersAFileNameCannotHold) {
  // Only the characters a file name cannot hold go: the dots of dd.MM.yyyy and the slashes of
  // M/d/yy vanish, the digits stay in the format's order, and dashes are dropped too.
  const QDate d(2010, 12, 15);
  EXPECT_EQ(AppLog::fileNameFor(d, "dd.MM.yyyy"), QStringLiteral("log_15122010.txt"));
  EXPECT_EQ(AppLog::fileNameFor(d, "M/d/yy"), QStringLiteral("log_121510.txt"));
  EXPECT_EQ(AppLog::fileNameFor(d, "yyyy-MM-dd"), QStringLiteral("log_20101215.txt"));
}

TEST(AppLogTest, AppendsOnlyWhenEnabled) {
  QTemporaryDir data;
  AppLog log(data.path() + "/");
  // With logging off, WriteLog still reports success but creates no file.
  EXPECT_TRUE(log.WriteLog("ignored"));
  EXPECT_FALSE(QFile::exists(log.currentFile()));
  log.setEnabled(true);
  EXPECT_TRUE(log.WriteLog("first"));
  EXPECT_TRUE(log.WriteLog("second"));
  QFile f(log.currentFile());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Each entry is ended by CR LF, in the order written.
  EXPECT_EQ(f.readAll(), QByteArray("first\r\nsecond\r\n"));

  // A plain file is created where the log folder should be, so the write cannot happen and
  // WriteLog reports false.
  AppLog blocked(data.path() + "/file-not-folder/");
  QFile block(data.path() + "/file-not-folder");
  ASSERT_TRUE(block.open(QIODevice::WriteOnly));
  blocked.setEnabled(true);
  EXPECT_FALSE(blocked.WriteLog("dropped"));
}
