#include "speech/ReadingText.h"

#include <gtest/gtest.h>

namespace orlavo {
namespace {

struct ReadingCase {
  const char *name;
  QString editorText; // one '\n' per line break, as the editor counts positions
  int caret;
  int selStart;
  int selLength;
  QString expectedText; // in the document form, with CR LF
  int expectedStart;
};

const QString kThreeLines = QStringLiteral("ab\ncd\nef");
const QString kEmoji = QStringLiteral("a \U0001F600 b\nc\u00E9d");
// A hundred short lines: reading from the start of the last one must not take the
// tail of the line before it.
const QString kShortLines = QStringLiteral("line0\n") + QStringLiteral("abcdefghi\n").repeated(99);

class GetTextForReadingTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(GetTextForReadingTest, TakesSelectionOrTextFromCaret) {
  const ReadingCase &c = GetParam();
  const TextForReading r = GetTextForReading(toCrLf(c.editorText), c.caret, c.selStart, c.selLength);
  EXPECT_EQ(r.text, c.expectedText) << c.name;
  EXPECT_EQ(r.ReadStart, c.expectedStart) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, GetTextForReadingTest,
    ::testing::Values(
        ReadingCase{"empty document", QString(), 0, 0, 0, QString(), 0},
        ReadingCase{"caret at start", QStringLiteral("Hello world"), 0, 0, 0, QStringLiteral("Hello world"),
                    0},
        ReadingCase{"caret mid line", QStringLiteral("Hello world"), 6, 6, 0, QStringLiteral("world"), 6},
        ReadingCase{"caret at end reads all", QStringLiteral("Hello world"), 11, 11, 0,
                    QStringLiteral("Hello world"), 0},
        ReadingCase{"second line", kThreeLines, 3, 3, 0, QStringLiteral("cd\r\nef"), 3},
        ReadingCase{"third line start", kThreeLines, 6, 6, 0, QStringLiteral("ef"), 6},
        ReadingCase{"third line middle", kThreeLines, 7, 7, 0, QStringLiteral("f"), 7},
        ReadingCase{"caret on a line break", kThreeLines, 2, 2, 0, QStringLiteral("\r\ncd\r\nef"), 2},
        ReadingCase{"caret at end of lines reads all", kThreeLines, 8, 8, 0, QStringLiteral("ab\r\ncd\r\nef"),
                    0},
        ReadingCase{"caret after final break reads all", QStringLiteral("ab\n"), 3, 3, 0,
                    QStringLiteral("ab\r\n"), 0},
        ReadingCase{"selection across a break", kThreeLines, 4, 1, 4, QStringLiteral("b\r\ncd"), 1},
        ReadingCase{"selection wins over caret", kThreeLines, 0, 6, 2, QStringLiteral("ef"), 6},
        ReadingCase{"one character selected", QStringLiteral("xyz"), 2, 1, 1, QStringLiteral("y"), 1},
        ReadingCase{"emoji before the caret", kEmoji, 5, 5, 0, QStringLiteral("b\r\nc\u00E9d"), 5},
        ReadingCase{"after emoji and break", kEmoji, 7, 7, 0, QStringLiteral("c\u00E9d"), 7},
        ReadingCase{"start of the last of many short lines", kShortLines, 6 + 98 * 10, 6 + 98 * 10, 0,
                    QStringLiteral("abcdefghi\r\n"), 986}),
    [](const ::testing::TestParamInfo<ReadingCase> &p) { return "case" + std::to_string(p.index); });

TEST(GetTextForReading, CutsLongTextsWithoutSplittingACharacter) {
  const QString longText = QString(150000, u'a');
  EXPECT_EQ(GetTextForReading(longText, 10, 10, 0).text.size(), kMaxReadingLength);
  EXPECT_EQ(GetTextForReading(longText, 0, 0, 150000).text.size(), kMaxReadingLength);

  // An emoji straddling the limit is left out whole rather than cut in half.
  const QString straddling = QString(kMaxReadingLength - 1, u'a') + QStringLiteral("\U0001F600tail");
  const QString cut = GetTextForReading(straddling, 0, 0, 0).text;
  EXPECT_EQ(cut.size(), kMaxReadingLength - 1);
  EXPECT_FALSE(cut.back().isHighSurrogate());
}

// Taken from the editor's text, only the part that is read is converted; the result is
// the one GetTextForReading gives on the whole document form, for every kind of start,
// on documents shorter and far longer than the limit (line breaks and emoji near it).
TEST(TextForReadingFromEditor, EqualsTheWholeDocumentsResult) {
  const QString line = QStringLiteral("short line 😀\n");
  QString manyLines;
  while (manyLines.size() < kMaxReadingLength * 2 + 5000)
    manyLines += line;
  const QString texts[] = {QString(),
                           kThreeLines,
                           kEmoji,
                           kShortLines,
                           QStringLiteral("ab\n"),
                           QString(kMaxReadingLength + 10, u'x') + QStringLiteral("\n\n\n"),
                           manyLines};
  for (const QString &text : texts) {
    const QString document = toCrLf(text);
    const int size = static_cast<int>(text.size());
    const int places[] = {-1,       0,    1,       2, size / 3, size / 2 - 1, size - kMaxReadingLength,
                          size - 1, size, size + 3};
    for (const int at : places) {
      for (const int length : {0, 1, 3, kMaxReadingLength / 2, kMaxReadingLength + 7}) {
        const int caret = at + length;
        EXPECT_EQ(textForReadingFromEditor(text, caret, at, length),
                  GetTextForReading(document, caret, at, length))
            << "size " << size << " at " << at << " length " << length;
      }
      EXPECT_EQ(textForReadingFromEditor(text, at, at, 0), GetTextForReading(document, at, at, 0))
          << "size " << size << " caret " << at;
    }
  }
}

TEST(ToCrLf, WritesEveryBreakAsCrLfBetweenItsAffixes) {
  EXPECT_EQ(toCrLf(QStringLiteral("a\nb\n\nc")), QStringLiteral("a\r\nb\r\n\r\nc"));
  EXPECT_EQ(toCrLf(QStringLiteral("\n😀\n"), u"<p>", u"</p>"), QStringLiteral("<p>\r\n😀\r\n</p>"));
  EXPECT_EQ(toCrLf(QString(), u"<p>", u"</p>"), QStringLiteral("<p></p>"));
}

TEST(ReadingProgress, RoundsHalvesToEvenAndStaysWithinRange) {
  struct Row {
    qint64 offset, length;
    int percent;
  } rows[] = {{0, 100, 0}, {1, 8, 12},    {3, 8, 38},      {5, 8, 62}, {1, 200, 0},
              {3, 200, 2}, {50, 100, 50}, {120, 100, 100}, {7, 0, 0}};
  for (const Row &r : rows)
    EXPECT_EQ(readingProgress(r.offset, r.length), r.percent) << r.offset << "/" << r.length;
}

TEST(WordPositionMapper, MapsEngineOffsetsToEditorPositions) {
  const QString markup = QStringLiteral("<pitch absmiddle=\"-2\">");
  const QString doc = QStringLiteral("one two\r\n\r\nthree \U0001F600 four");
  const QString readText = markup + doc + QStringLiteral("</pitch>");
  const int m = static_cast<int>(markup.size());
  WordPositionMapper mapper;
  mapper.reset(readText, m, 5); // the text began at editor position 5

  struct Row {
    int offsetInDoc, length, start, editorLength;
  } rows[] = {
      {0, 3, 5, 3},   // one
      {4, 3, 9, 3},   // two
      {11, 5, 14, 5}, // three: two CR LF pairs before it are two positions
      {17, 2, 20, 2}, // the emoji: two UTF-16 units
      {20, 4, 23, 4}, // four
      {4, 3, 9, 3},   // going back works too
  };
  for (const Row &r : rows) {
    const auto range = mapper.map(m + r.offsetInDoc, r.length);
    EXPECT_EQ(range.start, r.start) << r.offsetInDoc;
    EXPECT_EQ(range.length, r.editorLength) << r.offsetInDoc;
  }
}

} // namespace
} // namespace orlavo
