/*
 * Checks that a FolderTreeStamp taken over the voices and lang roots stays current until a file or
 * folder anywhere below them is added or removed, and that it stays the same stamp after a trip
 * through bytes. Before each stamp the fixture builds a small tree and sets every folder's times
 * an hour back, so a change made right away is sure to move a time. A stamp that was never taken
 * or whose bytes are broken must never read as current.
 */
#include "base/FolderTreeStamp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace orlavo {
namespace {

// A tree of voice-like folders whose times are set an hour back, so that a change made
// right after the stamp is taken shows in the times whatever the file system's clock tick.
class FolderTreeStampTest : public ::testing::Test {
protected:
  // SetUp can be called more than once: mkpath accepts folders that already exist, write truncates
  // the file, and the ages are set again.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    for (const char *sub : {"voices/!v", "lang/gmw", "lang/roa/it"})
      ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(sub)));
    write("lang/gmw/en");
    for (const char *folder : {"voices", "voices/!v", "lang", "lang/gmw", "lang/roa", "lang/roa/it"})
      ageFolder(path(folder));
  }
  QString path(const char *relative) const { return dir.filePath(QString::fromLatin1(relative)); }
  void write(const char *relative) {
    QFile f(path(relative));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("name x\n");
  }
  static void ageFolder(const QString &folder) {
    timespec times[2];
    // Access time and modification time are both set one hour back, in whole seconds.
    times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - 3600;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    // Flags of 0 make utimensat follow a symbolic link instead of changing the link itself.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
  }
  FolderTreeStamp stamp() const { return FolderTreeStamp::of({path("voices"), path("lang")}); }

  QTemporaryDir dir;
};

TEST_F(FolderTreeStampTest, StaysCurrentUntilAFolderChanges) {
  // A default-constructed stamp holds no tree, so it is not current.
  EXPECT_FALSE(FolderTreeStamp().stillCurrent()) << "a stamp never taken";
  const FolderTreeStamp before = stamp();
  EXPECT_TRUE(before.stillCurrent());
  // Reading leaves the times alone.
  QFile(path("lang/gmw/en")).open(QIODevice::ReadOnly);
  EXPECT_TRUE(before.stillCurrent());
}

TEST_F(FolderTreeStampTest, SeesEveryKindOfChangeAtAnyDepth) {
  const std::vector<std::pair<const char *, std::function<void()>>> changes = {
      {"a file added deep down", [&] { write("lang/roa/it/it"); }},
      {"a file removed", [&] { QFile::remove(path("lang/gmw/en")); }},
      {"a folder added", [&] { QDir(path("voices")).mkdir(QStringLiteral("new")); }},
      {"a folder removed", [&] { QDir(path("voices/!v")).removeRecursively(); }},
      {"a root removed", [&] { QDir(path("lang")).removeRecursively(); }},
  };
  for (const auto &[what, change] : changes) {
    SCOPED_TRACE(what);
    // Rerunning SetUp rebuilds what the last change removed (even the lang root) and ages the
    // folders again, so each change starts from the same tree.
    SetUp();
    const FolderTreeStamp before = stamp();
    ASSERT_TRUE(before.stillCurrent());
    change();
    EXPECT_FALSE(before.stillCurrent());
    // A fresh stamp taken after the change is current, so the change is seen only by the old
    // stamp.
    EXPECT_TRUE(stamp().stillCurrent()) << "a new stamp takes the change in";
  }
}

TEST_F(FolderTreeStampTest, KeptAsBytesItIsTheSameStamp) {
  const QByteArray bytes = stamp().toBytes();
  // Stamp bytes read back are checked against the folders as they are now, not against the moment
  // the bytes were made.
  EXPECT_TRUE(FolderTreeStamp::fromBytes(bytes).stillCurrent());
  write("lang/roa/it/it");
  EXPECT_FALSE(FolderTreeStamp::fromBytes(bytes).stillCurrent()) << "the change shows in the kept stamp";
  EXPECT_FALSE(FolderTreeStamp::fromBytes(FolderTreeStamp().toBytes()).stillCurrent()) << "never taken";
  QByteArray huge = stamp().toBytes();
  // The patched copy claims far more folders than its bytes can hold.
  huge.replace(1, 4, QByteArray("\x7f\xff\xff\xff", 4)); // the folder count, after the taken flag
  // The empty copy, the copy cut by three bytes, the copy with one byte too many and the patched
  // copy must all read as not current.
  for (const QByteArray &broken : {QByteArray(), bytes.left(bytes.size() - 3), bytes + "x", huge})
    EXPECT_FALSE(FolderTreeStamp::fromBytes(broken).stillCurrent());
}

} // namespace
} // namespace orlavo
