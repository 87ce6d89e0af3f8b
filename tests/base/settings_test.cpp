/*
 * Tests the two settings classes, the strict TIniFile32 that writes each change at once and
 * TProfileIni that keeps changes until UpdateFile or its destruction, along with
 * writeFileAtomically, namesSameFile and splitLines. Files are written as raw bytes, read through
 * the classes and compared byte for byte, so layout, line ends, encodings and behaviour on failure
 * are all pinned down. Many tests run one change through all three writers. Tests that could block
 * run in child processes, and one test sets two processes to write the same file at once.
 */
#include "base/FileIo.h"
#include "base/IniFiles32.h"
#include "base/ProfileIni.h"
#include "base/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "FileFaults.h"
#include "OutcomeChecks.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <gtest/gtest.h>

using namespace orlavo;
using orlavo::test::errorOf;
using orlavo::test::succeeded;

namespace {

// Each test gets a fresh temporary folder; the helpers use options.ini in it unless another name
// is given.
class SettingsFileTest : public ::testing::Test {
protected:
  QString path(const QString &name = QStringLiteral("options.ini")) const { return dir.path() + "/" + name; }
  // The file is truncated, so each call replaces the whole content with the exact bytes given,
  // without going through either settings class.
  void writeBytes(const QByteArray &bytes, const QString &name = QStringLiteral("options.ini")) const {
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  // A file that is missing or cannot be opened reads as an empty array, the same as an empty file.
  QByteArray readBytes(const QString &name = QStringLiteral("options.ini")) const {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir dir;
};

} // namespace

TEST_F(SettingsFileTest, NewSectionIsAppendedAfterABlankLine) {
  writeBytes("[Other]\r\nLanguage=english.lng\r\n");
  TIniFile32 ini(path());
  // Reading a missing key gives the default and leaves the file unchanged.
  EXPECT_EQ(ini.ReadInteger("Voice_Help", "Bookmarks", 1), 1);
  ASSERT_TRUE(succeeded(ini.WriteInteger("Voice_Help", "Bookmarks", 0)));
  // The new section is placed after a blank line and is written with CRLF, like the rest of the
  // file.
  EXPECT_EQ(readBytes(),
            QByteArray("[Other]\r\nLanguage=english.lng\r\n\r\n[Voice_Help]\r\nBookmarks=0\r\n"));
}

TEST_F(SettingsFileTest, BrandNewFileStartsWithBlankLine) {
  TIniFile32 ini(path("fresh.ini"));
  ASSERT_TRUE(succeeded(ini.WriteString("Voice_Help", "Pref", "0")));
  // Even with nothing before it, a new section starts with a blank line.
  EXPECT_EQ(readBytes("fresh.ini"), QByteArray("\r\n[Voice_Help]\r\nPref=0\r\n"));
}

TEST_F(SettingsFileTest, NewKeyGoesAfterTrailingBlankLinesBeforeNextHeader) {
  writeBytes("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  TIniFile32 ini(path());
  ASSERT_TRUE(succeeded(ini.WriteString("A", "z", "3")));
  // The new key goes at the end of section A, after A's blank line and right before the [B]
  // header.
  EXPECT_EQ(readBytes(), QByteArray("[A]\r\nx=1\r\n\r\nz=3\r\n[B]\r\ny=2\r\n"));
}

TEST_F(SettingsFileTest, ReplacingAKeyLosesItsSpacingAndKeepsOtherLines) {
  writeBytes("; comment\r\n[A]\r\n  x  =  1  \r\nnot a key\r\n[B]\r\nx=9\r\n");
  TIniFile32 ini(path());
  EXPECT_EQ(ini.ReadString("A", "x", "d"), QStringLiteral("1"));
  ASSERT_TRUE(succeeded(ini.WriteString("A", "x", "5")));
  // Only the replaced line changes: the spaces around "x" and "1" are lost, and the comment, the
  // line that is no key and the x in [B] are kept.
  EXPECT_EQ(readBytes(), QByteArray("; comment\r\n[A]\r\nx=5\r\nnot a key\r\n[B]\r\nx=9\r\n"));
}

TEST_F(SettingsFileTest, SameLinesInSameLinesOut) {
  // An unchanged line list is written back as it was read, whatever its layout.
  const QByteArray original(
      "\r\n[Other]\r\n Odd = spacing \r\nFirstRun=0\r\n\r\n[Text]\r\nFont.Name=Arial\r\n");
  writeBytes(original);
  TIniFile32 ini(path());
  // Writing the value the file already holds leaves every byte as it was, including the leading
  // blank line and " Odd = spacing ".
  ASSERT_TRUE(succeeded(ini.WriteString("Text", "Font.Name", "Arial")));
  EXPECT_EQ(readBytes(), original);
}

// One row of the table: the file bytes, the lookup with its default, and the result each class
// must give.
struct IniReadCase {
  const char *file;
  const char *section;
  const char *key;
  int defaultValue;
  int iniFile32;  // what TIniFile32::ReadInteger gives
  int profileIni; // what TProfileIni::ReadInteger gives
};

// Gives gtest a short name for a failing row; PrintToString shows the file text with its CR and LF
// escaped.
void PrintTo(const IniReadCase &c, std::ostream *os) {
  *os << "[" << c.section << "] " << c.key << " in " << ::testing::PrintToString(std::string(c.file));
}

class IniReadTable : public SettingsFileTest, public ::testing::WithParamInterface<IniReadCase> {};

TEST_P(IniReadTable, BothReadersFollowTheirRules) {
  const IniReadCase &c = GetParam();
  writeBytes(QByteArray(c.file));
  TIniFile32 a(path());
  EXPECT_EQ(a.ReadInteger(c.section, c.key, c.defaultValue), c.iniFile32) << c.file;
  TProfileIni b(path());
  EXPECT_EQ(b.ReadInteger(c.section, c.key, c.defaultValue), c.profileIni) << c.file;
}

// Both classes accept decimal, 0x or 0X hex and $ hex. "0x" alone, an empty value, "abc" and
// 99999999999 (too large for an int) all give the default 7. $FFFFFFFF wraps to -1. The rows below
// the comments show where the two readers differ: key case and headers with spaces around them.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadTable,
    ::testing::Values(
        IniReadCase{"[S]\r\nk=12\r\n", "S", "k", 7, 12, 12},
        IniReadCase{"[S]\r\n  k  =  12  \r\n", "S", "k", 7, 12, 12},
        IniReadCase{"[S]\r\nk=0x1F\r\n", "S", "k", 7, 31, 31},
        IniReadCase{"[S]\r\nk=0X1f\r\n", "S", "k", 7, 31, 31},
        IniReadCase{"[S]\r\nk=$ff\r\n", "S", "k", 7, 255, 255},
        IniReadCase{"[S]\r\nk=0x\r\n", "S", "k", 7, 7, 7}, IniReadCase{"[S]\r\nk=\r\n", "S", "k", 7, 7, 7},
        IniReadCase{"[S]\r\nk=abc\r\n", "S", "k", 7, 7, 7},
        IniReadCase{"[S]\r\nk=-42\r\n", "S", "k", 7, -42, -42},
        IniReadCase{"[S]\r\nk=99999999999\r\n", "S", "k", 7, 7, 7},
        IniReadCase{"[S]\r\nk=$FFFFFFFF\r\n", "S", "k", 7, -1, -1},
        // Letter case: the section lookup ignores it for both; keys only for the profile INI.
        IniReadCase{"[SECTION]\r\nk=3\r\n", "section", "k", 7, 3, 3},
        IniReadCase{"[S]\r\nKEY=3\r\n", "S", "key", 7, 7, 3},
        // A header with spaces around it is not found by the strict reader, but ends the section.
        IniReadCase{" [S] \r\nk=3\r\n", "S", "k", 7, 7, 3},
        IniReadCase{"[A]\r\nx=1\r\n [S] \r\nk=3\r\n", "A", "k", 7, 7, 7},
        // First occurrence wins for duplicates.
        IniReadCase{"[S]\r\nk=1\r\nk=2\r\n", "S", "k", 7, 1, 1},
        // A key present but empty reads as the default, a later duplicate is not seen.
        IniReadCase{"[S]\r\nk=\r\nk=5\r\n", "S", "k", 7, 7, 7},
        // Missing file content and keys outside any section.
        IniReadCase{"k=5\r\n", "S", "k", 7, 7, 7}, IniReadCase{"", "S", "k", 7, 7, 7}));

TEST_F(SettingsFileTest, ByteOrderMarksSelectTheEncoding) {
  const QString text = QStringLiteral("[Sprache]\r\nName=Fran\u00e7ais \u00fc\r\n");
  struct Enc {
    const char *name;
    QByteArray bytes;
  };
  // Each QChar is one 16-bit unit here because every character of the text is in the Basic
  // Multilingual Plane, so splitting each unit into two bytes gives valid UTF-16 after the mark.
  QByteArray le("\xFF\xFE", 2), be("\xFE\xFF", 2);
  for (QChar c : text) {
    const ushort u = c.unicode();
    le.append(char(u & 0xFF)).append(char(u >> 8));
    be.append(char(u >> 8)).append(char(u & 0xFF));
  }
  // The same text as UTF-8 with and without its mark and as UTF-16 in both byte orders; each must
  // read the same.
  const Enc encodings[] = {{"utf8-bom", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
                           {"utf8", text.toUtf8()},
                           {"utf16le", le},
                           {"utf16be", be}};
  for (const Enc &e : encodings) {
    writeBytes(e.bytes);
    TIniFile32 a(path());
    // Both reads use a section name in another letter case than the file, and the profile reader's
    // key differs in case too.
    EXPECT_EQ(a.ReadString("sprache", "Name", "?"), QStringLiteral("Fran\u00e7ais \u00fc")) << e.name;
    TProfileIni b(path());
    EXPECT_EQ(b.ReadString("SPRACHE", "name", "?"), QStringLiteral("Fran\u00e7ais \u00fc")) << e.name;
    // Written back as UTF-8 without a mark.
    ASSERT_TRUE(succeeded(a.WriteString("Sprache", "Name", "Fran\u00e7ais \u00fc")));
    EXPECT_EQ(readBytes(), text.toUtf8()) << e.name;
  }
}

TEST_F(SettingsFileTest, ProfileIniCreatesOrReplacesInPlace) {
  writeBytes("[Other]\r\nLanguage = english.lng\r\n\r\n[Text]\r\nFont.Name=Arial\r\n");
  {
    TProfileIni ini(path());
    // "OTHER" and "language" match the existing entry: the line is replaced in place, keeping the
    // file's spelling "Language" but not its spaces.
    ini.WriteString("OTHER", "language", "german.lng");
    // The new key joins the end of [Other], before the blank line that comes ahead of [Text].
    ini.WriteInteger("Other", "FirstRun", 0);
    // A missing section is appended after a blank line, and the bool is written as 1.
    ini.WriteBool("Speech", "Sentence", true);
    ASSERT_TRUE(succeeded(ini.UpdateFile()));
  }
  EXPECT_EQ(readBytes(), QByteArray("[Other]\r\nLanguage=german.lng\r\nFirstRun=0\r\n\r\n"
                                    "[Text]\r\nFont.Name=Arial\r\n\r\n[Speech]\r\nSentence=1\r\n"));
  TProfileIni again(path());
  EXPECT_TRUE(again.ReadBool("speech", "sentence", false));
  EXPECT_EQ(again.ReadString("Other", "Language", ""), QStringLiteral("german.lng"));
}

TEST_F(SettingsFileTest, ProfileIniReadsFloatsAndQuotedValues) {
  // Covers a point decimal, a comma decimal, a value that is no number, and a quoted value with
  // spaces inside.
  writeBytes("[S]\r\nf=1.5\r\ng=2,25\r\nh=x\r\nq=\"  spaced  \"\r\n");
  TProfileIni ini(path());
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "f", 0), 1.5);
  // A comma is taken as the decimal separator, so "2,25" reads as 2.25.
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "g", 0), 2.25);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "h", 9.5), 9.5);
  // The quotes are removed, but the spaces inside them are kept.
  EXPECT_EQ(ini.ReadString("S", "q", ""), QStringLiteral("  spaced  "));
}

TEST_F(SettingsFileTest, ProfileIniParsesOnceUntilTheFileChanges) {
  QByteArray big;
  for (int i = 0; i < 2000; ++i)
    big += "[Doc" + QByteArray::number(i) + "]\r\nFileName=/f" + QByteArray::number(i) + "\r\n";
  writeBytes(big, "bookmarks.ini");
  // parseCount is a running total for all objects, so the test measures how much it grows.
  const quint64 before = TProfileIni::parseCount();
  {
    TProfileIni ini(path("bookmarks.ini"));
    for (int i = 0; i < 2000; i += 7)
      EXPECT_EQ(ini.ReadString("doc" + QString::number(i), "FileName", ""), "/f" + QString::number(i));
  }
  TProfileIni second(path("bookmarks.ini"));
  EXPECT_EQ(second.ReadString("Doc5", "FileName", ""), QStringLiteral("/f5"));
  // Many reads over two objects on an unchanged file cost one parse in all.
  EXPECT_EQ(TProfileIni::parseCount() - before, 1u);

  // Another writer changes the file: the next read sees it.
  QThread::msleep(5);
  // The new content is shorter than the first file, so its size differs as well as its time.
  writeBytes("[Doc5]\r\nFileName=/changed\r\n", "bookmarks.ini");
  EXPECT_EQ(second.ReadString("Doc5", "FileName", ""), QStringLiteral("/changed"));
  // The changed file is parsed once more, and the object that already existed sees the new value.
  EXPECT_EQ(TProfileIni::parseCount() - before, 2u);
}

TEST_F(SettingsFileTest, GarbageAndEndlessLinesNeverCrash) {
  QByteArray garbage;
  // The multiplier spreads the values over every byte from 0 to 255, control characters and bytes
  // that are not valid UTF-8 included.
  for (int i = 0; i < 50000; ++i)
    garbage.append(char((i * 7919) % 256));
  garbage += "\r\n[S]\r\nk=4\r\n";
  // Two MiB with no line end follow k=4, so the key must be found before a line of that length is
  // handled.
  garbage += QByteArray(2 * 1024 * 1024, 'x'); // one endless line, no end of line
  garbage += "\xC3\x28 latin1 \xE9 mixed \xE2\x82\xAC\r\n";
  writeBytes(garbage);
  TProfileIni p(path());
  // Neither reader fails on the bytes before or after the section, and both still find k.
  EXPECT_EQ(p.ReadInteger("S", "k", 0), 4);
  TIniFile32 t(path());
  EXPECT_EQ(t.ReadInteger("S", "k", 0), 4);
  EXPECT_EQ(t.ReadString("Nope", "k", "d"), QStringLiteral("d"));
}

TEST_F(SettingsFileTest, FailedWriteReportsAndLeavesTheOldFile) {
  test::PermissionsBind asUser;
  // The permission bits have no effect on root, so the test needs either the bind to be active or
  // a process that is not root.
  ASSERT_TRUE(asUser.active() || ::geteuid() != 0);
  writeBytes("[S]\r\nk=1\r\n");
  // Only the folder loses write permission; the file itself keeps its mode, yet the write still
  // fails with "Permission denied".
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  TIniFile32 ini(path());
  const QString error = errorOf(ini.WriteString("S", "k", "2"));
  EXPECT_TRUE(error.contains(QStringLiteral("Permission denied"))) << error.toStdString();
  // The folder's write permission comes back before the file is read, and QTemporaryDir also needs
  // it to remove the folder.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(readBytes(), QByteArray("[S]\r\nk=1\r\n"));
}

TEST_F(SettingsFileTest, WriteIntoMissingFolderFailsWithItsCause) {
  TIniFile32 ini(dir.path() + "/no/such/folder/options.ini");
  // A file that does not exist is not a load error; it reads as empty.
  EXPECT_TRUE(succeeded(ini.loadStatus()));
  // Only the write shows the problem, with the system's "No such file or directory" text.
  EXPECT_TRUE(errorOf(ini.WriteString("S", "k", "2")).contains(QStringLiteral("No such file or directory")));
  TProfileIni p(dir.path() + "/no/such/folder/options.ini");
  p.WriteString("S", "k", "2");
  EXPECT_TRUE(errorOf(p.UpdateFile()).contains(QStringLiteral("No such file or directory")));
  EXPECT_EQ(p.ReadString("S", "k", ""), QStringLiteral("2")); // in-memory value stays
}

TEST(TextCodecTest, SplitLinesAcceptsEveryLineEnd) {
  // A lone CR ends a line as CRLF and LF do.
  EXPECT_EQ(splitLines("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
  // A line end at the very end does not add an empty last line.
  EXPECT_EQ(splitLines("a\r\n"), (QStringList{"a"}));
  EXPECT_EQ(splitLines("\r\n\r\n"), (QStringList{"", ""}));
  // Empty input has no lines at all, not one empty line.
  EXPECT_EQ(splitLines(""), QStringList{});
}

TEST_F(SettingsFileTest, AWriteRightAfterAReadKeepsAnotherWritersChange) {
  // The strict INI class and the profile INI class both write options.ini; a profile
  // write must start from the file as it is now, even right after a read.
  writeBytes("[Other]\r\nLanguage=english.lng\r\n");
  TProfileIni profile(path());
  EXPECT_EQ(profile.ReadString("Other", "Language", ""), QStringLiteral("english.lng"));
  TIniFile32 strict(path());
  // The strict class changes the file between the profile object's read and its write.
  ASSERT_TRUE(succeeded(strict.WriteInteger("Voice_Help", "Bookmarks", 0)));
  profile.WriteString("Other", "FirstRun", "0");
  // UpdateFile must rebuild from the file as it is now, or the Voice_Help key written by the
  // strict class would be lost.
  ASSERT_TRUE(succeeded(profile.UpdateFile()));
  TIniFile32 check(path());
  EXPECT_EQ(check.ReadInteger("Voice_Help", "Bookmarks", 1), 0);
  EXPECT_EQ(check.ReadString("Other", "FirstRun", ""), QStringLiteral("0"));
}

namespace {

// Every path by which a settings file is written, each making one change that turns
// [S] k=old into [S] k=new value.
struct SettingsWriter {
  const char *name;
  // Returns the writer's status; a false Status carries the error text.
  std::function<Status(const QString &file)> write;
};

// Each entry makes a new object for each call, so nothing is kept in memory between calls.
const SettingsWriter kSettingsWriters[] = {
    {"writeFileAtomically",
     [](const QString &f) { return writeFileAtomically(f, "[S]\r\nk=new value\r\n"); }},
    {"TIniFile32", [](const QString &f) { return TIniFile32(f).WriteString("S", "k", "new value"); }},
    {"TProfileIni",
     [](const QString &f) {
       TProfileIni ini(f);
       ini.WriteString("S", "k", "new value");
       return ini.UpdateFile();
     }},
};

// Lock files may stay after a write; any other extra name, such as a temporary file, fails the
// comparison.
QStringList entriesBesideLocks(const QString &folder) {
  QStringList names =
      QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  names.removeIf([](const QString &n) { return n.endsWith(QStringLiteral(".lock")); });
  return names;
}

} // namespace

// A full disk shows up only when the written bytes leave the program's buffers; the
// write must fail with the real cause and leave the old file (or no file) behind.
TEST_F(SettingsFileTest, FullDiskFailsWithItsCauseAndKeepsTheOldFile) {
  // Each writer is tried both over an existing file and with no file there yet.
  for (const SettingsWriter &w : kSettingsWriters) {
    for (const bool existed : {true, false}) {
      SCOPED_TRACE(std::string(w.name) + (existed ? ", file existed" : ", new file"));
      QTemporaryDir folder;
      const QString file = folder.filePath(QStringLiteral("recent.ini"));
      const QByteArray old("[S]\r\nk=old\r\n");
      if (existed) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
      }
      QString error;
      {
        // The new content, "[S]\r\nk=new value\r\n", is 18 bytes, more than the 16 the limit
        // allows, while the old 12-byte content would fit.
        test::FileSizeLimit full(16);
        ASSERT_TRUE(full.active());
        // The limit ends with this block, so the checks below can read and list files normally.
        error = errorOf(w.write(file));
      }
      EXPECT_TRUE(error.contains(QStringLiteral("File too large"))) << error.toStdString();
      if (existed) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), old);
        // The old bytes are untouched, and no temporary file is left beside them.
        EXPECT_EQ(entriesBesideLocks(folder.path()), QStringList{QStringLiteral("recent.ini")});
      } else {
        // With no file before, a failed write creates nothing.
        EXPECT_EQ(entriesBesideLocks(folder.path()), QStringList{});
      }
    }
  }
}

TEST_F(SettingsFileTest, AtomicWriteGoesThroughLinksAndKeepsPermissions) {
  writeBytes("old", "target.ini");
  ASSERT_EQ(::chmod(QFile::encodeName(path("target.ini")).constData(), 0604), 0);
  ASSERT_EQ(::symlink("target.ini", QFile::encodeName(path("link.ini")).constData()), 0);
  // The write goes through the symbolic link: the link stays a link, and its target gets the new
  // bytes.
  ASSERT_TRUE(succeeded(writeFileAtomically(path("link.ini"), "new")));
  EXPECT_EQ(QFileInfo(path("link.ini")).symLinkTarget(), path("target.ini"));
  EXPECT_EQ(readBytes("target.ini"), QByteArray("new"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path("target.ini")).constData(), &st), 0);
  // The target keeps its 0604 mode after being replaced.
  EXPECT_EQ(st.st_mode & 07777, 0604u);

  // A new file gets the permissions the user's file-creation mask allows.
  const mode_t mask = ::umask(022);
  // With umask 022, the new file's mode is 0666 with 022 cleared, which is 0644.
  ASSERT_TRUE(succeeded(writeFileAtomically(path("fresh.ini"), "x")));
  ::umask(mask);
  ASSERT_EQ(::stat(QFile::encodeName(path("fresh.ini")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  // No temporary file is left from either write.
  EXPECT_EQ(
      entriesBesideLocks(dir.path()),
      (QStringList{QStringLiteral("fresh.ini"), QStringLiteral("link.ini"), QStringLiteral("target.ini")}));
}

// An access list (who else may read the file) and the user's own attributes stay with
// the file when a save replaces it.
TEST_F(SettingsFileTest, AtomicWriteKeepsAccessListsAndAttributes) {
  writeBytes("old", "shared.txt");
  const QByteArray name = QFile::encodeName(path("shared.txt"));
  ASSERT_EQ(::chmod(name.constData(), 0640), 0);
  // The kernel's form of "owner rw, user 12345 r, group none, mask r, others none".
  const auto entry = [](quint16 tag, quint16 perm, quint32 id) {
    // Each entry is 8 bytes in host byte order: a 2-byte tag, a 2-byte permission and a 4-byte id.
    QByteArray e;
    e.append(reinterpret_cast<const char *>(&tag), 2).append(reinterpret_cast<const char *>(&perm), 2);
    return e.append(reinterpret_cast<const char *>(&id), 4);
  };
  const quint32 version = 2, none = 0xFFFFFFFF;
  // A 4-byte version comes first; with five entries the value is 4 + 5 × 8 = 44 bytes.
  QByteArray acl(reinterpret_cast<const char *>(&version), 4);
  acl += entry(0x01, 6, none) + entry(0x02, 4, 12345) + entry(0x04, 0, none) + entry(0x10, 4, none) +
         entry(0x20, 0, none);
  // If either attribute cannot be set here, the test is skipped rather than failed.
  if (::setxattr(name.constData(), "system.posix_acl_access", acl.constData(), acl.size(), 0) != 0 ||
      ::setxattr(name.constData(), "user.origin", "scanner", 7, 0) != 0)
    GTEST_SKIP() << "this file system keeps no access lists or attributes";

  ASSERT_TRUE(succeeded(writeFileAtomically(path("shared.txt"), "new")));
  EXPECT_EQ(readBytes("shared.txt"), QByteArray("new"));
  const auto attribute = [&](const char *key) {
    // 256 bytes is enough for the 44-byte list and the 7-byte attribute; a failed read gives an
    // empty array, which fails the comparison.
    QByteArray value(256, '\0');
    const ssize_t n = ::getxattr(name.constData(), key, value.data(), value.size());
    return n < 0 ? QByteArray() : value.left(n);
  };
  EXPECT_EQ(attribute("system.posix_acl_access"), acl);
  EXPECT_EQ(attribute("user.origin"), QByteArray("scanner"));
}

TEST_F(SettingsFileTest, NamesOfOneFileAreKnownAsOne) {
  writeBytes("a", "one.txt");
  writeBytes("a", "two.txt");
  ASSERT_EQ(::symlink("one.txt", QFile::encodeName(path("link.txt")).constData()), 0);
  ASSERT_EQ(
      ::link(QFile::encodeName(path("one.txt")).constData(), QFile::encodeName(path("hard.txt")).constData()),
      0);
  // A symbolic link, a hard link and a path with "/./" all name the same file.
  EXPECT_TRUE(namesSameFile(path("one.txt"), path("link.txt")));
  EXPECT_TRUE(namesSameFile(path("one.txt"), path("hard.txt")));
  EXPECT_TRUE(namesSameFile(path("one.txt"), dir.path() + QStringLiteral("/./one.txt")));
  // Equal content is not enough: two separate files are two files.
  EXPECT_FALSE(namesSameFile(path("one.txt"), path("two.txt")));
  // A missing file is not the same file even as itself.
  EXPECT_FALSE(namesSameFile(path("missing.txt"), path("missing.txt")));
}

// Only a regular file is ever replaced: a pipe, a folder (or a link to one) stays what
// it was and the error says why.
TEST_F(SettingsFileTest, WriteNeverReplacesSomethingThatIsNoFile) {
  // Three things that are not regular files: a FIFO, a folder, and a link to the FIFO.
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.ini")).constData(), 0600), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ini")));
  ASSERT_EQ(::symlink("pipe.ini", QFile::encodeName(path("link.ini")).constData()), 0);
  struct Case {
    const char *name;
    mode_t type;
    const char *says;
  } cases[] = {{"pipe.ini", S_IFIFO, "not a file"},
               {"folder.ini", S_IFDIR, "is a folder, not a file."},
               {"link.ini", S_IFIFO, "not a file"}};
  for (const Case &c : cases)
    for (const SettingsWriter &w : kSettingsWriters) {
      SCOPED_TRACE(std::string(c.name) + " by " + w.name);
      // Without O_NONBLOCK, opening a FIFO blocks until its other end is opened, so each write
      // runs in a child and a hang shows as an empty outcome.
      const auto outcome = test::runInChild([&] {
        const Status written = w.write(path(c.name));
        return written ? std::string("written") : written.errorMessage().toStdString();
      });
      ASSERT_TRUE(outcome.has_value()) << "hangs";
      EXPECT_NE(outcome->find(c.says), std::string::npos) << *outcome;
      struct stat st {};
      ASSERT_EQ(::stat(QFile::encodeName(path(c.name)).constData(), &st), 0);
      // After each attempt, the thing at the path is still of its old type.
      EXPECT_EQ(st.st_mode & S_IFMT, c.type);
    }
}

// Settings are read inside event handlers, where an exception must not appear: a file
// that cannot be read reads as all defaults.
TEST_F(SettingsFileTest, ReadsOfWhatCannotBeReadGiveTheDefaults) {
  writeBytes("[S]\r\nk=5\r\n", "locked.ini");
  ASSERT_EQ(::chmod(QFile::encodeName(path("locked.ini")).constData(), 0), 0);
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.ini")).constData(), 0600), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ini")));
  for (const QString &file :
       {path("locked.ini"), path("pipe.ini"), path("folder.ini"), QStringLiteral("/dev/zero")}) {
    SCOPED_TRACE(file.toStdString());
    const auto outcome = test::runInChild([&] {
      test::PermissionsBind asUser;
      try {
        TProfileIni ini(file);
        // Each read result is joined into one string; the expected "default,7,0,0" means the
        // string default, the integer default, no section and no sections listed.
        return ini.ReadString("S", "k", "default").toStdString() + "," +
               std::to_string(ini.ReadInteger("S", "k", 7)) + "," + std::to_string(ini.SectionExists("S")) +
               "," + std::to_string(ini.ReadSections().size());
      } catch (const std::exception &e) {
        // An exception gets an outcome of its own, so it fails the comparison instead of ending
        // the child.
        return std::string("threw ") + e.what();
      }
    });
    ASSERT_TRUE(outcome.has_value()) << "hangs or dies";
    EXPECT_EQ(*outcome, "default,7,0,0");
  }
}

// A write must not replace a file that it could not read first.
TEST_F(SettingsFileTest, WriteOverAnUnreadableFileFailsAndKeepsIt) {
  test::PermissionsBind asUser;
  writeBytes("[S]\r\nk=5\r\n");
  // With mode 0200 the owner may write the file but not read it.
  ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0200), 0);
  {
    TProfileIni ini(path());
    // The failed read gives the default.
    EXPECT_EQ(ini.ReadInteger("S", "k", 7), 7);
    ini.WriteString("S", "other", "1");
    // UpdateFile will not write over a file whose content it could not read.
    const QString error = errorOf(ini.UpdateFile());
    EXPECT_TRUE(error.contains(QStringLiteral("Permission denied"))) << error.toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0600), 0);
    EXPECT_EQ(readBytes(), QByteArray("[S]\r\nk=5\r\n"));
    // Once it can be read, the change lands on top of what the file holds.
    EXPECT_TRUE(succeeded(ini.UpdateFile()));
  }
  // The change was added to the file's k=5 line, not written over it.
  EXPECT_EQ(readBytes(), QByteArray("[S]\r\nk=5\r\nother=1\r\n"));
}

// The strict INI class does not throw either: a file it cannot read reads as all
// defaults, loadStatus() says why, and a write does not replace it.
TEST_F(SettingsFileTest, IniFile32ReportsAFileItCannotReadAndKeepsIt) {
  test::PermissionsBind asUser;
  ASSERT_TRUE(asUser.active() || ::geteuid() != 0);
  writeBytes("[S]\r\nk=5\r\n", "locked.ini");
  ASSERT_EQ(::chmod(QFile::encodeName(path("locked.ini")).constData(), 0200), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ini")));
  const struct {
    const char *name;
    const char *says;
  } cases[] = {{"locked.ini", "Permission denied"}, {"folder.ini", "is a folder, not a file."}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TIniFile32 ini(path(QString::fromLatin1(c.name)));
    const QString loadError = errorOf(ini.loadStatus());
    EXPECT_TRUE(loadError.contains(QLatin1String(c.says))) << loadError.toStdString();
    // After a failed load, reads give the defaults.
    EXPECT_EQ(ini.ReadInteger("S", "k", 7), 7);
    const QString writeError = errorOf(ini.WriteString("S", "other", "1"));
    EXPECT_TRUE(writeError.contains(QLatin1String(c.says))) << writeError.toStdString();
  }
  ASSERT_EQ(::chmod(QFile::encodeName(path("locked.ini")).constData(), 0600), 0);
  // The locked file keeps its content after the refused write.
  EXPECT_EQ(readBytes("locked.ini"), QByteArray("[S]\r\nk=5\r\n"));
}

// Another program may rewrite the file in place with the same size and put its old
// modification time back; the next read sees the change and a write keeps it.
TEST_F(SettingsFileTest, SameSizeRewriteThatKeepsTheTimeIsSeen) {
  writeBytes("[S]\r\nk=1\r\n");
  // Saves the file's times, waits past the time granularity, overwrites the bytes without
  // truncating, then sets the old access and modification times back.
  auto rewriteInPlace = [&](const QByteArray &bytes) {
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &st), 0);
    QThread::msleep(20); // past the file system's time granularity
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write(bytes);
    f.close();
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path()).constData(), times, 0), 0);
  };
  TProfileIni ini(path());
  EXPECT_EQ(ini.ReadString("S", "k", ""), QStringLiteral("1"));
  struct stat before {};
  ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &before), 0);
  // "k=1" and "k=2" have the same length, so the file's size stays the same as well as its time.
  rewriteInPlace("[S]\r\nk=2\r\n");
  ini.WriteString("S", "other", "x");
  ASSERT_TRUE(succeeded(ini.UpdateFile()));
  // The write started from the rewritten k=2, not from the k=1 the object read before.
  EXPECT_EQ(readBytes(), QByteArray("[S]\r\nk=2\r\nother=x\r\n"));

  ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &before), 0);
  // The new content is exactly as long as "[S]\r\nk=2\r\nother=x\r\n".
  rewriteInPlace("[S]\r\nk=3\r\nother=y\r\n");
  struct stat after {};
  ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &after), 0);
  ASSERT_EQ(after.st_size, before.st_size);
  // These asserts confirm that size and modification time alone could not reveal the change.
  ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(ini.ReadString("S", "k", ""), QStringLiteral("3"));
  EXPECT_EQ(ini.ReadString("S", "other", ""), QStringLiteral("y"));
}

namespace {

// One way of writing, run the same way by both processes.
struct RaceCase {
  const char *name;
  // Writes key <who><i> = <i> for i below count, each write reaching the disk; stops
  // at the first write that fails.
  std::function<Status(const QString &file, const QString &who, int count)> writeKeys;
};

void PrintTo(const RaceCase &c, std::ostream *os) {
  *os << c.name;
}

class SettingsRace : public SettingsFileTest, public ::testing::WithParamInterface<RaceCase> {};

} // namespace

// Two copies of the program write the same settings file at the same time: every key
// either writes reaches the file.
TEST_P(SettingsRace, TwoProcessesLoseNoKey) {
  // 1000 keys from each process, 2000 keys in all.
  constexpr int kWrites = 1000;
  writeBytes("[Other]\r\nLanguage=english.lng\r\n");
  const RaceCase &c = GetParam();
  // Each job copies its own "who"; everything else is taken by reference.
  auto job = [&](const QString &who) {
    return [&, who] {
      const Status written = c.writeKeys(path(), who, kWrites);
      return written ? std::string("done") : written.errorMessage().toStdString();
    };
  };
  // A child that is killed or is still running after two minutes gives an empty result.
  const auto results =
      test::runInChildren({job(QStringLiteral("a")), job(QStringLiteral("b"))}, std::chrono::minutes(2));
  for (const auto &r : results)
    ASSERT_EQ(r.value_or("killed or timed out"), "done");
  TIniFile32 check(path());
  int missing = 0;
  for (const char *who : {"a", "b"})
    for (int i = 0; i < kWrites; ++i)
      if (check.ReadInteger("S", who + QString::number(i), -1) != i)
        ++missing;
  EXPECT_EQ(missing, 0);
  // The key that was in the file before the race is still there.
  EXPECT_EQ(check.ReadString("Other", "Language", ""), QStringLiteral("english.lng"));
  // Exactly one [S] header, so the two processes did not each append a section of their own.
  EXPECT_EQ(check.lines().count(QStringLiteral("[S]")), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, SettingsRace,
    ::testing::Values(RaceCase{"ProfileIniKeptOpen",
                               [](const QString &file, const QString &who, int count) {
                                 // One object for all writes, with UpdateFile after each, so each
                                 // write has to merge with the other process's writes made since
                                 // the last one.
                                 TProfileIni ini(file);
                                 for (int i = 0; i < count; ++i) {
                                   ini.WriteInteger("S", who + QString::number(i), i);
                                   // The loop stops at the first failed update and returns its
                                   // status.
                                   if (Status s = ini.UpdateFile(); !s)
                                     return s;
                                 }
                                 return Status();
                               }},
                      RaceCase{"ProfileIniPerWrite",
                               [](const QString &file, const QString &who, int count) {
                                 // Each object writes as it goes away; a
                                 // failure shows as a missing key.
                                 for (int i = 0; i < count; ++i)
                                   TProfileIni(file).WriteInteger("S", who + QString::number(i), i);
                                 return Status();
                               }},
                      RaceCase{"IniFile32KeptOpen",
                               [](const QString &file, const QString &who, int count) {
                                 // TIniFile32 writes each change at once, so every call returns
                                 // its own status.
                                 TIniFile32 ini(file);
                                 for (int i = 0; i < count; ++i)
                                   if (Status s = ini.WriteInteger("S", who + QString::number(i), i); !s)
                                     return s;
                                 return Status();
                               }}),
    [](const ::testing::TestParamInfo<RaceCase> &c) { return std::string(c.param.name); });
