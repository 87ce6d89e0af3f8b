/*
 * Checks how DocumentMemory keeps per-document bookmarks in an INI file, and the CRC-32 helpers it
 * uses to recognise a document by content. The fixture gives each test a temporary directory, an
 * INI path inside it and a DocumentMemory bound to that path. Its helpers write documents, read
 * single values back through TProfileIni, and wrap GetFileIndex, OpenBookmarks and
 * SaveCurrentBookmarks so that a failed call also fails the test. Many tests first write File<n>
 * sections and the Other/BKFilesCount count by hand to reproduce damaged or unusual files, then
 * check what lookup and storing make of them. Some tests run the code in child processes so that a
 * hang, or two writers at once, can be observed.
 */
#include "base/FileIo.h"
#include "base/ProfileIni.h"
#include "documents/CRCUnit.h"
#include "documents/DocumentMemory.h"

#include "FileFaults.h"
#include "OutcomeChecks.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <zlib.h>

#include "FileFixtures.h"

#include <gtest/gtest.h>

using namespace orlavo;
using orlavo::test::succeeded;

namespace {

using test::readFile;
using test::writeFile;

// zlib's crc32 seeded with 0 is the reference checksum: tests compare FileCRC32 and BytesCRC32
// with it and write it into hand-made CRC keys. The uInt cast assumes the buffer fits; the largest
// test buffer is 196625 bytes.
quint32 zlibCrc(const QByteArray &b) {
  return static_cast<quint32>(
      crc32(0L, reinterpret_cast<const Bytef *>(b.constData()), static_cast<uInt>(b.size())));
}

// The keys of a section in file order, as written.
QStringList keysOf(const QString &ini, const QString &section) {
  return TProfileIni(ini).ReadSection(section);
}

// Members are initialised in declaration order, so dir exists before ini is built from it, and
// memory is constructed on that path; reordering them would build the path from a directory not
// yet created.
class DocumentMemoryTest : public ::testing::Test {
protected:
  // The temporary directory and everything in it are removed with the fixture, so tests share no
  // files.
  QTemporaryDir dir;
  QString ini = dir.filePath(QStringLiteral("bookmarks.ini"));
  DocumentMemory memory{ini};

  // Parent folders are created first so nested names such as "p0/d3.txt" work; the returned full
  // path is what ends up in FilePath.
  QString doc(const QString &name, const QByteArray &content) {
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeFile(path, content);
    return path;
  }
  // The "<missing>" default lets a test tell a key that was never written from one written empty.
  QString value(const QString &section, const QString &key) {
    return TProfileIni(ini).ReadString(section, key, QStringLiteral("<missing>"));
  }
  // The section's number; a failed lookup fails the test.
  int indexOf(const QString &path, const QString &docFileName) const {
    const Result<int> k = memory.GetFileIndex(path, docFileName);
    EXPECT_TRUE(succeeded(k)) << path.toStdString();
    // On failure 0 is returned, which is neither a section number nor the -1 for "not found", so
    // the caller's comparison fails as well.
    return k.valueOr(0);
  }
  // Whether the document's section was found; a failed lookup fails the test.
  bool open(const QString &path, DocumentBookmarks &bk) const {
    // The same path is given for both arguments, as every document here is opened under its own
    // name.
    const Result<bool> found = memory.OpenBookmarks(path, path, bk);
    EXPECT_TRUE(succeeded(found)) << path.toStdString();
    return found.valueOr(false);
  }
  void store(const QString &path, int cursorPos, DocumentBookmarks &bk) const {
    // true marks the document as having a file on disk; with false nothing is written, as
    // NothingStoredWithoutAttachedFile shows.
    EXPECT_TRUE(succeeded(memory.SaveCurrentBookmarks(path, true, cursorPos, bk))) << path.toStdString();
  }
};

} // namespace

// Block edges of the 64 KB reading, compared with zlib over the whole buffer at once.
TEST(CRCUnit, EqualsZlibOverWholeFile) {
  QTemporaryDir dir;
  // 3 * 65536 + 17 = 196625 bytes gives three full blocks and a 17-byte tail.
  for (qsizetype size : {0, 1, 65535, 65536, 65537, 3 * 65536 + 17}) {
    // Uninitialized skips zero-filling, since every byte is overwritten just below.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
      bytes[i] = static_cast<char>(QRandomGenerator::global()->bounded(256));
    const QString name = dir.filePath(QStringLiteral("f%1").arg(size));
    writeFile(name, bytes);
    const Result<quint32> crc = FileCRC32(name);
    ASSERT_TRUE(succeeded(crc)) << size;
    EXPECT_EQ(crc.value(), zlibCrc(bytes)) << size;
    EXPECT_EQ(BytesCRC32(bytes), zlibCrc(bytes)) << size;
  }
  // The check value of the standard CRC-32.
  EXPECT_EQ(BytesCRC32("123456789"), 0xCBF43926u);
  // A missing file must fail with the system's error text instead of yielding a checksum.
  const Result<quint32> missing = FileCRC32(dir.filePath(QStringLiteral("none")));
  ASSERT_FALSE(missing.ok());
  EXPECT_TRUE(missing.errorMessage().contains(QStringLiteral("No such file or directory")))
      << missing.errorMessage().toStdString();
}

// A pipe would block the checksum and a device would feed it for ever; both, and a
// folder, are refused at once, and the memory of such a "document" is stored with
// checksum 0 instead of hanging the program when it closes.
TEST_F(DocumentMemoryTest, ChecksumOfSomethingThatIsNoFileFailsAtOnce) {
  const QString pipe = dir.filePath(QStringLiteral("pipe.txt"));
  // Opening a named pipe for reading blocks until some writer opens it, which is exactly the hang
  // being guarded against.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString folder = dir.filePath(QStringLiteral("folder.txt"));
  ASSERT_TRUE(QDir().mkdir(folder));
  for (const QString &name : {pipe, folder, QStringLiteral("/dev/zero")}) {
    SCOPED_TRACE(name.toStdString());
    // The body runs in a separate process, so a blocked read shows up as an empty outcome instead
    // of stalling the whole run; the outcome text joins the checksum error and any storing error.
    const auto outcome = test::runInChild([&] {
      const Result<quint32> crc = FileCRC32(name);
      std::string result = crc ? "crc " + std::to_string(crc.value()) : crc.errorMessage().toStdString();
      DocumentBookmarks bk;
      if (const Status stored = memory.SaveCurrentBookmarks(name, true, 3, bk); !stored)
        result += "; not stored: " + stored.errorMessage().toStdString();
      return result;
    });
    ASSERT_TRUE(outcome.has_value()) << "hangs";
    // Each outcome must carry the ", not a file." error from the checksum step.
    EXPECT_NE(outcome->find(", not a file."), std::string::npos) << *outcome;
  }
  // All three stores still made a section, so the count is 3; File1 holds the pipe, stored with
  // CRC 0.
  EXPECT_EQ(value(QStringLiteral("Other"), QStringLiteral("BKFilesCount")), QStringLiteral("3"));
  EXPECT_EQ(value(QStringLiteral("File1"), QStringLiteral("CRC")), QStringLiteral("0"));
}

// Two copies of the program store documents at the same time, one of them the same
// document: each gets its own section, the shared one gets one, and the count equals
// the sections.
TEST_F(DocumentMemoryTest, TwoProcessesStoringTogetherKeepEverySection) {
  // 80 documents per process plus the shared one gives 161 sections.
  constexpr int kEach = 80;
  const QString shared = doc(QStringLiteral("shared.txt"), "shared");
  QStringList paths[2];
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < kEach; ++i)
      paths[p].append(doc(QStringLiteral("p%1/d%2.txt").arg(p).arg(i), QByteArray::number(p * 1000 + i)));
  // p is captured by value so each closure keeps its own process number; paths and kEach are taken
  // by reference.
  auto job = [&](int p) {
    return [&, p] {
      for (int i = 0; i < kEach; ++i) {
        DocumentBookmarks bk;
        bk.insertNamed(QStringLiteral("mark"), i);
        if (const Status s = memory.SaveCurrentBookmarks(paths[p].at(i), true, i + 1, bk); !s)
          return s.errorMessage().toStdString();
        // At i == 40 both processes store the shared document; only one section may result.
        if (i == kEach / 2)
          if (const Status s = memory.SaveCurrentBookmarks(shared, true, 5, bk); !s)
            return s.errorMessage().toStdString();
      }
      return std::string("done");
    };
  };
  // Both jobs run at once in child processes with a two-minute limit; an empty result means a
  // child was killed or ran out of time, and value_or turns that into a readable failure.
  const auto results = test::runInChildren({job(0), job(1)}, std::chrono::minutes(2));
  for (const auto &r : results)
    ASSERT_EQ(r.value_or("killed or timed out"), "done");

  // 2 * 80 + 1 = 161; ReadSections also counts the Other section, so 162 are expected.
  const int sections = 2 * kEach + 1;
  EXPECT_EQ(value(QStringLiteral("Other"), QStringLiteral("BKFilesCount")), QString::number(sections));
  EXPECT_EQ(TProfileIni(ini).ReadSections().size(), sections + 1);
  // Every number from 1 to the count must have a FilePath, so the concurrent writers left no gap.
  for (int k = 1; k <= sections; ++k)
    EXPECT_NE(value(QStringLiteral("File%1").arg(k), QStringLiteral("FilePath")), QStringLiteral("<missing>"))
        << k;
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < kEach; ++i) {
      DocumentBookmarks bk;
      const Result<bool> found = memory.OpenBookmarks(paths[p].at(i), paths[p].at(i), bk);
      ASSERT_TRUE(succeeded(found)) << p << " " << i;
      ASSERT_TRUE(found.value()) << p << " " << i;
      // Each document's LastPos is i + 1 and its one named bookmark sits at i, showing that no
      // process overwrote another's section.
      EXPECT_EQ(bk.LastPos, i + 1);
      EXPECT_EQ(bk.NamedPositions, QList<int>{i});
    }
}

// A file damaged by an older version: the count says 3 but section 2 is missing, which
// hides section 3 from every lookup. The next new document fills the gap.
TEST_F(DocumentMemoryTest, NewSectionFillsAGapAndTheSectionsBeyondItAreFoundAgain) {
  const QString hidden = doc(QStringLiteral("hidden.txt"), "hidden");
  {
    // Count 3 with only File1 and File3 present; File3 carries the real path and checksum of
    // hidden.txt.
    TProfileIni w(ini);
    w.WriteString(QStringLiteral("Other"), QStringLiteral("BKFilesCount"), QStringLiteral("3"));
    for (const auto &[section, path] : {std::pair{QStringLiteral("File1"), QStringLiteral("/x/first.txt")},
                                        std::pair{QStringLiteral("File3"), hidden}}) {
      w.WriteString(section, QStringLiteral("FilePath"), path);
      w.WriteString(section, QStringLiteral("FileName"), QFileInfo(path).fileName());
      w.WriteString(section, QStringLiteral("CRC"), QString::number(zlibCrc(path == hidden ? "hidden" : "")));
    }
  }
  // -1 is the "not found" answer: the lookup stops at the missing File2.
  EXPECT_EQ(indexOf(hidden, hidden), -1);
  const QString fresh = doc(QStringLiteral("fresh.txt"), "fresh");
  DocumentBookmarks bk;
  store(fresh, 4, bk);
  // The new document takes the free number 2 rather than 4, so the count stays 3 and File3 becomes
  // reachable again.
  EXPECT_EQ(value(QStringLiteral("File2"), QStringLiteral("FilePath")), fresh);
  EXPECT_EQ(value(QStringLiteral("Other"), QStringLiteral("BKFilesCount")), QStringLiteral("3"));
  EXPECT_EQ(indexOf(hidden, hidden), 3);
}

TEST_F(DocumentMemoryTest, StoreWritesKeysInOrderAndRestores) {
  const QString path = doc(QStringLiteral("a.txt"), "some text of the document");
  DocumentBookmarks bk;
  // One quick bookmark and two named ones, so QuickBookmarkPos and two numbered Name/Pos pairs are
  // written.
  bk.insertQuick(7);
  bk.insertNamed(QStringLiteral("first"), 3);
  bk.insertNamed(QStringLiteral("second"), 12);
  store(path, 20, bk);

  EXPECT_EQ(value(QStringLiteral("Other"), QStringLiteral("BKFilesCount")), QStringLiteral("1"));
  // The keys must appear in exactly this order, NamedBKCount after the pairs.
  EXPECT_EQ(keysOf(ini, QStringLiteral("File1")),
            (QStringList{QStringLiteral("FilePath"), QStringLiteral("FileName"), QStringLiteral("CRC"),
                         QStringLiteral("LastPos"), QStringLiteral("QuickBookmarkPos"),
                         QStringLiteral("Bookmark0Name"), QStringLiteral("Bookmark0Pos"),
                         QStringLiteral("Bookmark1Name"), QStringLiteral("Bookmark1Pos"),
                         QStringLiteral("NamedBKCount")}));
  EXPECT_EQ(value(QStringLiteral("File1"), QStringLiteral("FilePath")), path);
  EXPECT_EQ(value(QStringLiteral("File1"), QStringLiteral("FileName")), QStringLiteral("a.txt"));
  EXPECT_EQ(value(QStringLiteral("File1"), QStringLiteral("CRC")), QString::number(zlibCrc(readFile(path))));
  EXPECT_EQ(value(QStringLiteral("File1"), QStringLiteral("LastPos")), QStringLiteral("20"));

  DocumentBookmarks restored;
  // A stale entry checks that opening replaces the named list rather than appending to it.
  restored.insertNamed(QStringLiteral("stale"), 1);
  ASSERT_TRUE(open(path, restored));
  EXPECT_EQ(restored.LastPos, 20);
  EXPECT_TRUE(restored.QuickBookmarkSet);
  EXPECT_EQ(restored.QuickBookmarkPos, 7);
  EXPECT_EQ(restored.NamedNames, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
  EXPECT_EQ(restored.NamedPositions, (QList<int>{3, 12}));

  // Storing again uses the same section.
  store(path, 5, restored);
  EXPECT_EQ(value(QStringLiteral("Other"), QStringLiteral("BKFilesCount")), QStringLiteral("1"));
  EXPECT_EQ(value(QStringLiteral("File1"), QStringLiteral("LastPos")), QStringLiteral("5"));
}

TEST_F(DocumentMemoryTest, CursorAtZeroKeepsOlderPositionAndUnsetQuickIsNotWritten) {
  const QString path = doc(QStringLiteral("b.txt"), "text");
  DocumentBookmarks bk;
  store(path, 3, bk);
  // Cursor position 0 leaves LastPos alone, so the 3 from the first store remains.
  store(path, 0, bk);
  EXPECT_EQ(value(QStringLiteral("File1"), QStringLiteral("LastPos")), QStringLiteral("3"));
  EXPECT_EQ(value(QStringLiteral("File1"), QStringLiteral("QuickBookmarkPos")), QStringLiteral("<missing>"));
  // The count is written even when there are no named bookmarks.
  EXPECT_EQ(value(QStringLiteral("File1"), QStringLiteral("NamedBKCount")), QStringLiteral("0"));
}

TEST_F(DocumentMemoryTest, NothingStoredWithoutAttachedFile) {
  DocumentBookmarks bk;
  // With no attached file the call succeeds and does not even create the INI file.
  EXPECT_TRUE(succeeded(memory.SaveCurrentBookmarks(QStringLiteral("Untitled"), false, 10, bk)));
  EXPECT_FALSE(QFile::exists(ini));
}

TEST_F(DocumentMemoryTest, DeletedBookmarksLeaveTheirKeysBehind) {
  const QString path = doc(QStringLiteral("c.txt"), "text");
  DocumentBookmarks bk;
  for (int i = 0; i < 5; ++i)
    bk.insertNamed(QStringLiteral("n%1").arg(i), i * 10);
  store(path, 1, bk);
  // Removing index 0 twice and then index 1 drops n0, n1 and n3, leaving n2 and n4.
  bk.removeNamed(0);
  bk.removeNamed(0);
  bk.removeNamed(1);
  store(path, 1, bk);
  // Only two pairs are rewritten, so Bookmark2 to Bookmark4 from the first store remain
  // (Bookmark4Name is still n4); NamedBKCount 2 is what keeps the reader from taking them.
  EXPECT_EQ(value(QStringLiteral("File1"), QStringLiteral("NamedBKCount")), QStringLiteral("2"));
  EXPECT_EQ(value(QStringLiteral("File1"), QStringLiteral("Bookmark0Name")), QStringLiteral("n2"));
  EXPECT_EQ(value(QStringLiteral("File1"), QStringLiteral("Bookmark1Name")), QStringLiteral("n4"));
  EXPECT_EQ(value(QStringLiteral("File1"), QStringLiteral("Bookmark4Name")), QStringLiteral("n4"));
  DocumentBookmarks restored;
  EXPECT_TRUE(open(path, restored));
  EXPECT_EQ(restored.NamedNames, (QStringList{QStringLiteral("n2"), QStringLiteral("n4")}));
}

// Found again by name and content: a copy elsewhere finds the section and takes it
// over; a renamed or edited file starts a new section and the old one stays.
TEST_F(DocumentMemoryTest, RecognisedByNameAndChecksum) {
  const QString original = doc(QStringLiteral("one/d.txt"), "content");
  DocumentBookmarks bk;
  store(original, 4, bk);

  const QString copy = doc(QStringLiteral("two/d.txt"), "content");
  // Same file name and same checksum, so section 1 is found and its FilePath is moved to the copy.
  EXPECT_EQ(indexOf(copy, copy), 1);
  EXPECT_EQ(value(QStringLiteral("File1"), QStringLiteral("FilePath")), copy);

  const QString renamed = doc(QStringLiteral("two/D.txt"), "content"); // letter case counts
  EXPECT_EQ(indexOf(renamed, renamed), -1);
  store(renamed, 2, bk);
  EXPECT_EQ(value(QStringLiteral("Other"), QStringLiteral("BKFilesCount")), QStringLiteral("2"));

  // Editing changes the checksum, so the copy no longer matches section 1: storing creates File3
  // and File1 keeps LastPos 4.
  writeFile(copy, "edited content");
  EXPECT_EQ(indexOf(copy, copy), -1);
  store(copy, 9, bk);
  EXPECT_EQ(value(QStringLiteral("Other"), QStringLiteral("BKFilesCount")), QStringLiteral("3"));
  EXPECT_EQ(value(QStringLiteral("File1"), QStringLiteral("LastPos")), QStringLiteral("4"));
  EXPECT_EQ(value(QStringLiteral("File3"), QStringLiteral("LastPos")), QStringLiteral("9"));
}

// An unreadable document counts as checksum 0 and matches only a section stored so.
TEST_F(DocumentMemoryTest, UnreadableFileMatchesOnlyCrcZero) {
  {
    TProfileIni w(ini);
    w.WriteString(QStringLiteral("File1"), QStringLiteral("FilePath"), QStringLiteral("/gone/x.txt"));
    w.WriteString(QStringLiteral("File1"), QStringLiteral("FileName"), QStringLiteral("x.txt"));
    w.WriteString(QStringLiteral("File1"), QStringLiteral("CRC"), QStringLiteral("0"));
  }
  // The path does not exist, so its checksum counts as 0; that equals File1's stored 0, and the
  // file name x.txt is the same.
  EXPECT_EQ(indexOf(QStringLiteral("/elsewhere/x.txt"), QStringLiteral("/elsewhere/x.txt")), 1);
}

TEST_F(DocumentMemoryTest, CrcValueForms) {
  const QString path = doc(QStringLiteral("e.txt"), "abc");
  const quint32 crc = zlibCrc("abc");
  struct Case {
    QString stored;
    int expected; // 1 = match, -1 = no match, 0 = conversion error
  } cases[] = {
      {QString::number(crc), 1},
      {QString::number(static_cast<qint64>(crc) + (1LL << 32)), 1}, // low 32 bits count
      {QString::number(static_cast<qint64>(crc) - (1LL << 32)), 1}, // negative form of the same bits
      {QStringLiteral("$") + QString::number(crc, 16), 1},
      {QString::number(crc + 1), -1},
      {QStringLiteral("12abc"), 0},
      {QStringLiteral(""), 0},
  };
  // The INI is removed and rewritten for each case, so every lookup sees one section holding only
  // that CRC text.
  for (const Case &c : cases) {
    QFile::remove(ini);
    {
      TProfileIni w(ini);
      w.WriteString(QStringLiteral("File1"), QStringLiteral("FilePath"), path);
      w.WriteString(QStringLiteral("File1"), QStringLiteral("FileName"), QStringLiteral("e.txt"));
      w.WriteString(QStringLiteral("File1"), QStringLiteral("CRC"), c.stored);
    }
    const Result<int> k = memory.GetFileIndex(path, path);
    // Text that is not an integer makes the lookup fail with a conversion message instead of
    // returning -1; opening and storing report the same message, and the INI stays byte for byte
    // the same.
    if (c.expected == 0) {
      ASSERT_FALSE(k.ok()) << c.stored.toStdString();
      EXPECT_EQ(k.errorMessage(), QStringLiteral("'%1' is not a valid integer value").arg(c.stored));
      // Opening fails the same way, and storing stores nothing.
      DocumentBookmarks bk;
      const Result<bool> opened = memory.OpenBookmarks(path, path, bk);
      ASSERT_FALSE(opened.ok());
      EXPECT_EQ(opened.errorMessage(), k.errorMessage());
      const QByteArray before = readFile(ini);
      const Status stored = memory.SaveCurrentBookmarks(path, true, 5, bk);
      ASSERT_FALSE(stored.ok());
      EXPECT_EQ(stored.errorMessage(), k.errorMessage());
      EXPECT_EQ(readFile(ini), before);
    } else {
      ASSERT_TRUE(succeeded(k)) << c.stored.toStdString();
      EXPECT_EQ(k.value(), c.expected) << c.stored.toStdString();
    }
  }
}

// A damaged section of another document does not stop this one.
TEST_F(DocumentMemoryTest, DamagedCrcOfAnotherFileIsPassedOver) {
  const QString path = doc(QStringLiteral("f.txt"), "abc");
  {
    TProfileIni w(ini);
    w.WriteString(QStringLiteral("File1"), QStringLiteral("FilePath"), QStringLiteral("/x/other.txt"));
    w.WriteString(QStringLiteral("File1"), QStringLiteral("FileName"), QStringLiteral("other.txt"));
    // File1 has another file name and an unreadable CRC; the lookup still goes on to File2.
    w.WriteString(QStringLiteral("File1"), QStringLiteral("CRC"), QStringLiteral("garbage"));
    w.WriteString(QStringLiteral("File2"), QStringLiteral("FilePath"), path);
    w.WriteString(QStringLiteral("File2"), QStringLiteral("FileName"), QStringLiteral("f.txt"));
    w.WriteString(QStringLiteral("File2"), QStringLiteral("CRC"), QString::number(zlibCrc("abc")));
    // A count far beyond the keys present must not make the reader allocate or loop.
    w.WriteString(QStringLiteral("File2"), QStringLiteral("NamedBKCount"), QStringLiteral("2000000000"));
  }
  DocumentBookmarks bk;
  EXPECT_TRUE(open(path, bk));
  // The huge count is not trusted: no Bookmark keys exist, so the restored list stays small.
  EXPECT_LE(bk.namedCount(), 10);
  EXPECT_FALSE(bk.QuickBookmarkSet);
}

TEST(DocumentMemory, RestoredPositionStaysInsideText) {
  // The stored position is clamped to 0..text length: 900 against 500 gives 500, and -4 gives 0.
  EXPECT_EQ(DocumentMemory::restoredCursorPosition(120, 500), 120);
  EXPECT_EQ(DocumentMemory::restoredCursorPosition(900, 500), 500);
  EXPECT_EQ(DocumentMemory::restoredCursorPosition(-4, 500), 0);
}

TEST(Bookmarks, MenuShowsFirstTenAndNamesMayRepeat) {
  DocumentBookmarks bk;
  EXPECT_TRUE(bk.bookmarksMenuCaptions().isEmpty());
  // An empty name is refused.
  EXPECT_FALSE(bk.insertNamed(QString(), 3));
  bk.insertNamed(QStringLiteral("only"), 1);
  EXPECT_EQ(bk.bookmarksMenuCaptions(), QStringList{QStringLiteral("only")});
  for (int i = 1; i < 300; ++i) // no limit of 255
    bk.insertNamed(QStringLiteral("same"), i);
  EXPECT_EQ(bk.namedCount(), 300);
  // Of 300 names, only the first 10 appear in the menu.
  EXPECT_EQ(bk.bookmarksMenuCaptions().size(), 10);
  EXPECT_EQ(bk.NamedPositions.at(299), 299);
  EXPECT_TRUE(bk.removeNamed(0));
  // After one of 300 entries is removed, index 299 no longer exists, so the removal fails.
  EXPECT_FALSE(bk.removeNamed(299));
  EXPECT_EQ(bk.NamedNames.first(), QStringLiteral("same"));
  // Removing index 0 ("only") leaves first the entry inserted at position 1.
  EXPECT_EQ(bk.NamedPositions.first(), 1);
}
