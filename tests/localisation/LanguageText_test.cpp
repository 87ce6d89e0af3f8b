/*
 * Tests the language text lookups: each case writes a text to a temporary file, loads it with
 * LoadLanguageFile, then asks Lng for a numbered entry or LngStr for a named one and compares the
 * result. The tables cover fallback to the English text, escape expansion ({#} to CR LF, ~ to a
 * space), the debug prefix, and the first-occurrence search that can land inside a longer key or
 * inside an earlier entry's text. Further tests load damaged or differently encoded files and
 * check that the fallbacks still hold. A randomized test checks that LanguageText's number index
 * agrees with a plain QString search.
 */
#include "localisation/LanguageText.h"

#include "base/FileIo.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "OutcomeChecks.h"

using namespace orlavo;
using orlavo::test::succeeded;

namespace {

// Builds a language text from UTF-8 literals through joinLanguageLines, so each case can be
// written as a list of file lines.
QString lines(std::initializer_list<const char *> ls) {
  QStringList l;
  for (const char *s : ls)
    l << QString::fromUtf8(s);
  return joinLanguageLines(l);
}

// One row of the lookup table. A non-empty key selects LngStr, and an empty key selects
// Lng(number).
struct LookupCase {
  const char *name;
  QString current;
  QString english;
  bool debug;
  int number;      // numbered lookup when key is empty
  const char *key; // named lookup (in the inspected text = current)
  QString expected;
};

class LookupTable : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LookupTable, GivesTheEntryTheSearchMeetsFirst) {
  const LookupCase &c = GetParam();
  LanguageTexts texts;
  QTemporaryDir dir;
  const QString inspected = dir.filePath("inspected.lng");
  EXPECT_TRUE(succeeded(writeFileAtomically(inspected, c.current.toUtf8())));
  // The key field's comment says named lookups search the inspected text, so the file holds the
  // same text that the next line makes current.
  EXPECT_TRUE(succeeded(texts.LoadLanguageFile(inspected)));
  texts.setCurrentLanguageText(c.current);
  texts.setEnglishLanguageText(c.english);
  texts.LanguageDebugMode = c.debug;
  // *c.key is false only for an empty C string, which selects the numbered lookup.
  const QString got = *c.key ? texts.LngStr(QString::fromUtf8(c.key)) : texts.Lng(c.number);
  EXPECT_EQ(got, c.expected) << c.name;
}

// The shared fallback text. Entries 5 and 1503 exist only here, so cases can show a lookup falling
// through from the current text.
const QString kEnglish = lines(
    {"Name=English", "Image=flags/en.bmp", "1=OK", "5=Open file", "201=New", "1503=Read from the beginning"});

// Several cases show the first-occurrence rule. With "101=File" before "1=OK", the search for "1="
// first meets the tail of "101=", so Lng(1) gives "File". In the same way "01=" hides "1=", and
// "FileName=" hides "Name=". An empty first match falls back to English even when a later line has
// text. In debug mode the result starts with the key and a colon, even when no text is found.
INSTANTIATE_TEST_SUITE_P(
    Lookups, LookupTable,
    ::testing::Values(
        LookupCase{"empty current entry falls back", lines({"5="}), kEnglish, false, 5, "", "Open file"},
        LookupCase{"only in english", lines({"6=Sichern"}), kEnglish, false, 1503, "",
                   "Read from the beginning"},
        LookupCase{"in neither", lines({"6=Sichern"}), kEnglish, false, 77, "", ""},
        LookupCase{"leading space stays", lines({"9= (Type and Read)"}), kEnglish, false, 9, "",
                   " (Type and Read)"},
        LookupCase{"trailing space stays", lines({"9=Read "}), kEnglish, false, 9, "", "Read "},
        LookupCase{"named lookup is trimmed", lines({"Author=  Jane Roe \t"}), kEnglish, false, 0, "Author",
                   "Jane Roe"},
        LookupCase{"line break escape", lines({"3=first{#}second"}), kEnglish, false, 3, "",
                   "first\r\nsecond"},
        LookupCase{"two tildes two spaces", lines({"3=a~~b"}), kEnglish, false, 3, "", "a  b"},
        LookupCase{"escapes next to each other", lines({"3=~{#}~"}), kEnglish, false, 3, "", " \r\n "},
        LookupCase{"debug prefix", lines({"201=New"}), kEnglish, true, 201, "", "201:New"},
        LookupCase{"debug prefix of a missing entry", lines({"6=x"}), lines({"7=y"}), true, 201, "", "201:"},
        LookupCase{"debug prefix of a name", lines({"Name=Deutsch"}), kEnglish, true, 0, "Name",
                   "Name:Deutsch"},
        LookupCase{"key inside a longer number", lines({"101=File", "1=OK"}), kEnglish, false, 1, "", "File"},
        LookupCase{"key inside an earlier text", lines({"7=see 12=inner", "12=outer"}), kEnglish, false, 12,
                   "", "inner"},
        LookupCase{"key behind a leading zero", lines({"01=zero", "1=one"}), kEnglish, false, 1, "", "zero"},
        LookupCase{"name inside a longer name", lines({"FileName=x.lng", "Name=Deutsch"}), kEnglish, false, 0,
                   "Name", "x.lng"},
        LookupCase{"first occurrence empty goes to english", lines({"1=", "1=Later"}), kEnglish, false, 1, "",
                   "OK"},
        LookupCase{"named key missing takes english", lines({"Name=Deutsch"}), kEnglish, false, 0, "Image",
                   "flags/en.bmp"},
        LookupCase{"letter case counts", lines({"name=lower"}), kEnglish, false, 0, "Name", "English"},
        LookupCase{"text ends at CR, not at LF", QStringLiteral("3=a\nb\r\n"), kEnglish, false, 3, "",
                   "a\nb"}));

// Loading alone leaves CurrentLanguageText empty. The first Lng call fills it from the inspected
// file, with CR LF after each line, as the final expectation shows.
TEST(LanguageTexts, EmptyCurrentTextIsTakenFromTheInspectedFile) {
  QTemporaryDir dir;
  const QString f = dir.filePath("german.lng");
  EXPECT_TRUE(succeeded(writeFileAtomically(f, "2004=Verkn\xC3\xBCpfen?\r\n2005=Jedes Mal?\r\n")));
  LanguageTexts texts;
  EXPECT_TRUE(succeeded(texts.LoadLanguageFile(f)));
  EXPECT_TRUE(texts.CurrentLanguageText().isEmpty());
  EXPECT_EQ(texts.Lng(2004), QString::fromUtf8("Verkn\xC3\xBCpfen?"));
  EXPECT_EQ(texts.CurrentLanguageText(), QString::fromUtf8("2004=Verkn\xC3\xBCpfen?\r\n2005=Jedes Mal?\r\n"));
}

// A failed load returns the path and the system's reason, and it keeps the lines loaded earlier,
// so named lookups go on working.
TEST(LanguageTexts, MissingFileFailsAndKeepsThePreviousLines) {
  QTemporaryDir dir;
  const QString f = dir.filePath("a.lng");
  EXPECT_TRUE(succeeded(writeFileAtomically(f, "Name=A\r\n")));
  LanguageTexts texts;
  EXPECT_TRUE(succeeded(texts.LoadLanguageFile(f)));
  const Status missing = texts.LoadLanguageFile(dir.filePath("missing.lng"));
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(
      missing.errorMessage(),
      QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(dir.filePath("missing.lng")));
  EXPECT_EQ(texts.inspectedLines(), QStringList{"Name=A"});
  EXPECT_EQ(texts.LngStr("Name"), "A");
}

// Bad input: each file is loaded and looked up; fallbacks hold and nothing crashes.
struct BadFileCase {
  const char *name;
  QByteArray bytes;
  int number;
  QString expected;
};

class BadFiles : public ::testing::TestWithParam<BadFileCase> {};

// The English fallback holds entries 1, 2, 3 and 9, so each case can tell a file's own entry from
// a fallback. For example, entry 3 after the NUL gives "No".
TEST_P(BadFiles, LookupsStillWork) {
  const BadFileCase &c = GetParam();
  QTemporaryDir dir;
  const QString f = dir.filePath("bad.lng");
  EXPECT_TRUE(succeeded(writeFileAtomically(f, c.bytes)));
  LanguageTexts texts;
  texts.setEnglishLanguageText(lines({"1=OK", "2=Yes", "3=No", "9=english nine"}));
  EXPECT_TRUE(succeeded(texts.LoadLanguageFile(f)));
  EXPECT_EQ(texts.Lng(c.number), c.expected) << c.name;
}

// Writes a byte-order mark, then each 16-bit QChar as two bytes: high byte first for big-endian
// and low byte first otherwise.
QByteArray utf16(const QString &s, bool bigEndian) {
  QByteArray out = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
  for (QChar ch : s) {
    const char hi = static_cast<char>(ch.unicode() >> 8), lo = static_cast<char>(ch.unicode() & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  }
  return out;
}

// Places a NUL inside entry 2. The expectations show the text ending there: entry 2 reads "zw",
// and entry 3 falls back to English.
QByteArray withNul() {
  return QByteArray("1=eins\r\n2=zw") + '\0' + QByteArray("ei\r\n3=drei\r\n");
}

// Entry 5 holds 1 << 20 = 1048576 'x' characters and is followed by entry 6. This shows that a
// long line neither cuts entry 5 short nor hides the entry after it.
QByteArray hugeLine() {
  QByteArray b = "5=";
  b += QByteArray(1 << 20, 'x');
  b += "\r\n6=after\r\n";
  return b;
}

// An invalid byte is replaced but does not swallow the line end. A lone CR ends a line. A UTF-8
// mark is dropped, UTF-16 decodes with either mark, and an empty file gives only English
// fallbacks.
INSTANTIATE_TEST_SUITE_P(
    Input, BadFiles,
    ::testing::Values(BadFileCase{"invalid UTF-8 replaced", QByteArray("1=caf\xE9!\r\n2=ja\r\n"), 1,
                                  QString::fromUtf8("caf\xEF\xBF\xBD!")},
                      BadFileCase{"line after invalid UTF-8", QByteArray("1=caf\xE9\r\n2=ja\r\n"), 2, "ja"},
                      BadFileCase{"NUL ends the text", withNul(), 2, "zw"},
                      BadFileCase{"entry after NUL falls back", withNul(), 3, "No"},
                      BadFileCase{"line of 1 MB", hugeLine(), 6, "after"},
                      BadFileCase{"CR-only line ends", QByteArray("1=eins\r2=zwei\r3=drei"), 2, "zwei"},
                      BadFileCase{"UTF-8 byte-order mark",
                                  QByteArray("\xEF\xBB\xBF"
                                             "1=\xC3\xA9t\xC3\xA9\r\n"),
                                  1, QString::fromUtf8("\xC3\xA9t\xC3\xA9")},
                      BadFileCase{"no byte-order mark is read as UTF-8",
                                  QByteArray("1=\xC3\xA9t\xC3\xA9\r\n"), 1,
                                  QString::fromUtf8("\xC3\xA9t\xC3\xA9")},
                      BadFileCase{"UTF-16 LE", utf16(QString::fromUtf8("1=\xD0\x94\xD0\xB0\r\n"), false), 1,
                                  QString::fromUtf8("\xD0\x94\xD0\xB0")},
                      BadFileCase{"UTF-16 BE", utf16(QString::fromUtf8("1=\xD0\x94\xD0\xB0\r\n"), true), 1,
                                  QString::fromUtf8("\xD0\x94\xD0\xB0")},
                      BadFileCase{"missing entry falls back", QByteArray("1=eins\r\n"), 9, "english nine"},
                      BadFileCase{"empty file falls back", QByteArray(), 2, "Yes"}));

// Checks the full length of entry 5, because the table case only checks the entry after it.
TEST(BadFiles, HugeLineEntryIsWhole) {
  QTemporaryDir dir;
  EXPECT_TRUE(succeeded(writeFileAtomically(dir.filePath("h.lng"), hugeLine())));
  LanguageTexts texts;
  EXPECT_TRUE(succeeded(texts.LoadLanguageFile(dir.filePath("h.lng"))));
  EXPECT_EQ(texts.Lng(5).size(), 1 << 20);
}

// The index must find exactly what a plain search finds first, for every number,
// on texts full of digits, "=", line ends and escapes.
TEST(LanguageTextIndex, AgreesWithPlainSearch) {
  // The fixed seed makes a failing round repeat. The alphabet weights 0, 1, = and line ends, so
  // keys, overlapping digit runs and leading zeros occur often.
  QRandomGenerator rng(20240611);
  const QString alphabet = QStringLiteral("0123456789000111===\r\n\r\nab~{#}");
  for (int round = 0; round < 200; ++round) {
    QString text;
    const int len = static_cast<int>(rng.bounded(1, 400));
    for (int i = 0; i < len; ++i)
      text += alphabet.at(static_cast<int>(rng.bounded(alphabet.size())));
    const LanguageText indexed(text);
    // The alphabet has no '-', so the negative numbers never match and both searches must give -1.
    for (int n = -3; n <= 1200; ++n) {
      const QString key = QString::number(n) + u'=';
      ASSERT_EQ(indexed.findNumberKey(n), text.indexOf(key)) << "n=" << n << " text=" << text.toStdString();
      // The value found must also equal findLanguageEntry run on the plain text.
      ASSERT_EQ(indexed.numbered(n), findLanguageEntry(text, QString::number(n)));
    }
  }
}

TEST(LanguageTextIndex, LongDigitRunsAndLargeNumbers) {
  // Some numbers appear only as the tail of a longer digit run: 67296 inside 4294967296, 47483647
  // inside 2147483647, 7 at the end of 2147483647, and 0 inside 0000. The index must therefore
  // find matches that start in the middle of a run.
  const QString text = QStringLiteral("x99999999999999=a\r\n2147483647=max\r\n4294967296=big\r\n0000=z\r\n");
  const LanguageText indexed(text);
  for (int n : {0, 7, 9, 99, 999999999, 2147483647, 67296, 47483647})
    EXPECT_EQ(indexed.findNumberKey(n), text.indexOf(QString::number(n) + u'=')) << n;
  EXPECT_EQ(indexed.numbered(2147483647), "max");
}

} // namespace
