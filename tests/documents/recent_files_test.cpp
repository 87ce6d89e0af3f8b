/*
 * Checks the recent-files list: it holds a fixed number of places (kPlaces; five in these tests),
 * newest first, and moves a path that is added again to the top instead of listing it twice. Paths
 * are compared exactly, so names that differ only in case stay separate entries, and paths that
 * are not existing files are ignored. Long names are shortened for the menu, and names and paths
 * are written to an ini profile and read back. The fixture creates real empty files in a temporary
 * directory, because AddToRecentList only keeps paths that exist as files.
 */
#include "base/ProfileIni.h"
#include "documents/RecentFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orlavo;

namespace {

class RecentFilesTest : public ::testing::Test {
protected:
  QTemporaryDir dir;
  // Makes any missing parent folders, then creates an empty file and returns its full path. The
  // QFile closes when it goes out of scope, so the file exists with zero bytes. A failed open is
  // reported as a test failure, but the path is still returned.
  QString file(const QString &relative) {
    const QString path = dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    return path;
  }
};

} // namespace

// After six adds only the five newest remain: d1 drops off and d6 is first. paths[3] is d4, which
// is third at that point; adding it again lifts it to the top and moves d6 and d5 down one place.
TEST_F(RecentFilesTest, NewestFirstFiveKeptAndMovedToTop) {
  RecentFiles recent;
  QStringList paths;
  for (int i = 1; i <= 6; ++i) {
    paths << file(QStringLiteral("d%1.txt").arg(i));
    recent.AddToRecentList(paths.last());
  }
  EXPECT_EQ(recent.paths(), (QStringList{paths[5], paths[4], paths[3], paths[2], paths[1]}));
  EXPECT_EQ(recent.names().first(), QStringLiteral("d6.txt"));

  recent.AddToRecentList(paths[3]); // place 3 moves to place 1
  EXPECT_EQ(recent.paths(), (QStringList{paths[3], paths[5], paths[4], paths[2], paths[1]}));
}

// Adding b again moves it ahead of c, giving b, c, a. names() holds only the file name, so a and b
// show the same caption.
TEST_F(RecentFilesTest, PathsComparedExactly) {
  RecentFiles recent;
  const QString a = file(QStringLiteral("one/Same.txt"));
  const QString b = file(QStringLiteral("two/Same.txt"));
  const QString c = file(QStringLiteral("two/same.txt")); // another file on Linux
  recent.AddToRecentList(a);
  recent.AddToRecentList(b);
  recent.AddToRecentList(c);
  recent.AddToRecentList(b);
  EXPECT_EQ(recent.paths().mid(0, 3), (QStringList{b, c, a}));
  EXPECT_EQ(recent.names().mid(0, 3), (QStringList{QStringLiteral("Same.txt"), QStringLiteral("same.txt"),
                                                   QStringLiteral("Same.txt")}));
}

// A nonexistent file, a bare name and a directory are all refused. The list still reports kPlaces
// slots, the first one empty, and with no entry the menu separator stays hidden.
TEST_F(RecentFilesTest, MissingFilesAreNotAdded) {
  RecentFiles recent;
  recent.AddToRecentList(dir.filePath(QStringLiteral("never.txt")));
  recent.AddToRecentList(QStringLiteral("Untitled"));
  recent.AddToRecentList(dir.path()); // a folder is no document
  EXPECT_TRUE(recent.paths().first().isEmpty());
  EXPECT_EQ(recent.paths().size(), RecentFiles::kPlaces);
  EXPECT_FALSE(recent.UpdateRecentList().separatorVisible);
}

// Names of up to 50 characters stay as they are. A longer name keeps the first 50 characters of
// its base, then "..." and its extension, so a 56-character base with ".txt" becomes 50 n's
// followed by "....txt". A name without a dot gets "..." after 50 characters. A 48-character base
// with ".txt" is 52 characters and would become 48+3+4 = 55, which is longer, so it is kept. Every
// result must also come back unchanged when shortened again.
TEST(RecentFiles, NameShortening) {
  const QString base56(56, u'n');
  struct Case {
    QString name;
    QString shown;
  } cases[] = {
      {QStringLiteral("short.txt"), QStringLiteral("short.txt")},
      {QString(46, u'a') + QStringLiteral(".txt"), QString(46, u'a') + QStringLiteral(".txt")}, // exactly 50
      {base56 + QStringLiteral(".txt"), base56.left(50) + QStringLiteral("....txt")},
      {QString(60, u'x'), QString(50, u'x') + QStringLiteral("...")},
      // Shortening would make it longer: the name stays.
      {QString(48, u'b') + QStringLiteral(".txt"), QString(48, u'b') + QStringLiteral(".txt")},
      {QStringLiteral("a.") + QString(60, u'e'), QStringLiteral("a.") + QString(60, u'e')},
  };
  for (const Case &c : cases) {
    const QString once = RecentFiles::shortenedName(c.name);
    EXPECT_EQ(once, c.shown) << c.name.toStdString();
    EXPECT_EQ(RecentFiles::shortenedName(once), once) << "stable: " << c.name.toStdString();
  }
}

// Captions cover all five places, with empty strings for unused ones. The separator shows as soon
// as one entry exists.
TEST_F(RecentFilesTest, ShortenedNamesAreWrittenAndReadBack) {
  const QString longName = QString(56, u'n') + QStringLiteral(".txt");
  const QString path = file(longName);
  const QString other = file(QStringLiteral("o.txt"));
  RecentFiles recent;
  recent.AddToRecentList(path);
  recent.AddToRecentList(other);
  const RecentFiles::MenuState menu = recent.UpdateRecentList();
  EXPECT_TRUE(menu.separatorVisible);
  EXPECT_EQ(menu.captions,
            (QStringList{QStringLiteral("o.txt"), QString(50, u'n') + QStringLiteral("....txt"), QString(),
                         QString(), QString()}));
  // Keys are numbered from 0: Name1 and File1 belong to the second entry, which is the long name.
  // Name4 is present, so empty places are written too.
  const QString ini = dir.filePath(QStringLiteral("recent.ini"));
  recent.WriteRecentList(ini);
  TProfileIni check(ini);
  EXPECT_EQ(check.ReadString(QStringLiteral("Recent"), QStringLiteral("Name1"), QString()), menu.captions[1]);
  EXPECT_EQ(check.ReadString(QStringLiteral("Recent"), QStringLiteral("File1"), QString()), path);
  EXPECT_TRUE(check.ValueExists(QStringLiteral("Recent"), QStringLiteral("Name4")));

  // pathAt counts from 1: pathAt(2) is the second entry, and a place past the end gives an empty
  // string.
  RecentFiles read;
  read.ReadRecentList(ini);
  EXPECT_EQ(read.names(), recent.names());
  EXPECT_EQ(read.paths(), recent.paths());
  EXPECT_EQ(read.pathAt(2), path);
  EXPECT_EQ(read.pathAt(6), QString());

  // Reading an ini file that does not exist leaves five empty names and no error.
  RecentFiles missing;
  missing.ReadRecentList(dir.filePath(QStringLiteral("none.ini")));
  EXPECT_EQ(missing.names(), QStringList(5, QString()));
}
