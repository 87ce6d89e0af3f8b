// Checks the language files and tips files that ship in Languages/.
//
// The program finds a numbered entry n by searching the first occurrence of "n=" anywhere
// in the file's text (its lines joined with CR LF) and takes the text up to the next CR;
// the match need not start a line, so "1=" also matches the end of "101=". These tests
// run that search themselves, independently of the program's lookup code, and require
// every entry the program reads to be found on its own line.

#include "TestEnvironment.h"
#include "base/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Every numbered entry some part of the program reads (captions, hints, titles and
// messages), as inclusive ranges. 27, 706, 713, 1403, 1405, 1407, 1805 and 1806 lie in
// the numbered areas but nothing reads them.
constexpr std::pair<int, int> kRequiredRanges[] = {
    {1, 26},
    {28, 33},
    {101, 107},
    {201, 217},
    {301, 326},
    {401, 412},
    {450, 471},
    {501, 508},
    {601, 643},
    {701, 705},
    {707, 712},
    {714, 715},
    {901, 911},
    {1001, 1045},
    {1101, 1109},
    {1301, 1308},
    {1401, 1402},
    {1404, 1404},
    {1406, 1406},
    {1408, 1413},
    {1501, 1506},
    {1601, 1613},
    {1701, 1716},
    {1801, 1804},
    {1807, 1816},
    {1901, 1911},
    {2001, 2018},
    {2101, 2108},
    {2201, 2212},
    {2301, 2319},
    {2501, 2522},
    {2601, 2612},
    // Our own texts: the reading's stopped state, the find and replace dialogs, the names
    // of the voice toolbar's arrows and the information panel's controls, the Stop and
    // Text color menu items; the recording's messages and the names of its buttons.
    {9001, 9001},
    {9010, 9021},
    {9101, 9109},
    // The spelling dialog and options, the language list's hints.
    {9301, 9314},
    {9320, 9329},
    {9340, 9341},
    {9400, 9413},
    // The Flite voices' problem, the get-more-voices dialog's language and translators' links.
    {9501, 9501},
    {9511, 9522},
    {9600, 9605},
    // The converter plug-in installer's link, the "Opening file..." window, the file dialogs'
    // filter titles and why a conversion failed.
    {9700, 9709},
    // The bug report's additions, the licences window, the association's failure.
    {9800, 9804},
    {9810, 9816},
    {9820, 9820}};

const QStringList kNamedKeys = {"Name", "OLVersion", "Author", "Date", "Time", "Image"};
constexpr int kMinTips = 20;
constexpr int kMaxTips = 256; // the current tip number is one byte wide

QList<int> requiredNumbers() {
  QList<int> numbers;
  for (const auto &[first, last] : kRequiredRanges)
    for (int n = first; n <= last; ++n)
      numbers.append(n);
  return numbers;
}

QString languagesDir() {
  return orlavo::test::runtimeDir() + "/Languages/";
}

std::string str(const QStringList &problems) {
  return problems.join('\n').toStdString();
}

struct DecodedFile {
  bool exists = false;
  bool hasBom = false;
  bool validUtf8 = false;
  bool hasNul = false;
  QString text;
};

DecodedFile readUtf8File(const QString &path) {
  DecodedFile result;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return result;
  result.exists = true;
  QByteArray bytes = file.readAll();
  const QByteArray bom("\xEF\xBB\xBF");
  result.hasBom = bytes.startsWith(bom);
  if (result.hasBom)
    bytes.remove(0, bom.size());
  result.hasNul = bytes.contains('\0');
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  result.text = decoder.decode(bytes);
  result.validUtf8 = !decoder.hasError();
  return result;
}

struct Match {
  qsizetype position = -1;
  QString raw;
};

// The lookup rule: first occurrence of key + "=" anywhere, letter case significant, text
// up to (not including) the next CR.
Match findEntry(const QString &text, const QString &key) {
  Match match;
  match.position = text.indexOf(key + '=');
  if (match.position < 0)
    return match;
  const qsizetype start = match.position + key.size() + 1;
  const qsizetype end = text.indexOf('\r', start);
  match.raw = text.mid(start, end < 0 ? -1 : end - start);
  return match;
}

QString expandEscapes(QString raw) {
  raw.replace(QStringLiteral("{#}"), QStringLiteral("\r\n"));
  raw.replace('~', ' ');
  return raw;
}

bool isNumberKey(const QString &key) {
  static const QRegularExpression number(QStringLiteral("^[1-9][0-9]*$"));
  return number.match(key).hasMatch();
}

// A language file as the program holds it for lookups, with where each key's own line
// starts in that text.
struct LanguageText {
  DecodedFile file;
  QStringList lines;
  QString lookupText;                // lines, each followed by CR LF
  QHash<QString, qsizetype> ownLine; // key -> offset of its line in lookupText
  QStringList formatProblems;
};

LanguageText parseLanguage(const QString &text) {
  LanguageText lang;
  lang.lines = orlavo::splitLines(text.section(QChar(0), 0, 0));
  qsizetype offset = 0;
  for (int i = 0; i < lang.lines.size(); ++i) {
    const QString &line = lang.lines[i];
    const QString where = QStringLiteral("line %1: ").arg(i + 1);
    const qsizetype eq = line.indexOf('=');
    if (eq >= 0) {
      const QString key = line.left(eq);
      if (!isNumberKey(key) && !kNamedKeys.contains(key))
        lang.formatProblems << where + "'=' outside an entry, key '" + key + "'";
      else if (lang.ownLine.contains(key))
        lang.formatProblems << where + "key " + key + " appears twice";
      else
        lang.ownLine.insert(key, offset);
      const QString value = line.mid(eq + 1);
      if (value != value.trimmed())
        lang.formatProblems << where + "spaces at an end of the text (a space is written '~')";
    }
    lang.lookupText += line + QStringLiteral("\r\n");
    offset += line.size() + 2;
  }
  return lang;
}

LanguageText loadLanguage(const QString &fileName) {
  DecodedFile file = readUtf8File(languagesDir() + fileName);
  LanguageText lang = parseLanguage(file.text);
  lang.file = std::move(file);
  return lang;
}

// Keys whose search does not land on their own line, and keys that are missing.
QStringList unresolvedKeys(const LanguageText &lang, const QStringList &keys) {
  QStringList problems;
  for (const QString &key : keys) {
    if (!lang.ownLine.contains(key)) {
      problems << "entry " + key + " is missing";
      continue;
    }
    const Match match = findEntry(lang.lookupText, key);
    if (match.position != lang.ownLine.value(key)) {
      const qsizetype line = lang.lookupText.left(match.position).count(QStringLiteral("\r\n")) + 1;
      problems << QStringLiteral("the search for '%1=' meets line %2 first").arg(key).arg(line);
    } else if (expandEscapes(match.raw).isEmpty()) {
      problems << "entry " + key + " is empty";
    }
  }
  return problems;
}

QStringList allRequiredKeys() {
  QStringList keys = kNamedKeys;
  for (int n : requiredNumbers())
    keys << QString::number(n);
  return keys;
}

// What a translation must keep from english.lng: the printf-style conversions in their
// order, the named placeholders, the escapes and whether there is an accelerator.
QString placeholderSignature(const QString &text) {
  static const QRegularExpression named(QStringLiteral("%[A-Z]+%|YEAR"));
  static const QRegularExpression format(QStringLiteral("%(?:\\d+:)?-?\\d*(?:\\.\\d+)?[dsuxefgnmp%]"),
                                         QRegularExpression::CaseInsensitiveOption);
  QStringList namedFound;
  for (auto it = named.globalMatch(text); it.hasNext();)
    namedFound << it.next().captured();
  namedFound.sort();
  QString rest = text;
  rest.remove(named);
  QStringList formats;
  for (auto it = format.globalMatch(rest); it.hasNext();)
    formats << it.next().captured().toLower();
  QString withoutDoubled = text;
  withoutDoubled.remove(QStringLiteral("&&"));
  return QStringLiteral("format [%1] named [%2] line breaks %3 tildes %4 accelerators %5")
      .arg(formats.join(' '), namedFound.join(' '))
      .arg(text.count(QStringLiteral("{#}")))
      .arg(text.count('~'))
      .arg(withoutDoubled.count('&'));
}

class LanguageFileTest : public ::testing::TestWithParam<const char *> {
protected:
  QString fileName() const { return QString::fromLatin1(GetParam()); }
  QString shortName() const { return fileName().section('.', 0, 0); }
};

TEST_P(LanguageFileTest, IsUtf8WithByteOrderMark) {
  const LanguageText lang = loadLanguage(fileName());
  ASSERT_TRUE(lang.file.exists) << GetParam();
  EXPECT_TRUE(lang.file.hasBom);
  EXPECT_TRUE(lang.file.validUtf8);
  EXPECT_FALSE(lang.file.hasNul) << "a NUL would end the text early";
}

TEST_P(LanguageFileTest, EveryEntryTheProgramReadsIsFoundOnItsOwnLine) {
  const LanguageText lang = loadLanguage(fileName());
  ASSERT_TRUE(lang.file.exists);
  const QStringList problems = unresolvedKeys(lang, allRequiredKeys());
  EXPECT_TRUE(problems.isEmpty()) << str(problems);
}

TEST_P(LanguageFileTest, HoldsOnlyEntriesTheProgramReads) {
  const LanguageText lang = loadLanguage(fileName());
  ASSERT_TRUE(lang.file.exists);
  QStringList problems = lang.formatProblems;
  const QStringList required = allRequiredKeys();
  for (auto it = lang.ownLine.cbegin(); it != lang.ownLine.cend(); ++it)
    if (!required.contains(it.key()))
      problems << "entry " + it.key() + " is read by nothing";
  EXPECT_TRUE(problems.isEmpty()) << str(problems);
}

TEST_P(LanguageFileTest, KeepsThePlaceholdersOfEnglish) {
  const LanguageText english = loadLanguage(QStringLiteral("english.lng"));
  const LanguageText lang = loadLanguage(fileName());
  ASSERT_TRUE(english.file.exists && lang.file.exists);
  QStringList problems;
  for (int n : requiredNumbers()) {
    const QString key = QString::number(n);
    const QString reference = placeholderSignature(findEntry(english.lookupText, key).raw);
    const QString mine = placeholderSignature(findEntry(lang.lookupText, key).raw);
    if (mine != reference)
      problems << key + ": " + mine + " instead of " + reference;
  }
  EXPECT_TRUE(problems.isEmpty()) << str(problems);
}

TEST_P(LanguageFileTest, DescribesItselfWithVersionAndFlag) {
  const LanguageText lang = loadLanguage(fileName());
  ASSERT_TRUE(lang.file.exists);
  const QString version = findEntry(lang.lookupText, QStringLiteral("OLVersion")).raw.trimmed();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+(\\.\\d+)*$")).match(version).hasMatch())
      << version.toStdString();

  const QString flagPath = languagesDir() + findEntry(lang.lookupText, QStringLiteral("Image")).raw.trimmed();
  QImageReader reader(flagPath);
  EXPECT_EQ(reader.format(), QByteArray("bmp")) << flagPath.toStdString();
  const QImage flag = reader.read();
  ASSERT_FALSE(flag.isNull()) << flagPath.toStdString();
  EXPECT_EQ(flag.size(), QSize(24, 17));
  // A flag, not an empty picture: more than one colour.
  QSet<QRgb> colours;
  for (int y = 0; y < flag.height(); ++y)
    for (int x = 0; x < flag.width(); ++x)
      colours.insert(flag.pixel(x, y));
  EXPECT_GE(colours.size(), 3);
}

TEST_P(LanguageFileTest, HasATipsFileWithUsefulTips) {
  const DecodedFile tips = readUtf8File(languagesDir() + "tips_" + shortName() + ".txt");
  ASSERT_TRUE(tips.exists);
  EXPECT_TRUE(tips.hasBom);
  EXPECT_TRUE(tips.validUtf8);
  EXPECT_FALSE(tips.hasNul);
  const QStringList lines = orlavo::splitLines(tips.text);
  EXPECT_GE(lines.size(), kMinTips);
  EXPECT_LE(lines.size(), kMaxTips);
  QStringList problems;
  QSet<QString> seen;
  for (int i = 0; i < lines.size(); ++i) {
    const QString &tip = lines[i];
    const QString where = QStringLiteral("tip %1: ").arg(i + 1);
    if (tip.trimmed().isEmpty())
      problems << where + "empty";
    // Reading a tip aloud drops every angle bracket.
    if (tip.contains('<') || tip.contains('>'))
      problems << where + "angle brackets";
    if (seen.contains(tip))
      problems << where + "repeated";
    seen.insert(tip);
  }
  EXPECT_TRUE(problems.isEmpty()) << str(problems);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFileTest,
                         ::testing::Values("english.lng", "german.lng", "french.lng"),
                         [](const ::testing::TestParamInfo<const char *> &param) {
                           return QString::fromLatin1(param.param).section('.', 0, 0).toStdString();
                         });

// The check itself must see the faults it is there for: an entry shadowed by a longer
// key that ends with the same text, and an entry missing altogether.
TEST(LanguageFileSearchRule, FindsShadowedAndMissingEntries) {
  const LanguageText lang = parseLanguage(QStringLiteral("FileName=x.lng\nName=Deutsch\n101=Datei\n1=OK\n"));
  EXPECT_EQ(findEntry(lang.lookupText, QStringLiteral("1")).raw, QStringLiteral("Datei"));
  EXPECT_EQ(findEntry(lang.lookupText, QStringLiteral("Name")).raw, QStringLiteral("x.lng"));
  EXPECT_EQ(unresolvedKeys(lang, {QStringLiteral("101")}), QStringList());
  EXPECT_EQ(unresolvedKeys(lang, {QStringLiteral("1"), QStringLiteral("Name"), QStringLiteral("2")}).size(),
            3);

  const LanguageText ordered = parseLanguage(QStringLiteral("Name=Deutsch\n1=OK\n101=Datei\n"));
  EXPECT_EQ(unresolvedKeys(ordered, {QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("Name")}),
            QStringList());
  EXPECT_EQ(
      expandEscapes(
          findEntry(parseLanguage(QStringLiteral("9=~(a){#}b~~c\n")).lookupText, QStringLiteral("9")).raw),
      QStringLiteral(" (a)\r\nb  c"));
}

// english.lng is written from the entry table in tools/lng; both must list the same
// entries with the same texts, and the table must agree with the ranges above.
TEST(LanguageFileSearchRule, EnglishMatchesTheEntryTable) {
  const QString tablePath =
      QDir::cleanPath(orlavo::test::fixturePath(QStringLiteral("../../tools/lng/entries.tsv")));
  const DecodedFile table = readUtf8File(tablePath);
  ASSERT_TRUE(table.exists) << tablePath.toStdString();
  const LanguageText english = loadLanguage(QStringLiteral("english.lng"));
  QList<int> tableNumbers;
  QStringList problems;
  for (const QString &row : orlavo::splitLines(table.text)) {
    if (row.isEmpty() || row.startsWith('#'))
      continue;
    const QStringList columns = row.split('\t');
    ASSERT_EQ(columns.size(), 3) << row.toStdString();
    tableNumbers << columns[0].toInt();
    if (findEntry(english.lookupText, columns[0]).raw != columns[2])
      problems << "entry " + columns[0] + " differs";
  }
  EXPECT_EQ(tableNumbers, requiredNumbers());
  EXPECT_TRUE(problems.isEmpty()) << str(problems);
}

} // namespace
