/*
 * Tests the RTF reader and writer. readRtf turns bytes into an RtfDocument: a list of paragraphs,
 * each with an alignment and runs of text that share one character format. applyRtfDocument puts
 * such a document into a QTextDocument, captureRtfDocument reads one back out, and writeRtf saves
 * a QTextDocument as RTF. Fixture files from several word processors, small inline strings and
 * malformed input check decoding, skipped groups, tables, code pages and associated properties.
 * The round-trip tests require that saving, reopening and saving again gives the same bytes and
 * the same text.
 */
#include "documents/DocumentFile.h"
#include "documents/RtfReader.h"
#include "documents/RtfWriter.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// A failed open is reported as a test failure and returns empty bytes, so the calling test still
// runs and fails on content.
QByteArray fixture(const char *name) {
  QFile f(test::fixturePath(QStringLiteral("documents/") + QLatin1String(name)));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll();
}

// The run of a paragraph that holds the given text.
const RtfRun *runWith(const RtfParagraph &p, const QString &text) {
  // Matches on substrings and returns the first run that matches, so callers choose search texts
  // that occur in only one run. The pointer points into p.runs and is valid only while that
  // document exists.
  for (const RtfRun &r : p.runs)
    if (r.text.contains(text))
      return &r;
  return nullptr;
}

// Searches the paragraphs in order and returns the first run that matches anywhere in the
// document, or null if none does.
const RtfRun *runWith(const RtfDocument &d, const QString &text) {
  for (const RtfParagraph &p : d.paragraphs)
    if (const RtfRun *r = runWith(p, text))
      return r;
  return nullptr;
}

} // namespace

// The last paragraph holds a tab and a manual line break. The reader keeps these inside one
// paragraph as \t and U+2028; it does not start a new paragraph. Runs split wherever the format
// changes, so each styled word is checked on its own run.
TEST(RtfReader, WordPadDocument) {
  const RtfDocument d = readRtf(fixture("wordpad.rtf"));
  ASSERT_EQ(d.paragraphs.size(), 5);
  EXPECT_EQ(d.paragraphs[0].text(), QStringLiteral("Hello bold italic under gone"));
  EXPECT_EQ(d.paragraphs[1].text(), QStringLiteral("centred red"));
  EXPECT_EQ(d.paragraphs[3].text(), QStringLiteral("Привет"));
  EXPECT_EQ(d.paragraphs[4].text(), QStringLiteral("café\t€ 5\u2028next"));

  const RtfRun *hello = runWith(d.paragraphs[0], QStringLiteral("Hello"));
  ASSERT_TRUE(hello);
  EXPECT_EQ(hello->format.family, QStringLiteral("Calibri"));
  EXPECT_DOUBLE_EQ(hello->format.pointSize, 11.0);
  EXPECT_FALSE(hello->format.bold);
  EXPECT_TRUE(runWith(d.paragraphs[0], QStringLiteral("bold"))->format.bold);
  EXPECT_TRUE(runWith(d.paragraphs[0], QStringLiteral("italic"))->format.italic);
  EXPECT_TRUE(runWith(d.paragraphs[0], QStringLiteral("under"))->format.underline);
  EXPECT_TRUE(runWith(d.paragraphs[0], QStringLiteral("gone"))->format.strikeOut);

  EXPECT_EQ(d.paragraphs[0].alignment, RtfAlignment::Left);
  EXPECT_EQ(d.paragraphs[1].alignment, RtfAlignment::Center);
  EXPECT_EQ(d.paragraphs[2].alignment, RtfAlignment::Right);
  EXPECT_EQ(runWith(d.paragraphs[1], QStringLiteral("red"))->format.foreground, QColor(255, 0, 0));
  EXPECT_EQ(runWith(d.paragraphs[2], QStringLiteral("marked"))->format.background, QColor(255, 255, 0));
  EXPECT_EQ(runWith(d.paragraphs[3], QStringLiteral("Привет"))->format.family, QStringLiteral("Arial"));
}

// Each listed string could reach plainText only if one of the unshown groups were read as text.
// The three paragraphs that remain then check alignment, size, text colour, highlight and a font
// family that is chosen per run.
TEST(RtfReader, WordDocumentSkipsWhatItDoesNotShow) {
  const RtfDocument d = readRtf(fixture("word.rtf"));
  const QString text = d.plainText();
  // Style sheet, info, rsid table, theme, pictures, field instructions: none of them.
  for (const char *absent : {"Normal", "Some One", "HYPERLINK", "504b03", "89504e", "Default Paragraph",
                             "Times New Roman", "chftnsep", "schemas"})
    EXPECT_FALSE(text.contains(QLatin1String(absent))) << absent << " in " << text.toStdString();
  ASSERT_EQ(d.paragraphs.size(), 3) << text.toStdString();
  EXPECT_EQ(d.paragraphs[0].text(), QStringLiteral("Title line"));
  EXPECT_EQ(d.paragraphs[0].alignment, RtfAlignment::Center);
  EXPECT_EQ(d.paragraphs[1].text(), QStringLiteral("Blue text and a link."));
  EXPECT_EQ(d.paragraphs[1].alignment, RtfAlignment::Left);
  EXPECT_EQ(d.paragraphs[2].text(), QStringLiteral("Em\u2014dash, euro €, pi π, Мир. yellow"));

  const RtfRun *title = runWith(d, QStringLiteral("Title"));
  EXPECT_TRUE(title->format.bold);
  EXPECT_EQ(title->format.family, QStringLiteral("Calibri"));
  EXPECT_DOUBLE_EQ(title->format.pointSize, 14.0);
  EXPECT_EQ(runWith(d, QStringLiteral("Blue"))->format.foreground, QColor(0, 0, 255));
  const RtfRun *link = runWith(d, QStringLiteral("a link"));
  EXPECT_TRUE(link->format.underline);
  EXPECT_TRUE(runWith(d, QStringLiteral("and"))->format.italic);
  EXPECT_EQ(runWith(d, QStringLiteral("yellow"))->format.background, QColor(255, 255, 0));
  EXPECT_EQ(runWith(d, QStringLiteral("Мир"))->format.family, QStringLiteral("Times New Roman Cyr"));
}

// Colours come from the document's colour table as exact RGB values. The run holding "Right"
// checks that a different family and size apply within the right-aligned paragraph.
TEST(RtfReader, LibreOfficeDocument) {
  const RtfDocument d = readRtf(fixture("libreoffice.rtf"));
  ASSERT_EQ(d.paragraphs.size(), 3) << d.plainText().toStdString();
  EXPECT_EQ(d.paragraphs[0].text(), QStringLiteral("Plain serif and bold and red."));
  EXPECT_EQ(runWith(d, QStringLiteral("Plain"))->format.family, QStringLiteral("Liberation Serif"));
  EXPECT_TRUE(runWith(d, QStringLiteral("bold"))->format.bold);
  EXPECT_EQ(runWith(d, QStringLiteral("red"))->format.foreground, QColor(201, 33, 30));
  EXPECT_EQ(d.paragraphs[1].alignment, RtfAlignment::Right);
  EXPECT_EQ(runWith(d, QStringLiteral("Right"))->format.family, QStringLiteral("Liberation Sans"));
  EXPECT_DOUBLE_EQ(runWith(d, QStringLiteral("Right"))->format.pointSize, 16.0);
  // \uc2: two fallback bytes after each \u.
  EXPECT_EQ(d.paragraphs[2].text(), QStringLiteral("€ euro and 日 kanji"));
}

// The second paragraph ends in a run that is both bold and coloured, so one run must carry two
// properties at once.
TEST(RtfReader, TextEditDocument) {
  const RtfDocument d = readRtf(fixture("textedit.rtf"));
  ASSERT_EQ(d.paragraphs.size(), 2) << d.plainText().toStdString();
  EXPECT_EQ(d.paragraphs[0].text(), QStringLiteral("Line one"));
  EXPECT_EQ(d.paragraphs[1].text(), QStringLiteral("Line two café blue bold"));
  EXPECT_EQ(runWith(d, QStringLiteral("Line one"))->format.family, QStringLiteral("Helvetica"));
  const RtfRun *blue = runWith(d, QStringLiteral("blue bold"));
  EXPECT_TRUE(blue->format.bold);
  EXPECT_EQ(blue->format.foreground, QColor(0, 0, 255));
}

// Small inputs, each showing one rule of the reader.
TEST(RtfReader, CharacterRules) {
  // plainText joins paragraphs with one newline. A final \par therefore only closes the last
  // paragraph: "a\par b\par" reads "a\nb", "a\par\par" leaves one empty paragraph after "a" and so
  // reads "a\n", and a lone \par reads as nothing.
  struct Case {
    const char *rtf;
    const char16_t *text;
  } cases[] = {
      {R"({\rtf1\ansi a\'e9b})", u"aéb"},
      {R"({\rtf1\ansi\ansicpg1251 \'cf\'f0})", u"Пр"},
      {R"({\rtf1\ansi\ansicpg932 \'93\'fa\'96\'7b})", u"日本"},
      {R"({\rtf1\ansi\ansicpg932 \'82a})", u"\uFF22"}, // trail byte written as a plain letter
      {R"({\rtf1 \u960?x})", u"πx"},
      {R"({\rtf1 \u-3913?})", u"\uF0B7"},
      {R"({\rtf1 \uc0\u960 x})", u"πx"},
      {R"({\rtf1 \uc2\u960\'3f\'3fx})", u"πx"},
      {R"({\rtf1 {\uc3 \u960}abc})", u"πabc"}, // the group's end ends the fallback
      {R"({\rtf1 \u-10179\u-8704?})", u"\U0001F600"},
      {R"({\rtf1 a\~b\-c\_d})", u"a\u00A0b\u00ADc\u2011d"},
      {R"({\rtf1 \{\}\\})", u"{}\\"},
      {R"({\rtf1 a\emdash b\endash c\bullet\lquote\rquote\ldblquote\rdblquote})", u"a—b–c•‘’“”"},
      {R"({\rtf1 a{\*\unknown hidden}b})", u"ab"},
      {R"({\rtf1 a{\pict\pngblip 89504e}b})", u"ab"},
      {R"({\rtf1 a{\header head}b})", u"ab"},
      {R"({\rtf1 a{\field{\*\fldinst PAGE}{\fldrslt 7}}b})", u"a7b"},
      {R"({\rtf1 a{\field{\fldinst PAGE}{\fldrslt 7}}b})", u"a7b"},
      {R"({\rtf1 a{\v hidden}b})", u"ab"},
      {R"({\rtf1 a\bin4 {}}\b})", u"ab"},
      {"{\\rtf1 a\r\nb\nc}", u"abc"},
      {R"({\rtf1 a\tab b\line c})", u"a\tb\u2028c"},
      {R"({\rtf1 {\listtext 1.\tab}Item})", u"1.\tItem"},
      {R"({\rtf1 a\par b\par})", u"a\nb"},
      {R"({\rtf1 a\par\par})", u"a\n"},
      {R"({\rtf1 \par})", u""},
      {R"({\rtf1 a\cell b\row c})", u"a\tb\nc"},
      // Nested table: its cells and rows end like the outer ones; the fallback for
      // readers without nested tables is not read a second time.
      {R"({\rtf1 a\nestcell b\nestcell{\*\nesttableprops\trowd\cellx1\cellx2\nestrow}{\nonesttables\par}c})",
       u"a\tb\t\nc"},
      {R"({\rtf1 a{\caps b\'e9\u960?}c})", u"aB\u00C9\u03A0c"},
      {R"({\rtf1 {\caps a\caps0 b}})", u"Ab"},
      {R"({\rtf1 a{\scaps b\u233?}{\caps\scaps c\scaps0 d\caps0 e}f})", u"aB\u00C9CDef"},
      // Symbol font: its own encoding, for bytes and for the private-use characters
      // Word writes for it; other fonts keep the code page.
      {R"({\rtf1{\fonttbl{\f1\fnil\fcharset2 Symbol;}}{\f1\'b7 ap\u-3913?}\'b7})",
       u"\u2022 \u03B1\u03C0\u2022\u00B7"},
      {R"({\rtf1{\fonttbl{\f3\fbidi \froman\fcharset2\fprq2 Symbol;}}{\listtext\pard\plain\ltrpar \rtlch\fcs1 )"
       R"(\af0 \ltrch\fcs0 \f3 \loch\af3\dbch\af31505\hich\f3 \'b7\tab}Item})",
       u"\u2022\tItem"},
  };
  for (const Case &c : cases) {
    const RtfDocument d = readRtf(QByteArray(c.rtf));
    EXPECT_EQ(d.plainText(), QString::fromUtf16(c.text)) << c.rtf;
  }
}

// Broken input gives what could be read and never hangs or crashes.
TEST(RtfReader, BadInput) {
  // Only a prefix is fixed, since how much text survives broken input is left open, but every case
  // must still give at least one paragraph. The cases cover unclosed groups, extra closing braces
  // before and after, escapes cut off at the end, huge and negative parameters, a 5000-letter
  // control word and NUL bytes. A single hex digit is still read: "\'4" gives U+0004.
  struct Case {
    QByteArray rtf;
    QString expectedPrefix;
  } cases[] = {
      {"{\\rtf1 truncated \\b bold", QStringLiteral("truncated bold")},
      {"{\\rtf1 a}}}} b", QStringLiteral("a")},
      {"}}}{\\rtf1 x}", QStringLiteral("x")},
      {"{\\rtf1 \\'", QString()},
      {"{\\rtf1 \\'4", QStringLiteral("\u0004")},
      {"{\\rtf1 \\", QString()},
      {"{\\rtf1 \\u", QString()},
      {"{\\rtf1 \\bin999999999 x}", QString()},
      {"{\\rtf1 \\fs-5 \\f99999999999999 \\cf-3 \\uc99999 \\u99999999 x}", QString()},
      {"{\\rtf1 {\\fonttbl{\\f0", QString()},
      {"{\\rtf1 {\\colortbl;\\red999\\green-5;}\\cf1 c}", QStringLiteral("c")},
      {"{\\rtf1 " + QByteArray(100, 'a') + "\\" + QByteArray(5000, 'z') + " y}", QString(100, u'a')},
      {QByteArray("{\\rtf1 \0\0 n}", 12), QStringLiteral(" n")},
  };
  // left(60) keeps the failure message short. The long case would otherwise print over 5000 bytes.
  for (const Case &c : cases) {
    const RtfDocument d = readRtf(c.rtf);
    EXPECT_TRUE(d.plainText().startsWith(c.expectedPrefix)) << c.rtf.left(60).constData();
    EXPECT_FALSE(d.paragraphs.isEmpty());
  }
}

// The input is depth opening braces, a bold "deep", depth closing braces, then " flat" outside
// them. Both depths must read as "deep flat" and give a run holding "flat".
TEST(RtfReader, DeepNestingKeepsTextAndFormatting) {
  for (int depth : {10000, 200000}) {
    QByteArray rtf = "{\\rtf1 ";
    rtf += QByteArray(depth, '{');
    rtf += "\\b deep";
    rtf += QByteArray(depth, '}');
    rtf += " flat}";
    const RtfDocument d = readRtf(rtf);
    EXPECT_EQ(d.plainText(), QStringLiteral("deep flat")) << depth;
    const RtfRun *flat = runWith(d, QStringLiteral("flat"));
    ASSERT_TRUE(flat);
    // With the groups closed, bold is over. Beyond the kept depth the deepest state is
    // shared, which only matters to hostile input.
    if (depth == 10000) {
      EXPECT_FALSE(flat->format.bold);
    }
  }
}

// What the editor can express comes back unchanged after a save and re-open.
TEST(RtfRoundTrip, EditorFormattingSurvives) {
  // Builds one run per character property, then a centred paragraph of characters that RTF must
  // escape, then a right-aligned paragraph of non-Latin text and an emoji, then two empty
  // paragraphs. The document is saved with writeRtf, read into a fresh document and compared with
  // the original run by run.
  QTextDocument doc;
  doc.setDefaultFont(QFont(QStringLiteral("Verdana"), 10));
  QTextCursor c(&doc);
  // Each insertion gets a new QTextCharFormat that setup fills in. Each run therefore differs from
  // the default only in the properties set for it.
  auto put = [&](const QString &text, auto setup) {
    QTextCharFormat f;
    setup(f);
    c.insertText(text, f);
  };
  put(QStringLiteral("plain "), [](QTextCharFormat &) {});
  put(QStringLiteral("bold "), [](QTextCharFormat &f) { f.setFontWeight(QFont::Bold); });
  put(QStringLiteral("italic "), [](QTextCharFormat &f) { f.setFontItalic(true); });
  put(QStringLiteral("under "), [](QTextCharFormat &f) { f.setFontUnderline(true); });
  put(QStringLiteral("strike "), [](QTextCharFormat &f) { f.setFontStrikeOut(true); });
  put(QStringLiteral("Arial 18 "), [](QTextCharFormat &f) {
    f.setFontFamilies({QStringLiteral("Arial")});
    f.setFontPointSize(18);
  });
  put(QStringLiteral("red on yellow"), [](QTextCharFormat &f) {
    f.setForeground(QColor(200, 10, 20));
    f.setBackground(QColor(255, 250, 0));
  });
  QTextBlockFormat centre;
  centre.setAlignment(Qt::AlignHCenter);
  c.insertBlock(centre);
  put(QStringLiteral("centred {braces} \\ back\tslash \u00A0 and line\u2028break"), [](QTextCharFormat &) {});
  QTextBlockFormat right;
  // The Qt::AlignAbsolute flag makes "right" mean the right edge in any layout direction. This
  // combined value must still compare equal after the round trip.
  right.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
  c.insertBlock(right);
  put(QStringLiteral("Ünïcödé € — 日本語 😀 Привет"), [](QTextCharFormat &f) { f.setFontPointSize(9); });
  c.insertBlock(QTextBlockFormat());
  c.insertBlock(QTextBlockFormat()); // two empty paragraphs at the end

  // before comes from the editor's own document, so the round trip is measured against what the
  // editor held, not against any reading of the bytes.
  const RtfDocument before = captureRtfDocument(doc);
  const QByteArray bytes = writeRtf(doc);
  QTextDocument reopened;
  // Every run's format must match below. This shows that the bytes carry each run's family and
  // size themselves and do not rely on the reopened document's default.
  reopened.setDefaultFont(QFont(QStringLiteral("Times"), 30)); // another default must not matter
  applyRtfDocument(readRtf(bytes), reopened);
  const RtfDocument after = captureRtfDocument(reopened);

  ASSERT_EQ(after.paragraphs.size(), before.paragraphs.size());
  for (qsizetype i = 0; i < before.paragraphs.size(); ++i) {
    EXPECT_EQ(after.paragraphs[i].alignment, before.paragraphs[i].alignment) << i;
    ASSERT_EQ(after.paragraphs[i].runs.size(), before.paragraphs[i].runs.size()) << i;
    for (qsizetype r = 0; r < before.paragraphs[i].runs.size(); ++r) {
      EXPECT_EQ(after.paragraphs[i].runs[r].text, before.paragraphs[i].runs[r].text);
      // The formats are compared inside EXPECT_TRUE so that a mismatch prints the run's text.
      EXPECT_TRUE(after.paragraphs[i].runs[r].format == before.paragraphs[i].runs[r].format)
          << before.paragraphs[i].runs[r].text.toStdString();
    }
  }
  EXPECT_EQ(documentPlainText(reopened), documentPlainText(doc));
  // Saving the re-opened document writes the same bytes.
  EXPECT_EQ(writeRtf(reopened), bytes);
  // The file is 7-bit: everything else is escaped.
  for (const char ch : bytes)
    EXPECT_LT(static_cast<unsigned char>(ch), 0x80);
}

// The first save is not compared with the fixture, because the reader drops what the editor cannot
// show. Reading it back and saving again must then give exactly the first save's bytes and the
// same plain text.
TEST(RtfRoundTrip, FixturesReopenUnchangedAfterSave) {
  // The word processors' files, and every input the fuzzer once found at fault.
  QStringList names{QStringLiteral("wordpad.rtf"),
                    QStringLiteral("word.rtf"),
                    QStringLiteral("libreoffice.rtf"),
                    QStringLiteral("textedit.rtf"),
                    QStringLiteral("libreoffice-scripts.rtf"),
                    QStringLiteral("libreoffice-nested-table.rtf"),
                    QStringLiteral("wordpad-bullets.rtf")};
  // Fixtures matching fuzz-*.rtf are added from the directory. With seven fixed names, the minimum
  // of 9 requires the listing to find at least two of them.
  names += QDir(test::fixturePath(QStringLiteral("documents"))).entryList({QStringLiteral("fuzz-*.rtf")});
  ASSERT_GE(names.size(), 9);
  for (const QString &qname : names) {
    // fixture() takes a const char*, so the name is converted to Latin-1 bytes. latin holds those
    // bytes for the whole loop body, so name stays valid.
    const QByteArray latin = qname.toLatin1();
    const char *name = latin.constData();
    QTextDocument first;
    applyRtfDocument(readRtf(fixture(name)), first);
    const QByteArray saved = writeRtf(first);
    QTextDocument second;
    applyRtfDocument(readRtf(saved), second);
    EXPECT_EQ(documentPlainText(second), documentPlainText(first)) << name;
    EXPECT_EQ(writeRtf(second), saved) << name;
  }
}

// A colour index one past the table names no colour (found by the fuzzer).
TEST(RtfReader, ColourIndexPastTheTable) {
  // The table has two entries: index 0, the empty entry before the first semicolon, and index 1,
  // which is (1,2,3). \cf2 and \cb2 point one past the end, so x gets no colour, while \cf1 gives
  // y the colour of entry 1.
  const RtfDocument d = readRtf(R"({\rtf1{\colortbl;\red1\green2\blue3;}\cf2\cb2 x\cf1 y})");
  ASSERT_EQ(d.paragraphs.size(), 1);
  EXPECT_FALSE(runWith(d, QStringLiteral("x"))->format.foreground.isValid());
  EXPECT_FALSE(runWith(d, QStringLiteral("x"))->format.background.isValid());
  EXPECT_EQ(runWith(d, QStringLiteral("y"))->format.foreground, QColor(1, 2, 3));
}

namespace {

// How a run is expected to look; an empty family or a zero size is not checked.
struct RunLook {
  const char16_t *text;
  bool bold;
  bool italic;
  const char *family = "";
  double pointSize = 0;
};

// Looks for the run in the given paragraph only. A failed ASSERT here returns from this helper,
// not from the calling test, so the remaining cases still run. Bold and italic are always
// compared.
void expectLook(const RtfParagraph &p, const RunLook &want) {
  const QString text = QString::fromUtf16(want.text);
  const RtfRun *r = runWith(p, text);
  ASSERT_TRUE(r) << text.toStdString() << " not in " << p.text().toStdString();
  EXPECT_EQ(r->format.bold, want.bold) << text.toStdString();
  EXPECT_EQ(r->format.italic, want.italic) << text.toStdString();
  // A non-empty C string turns on the family check. The empty default skips it.
  if (*want.family) {
    EXPECT_EQ(r->format.family, QLatin1String(want.family)) << text.toStdString();
  }
  if (want.pointSize > 0) {
    EXPECT_DOUBLE_EQ(r->format.pointSize, want.pointSize) << text.toStdString();
  }
}

} // namespace

// LibreOffice gives Chinese, Japanese and Korean their bold, font and size as the
// associated properties of double-byte runs, and Hebrew and Arabic theirs for
// right-to-left runs.
TEST(RtfReader, LibreOfficeScriptsKeepTheirFormatting) {
  // Each case names its paragraph, because the same word (中文 or עברית) appears in two paragraphs
  // with different formatting. Cases that give no family or size check only bold and italic.
  const RtfDocument d = readRtf(fixture("libreoffice-scripts.rtf"));
  ASSERT_EQ(d.paragraphs.size(), 5) << d.plainText().toStdString();
  const struct {
    int paragraph;
    RunLook look;
  } cases[] = {
      {0, {u"Latin", false, false, "DejaVu Serif", 12}},
      {0, {u"bold", true, false, "DejaVu Serif", 12}},
      {1, {u"中文", false, false, "DejaVu Sans", 12}},
      {1, {u"粗体", true, false, "DejaVu Sans", 12}},
      {1, {u"日本語", false, false}},
      {1, {u"太字", true, false}},
      {1, {u"한국어", false, false}},
      {1, {u"굵게", true, false}},
      {2, {u"עברית", false, false}},
      {2, {u"מודגש", true, true}},
      {2, {u"العربية", false, false}},
      {2, {u"عريض", true, true}},
      {3, {u"Sans", false, false, "Liberation Sans", 14}},
      {3, {u"中文", true, false, "Noto Serif CJK SC", 18}},
      {3, {u"עברית", false, true, "Noto Sans Hebrew", 16}},
  };
  for (const auto &c : cases)
    expectLook(d.paragraphs[c.paragraph], c.look);
  EXPECT_EQ(d.paragraphs[4].text(), QStringLiteral("Say it LOUD"));
}

// Associated properties as Word and other writers put them: the run's direction and
// character set (the last of \ltrch, \rtlch, \loch, \hich, \dbch) choose between
// them and the regular ones.
TEST(RtfReader, AssociatedPropertiesFollowTheRunsCharacterSet) {
  // Font table shared by the cases: f0 is Times New Roman with charset 0, f1 Arial with 177, f2
  // SimSun with 134 and f27 Mincho with 128. \deff0 makes f0 the default. Each body is appended
  // and closed with "}", so every case is a one-paragraph document. Sizes are given in
  // half-points: \afs28 means 14 points and \fs20 means 10.
  const QByteArray head = R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\froman\fcharset0 Times New Roman;})"
                          R"({\f1\fswiss\fcharset177 Arial;}{\f2\fnil\fcharset134 SimSun;})"
                          R"({\f27\froman\fcharset128 Mincho;}})";
  const struct {
    const char *body;
    RunLook look;
  } cases[] = {
      // A right-to-left run takes the associated font, whose charset also decodes it.
      {R"(\pard\rtlpar{\ltrch\fcs0 \lang1037 \rtlch\fcs1 \ab\ai\af1\afs28 \'f9\'ec\'e5\'ed})",
       {u"שלום", true, true, "Arial", 14}},
      {R"({\rtlch\fcs1 \ab\af1 \ltrch\fcs0 \f0 latin})", {u"latin", false, false, "Times New Roman", 12}},
      {R"({\rtlch\fcs1 \af0 \ltrch\fcs0 \b\f2\hich\af2\dbch\af2\loch\f2 \'d6\'d0})",
       {u"中", true, false, "SimSun"}},
      {R"({\loch\af0\hich\af0\dbch\f27\fs20 \'82\'b1})", {u"こ", false, false, "Mincho", 10}},
      {R"({\rtlch\ab \ltrch\dbch\ab\af2\afs32\dbch \u31895?})", {u"粗", true, false, "SimSun", 16}},
      {R"({\rtlch\ab {\ltrch x}y})", {u"x", false, false}},
      {R"({\rtlch\ab {\ltrch x}y})", {u"y", true, false}},
      {R"({\rtlch\ab\ai\plain z})", {u"z", false, false}},
      // A property the associated set leaves unset comes from the regular one.
      {R"({\rtlch\b\af1 q})", {u"q", true, false, "Arial"}},
      {R"({\rtlch\ab0\b w})", {u"w", false, false}},
      {R"({\hich\af1\ab\hich h})", {u"h", false, false, "Times New Roman"}},
  };
  // In the x and y cases, \rtlch\ab sets associated bold. The inner \ltrch makes x a left-to-right
  // run that uses the regular, non-bold properties. The end of that group restores the
  // right-to-left state, so y is bold. \plain also clears associated bold and italic, so z is
  // plain.
  for (const auto &c : cases) {
    const RtfDocument d = readRtf(head + c.body + "}");
    ASSERT_EQ(d.paragraphs.size(), 1) << c.body;
    expectLook(d.paragraphs[0], c.look);
  }
}

// \afs40 is 40 half-points, so b is 20 points. \acaps uppercases b, which is why the search uses
// "B". The associated underline, strike and colour take effect only after \rtlch, so a, which
// comes before it, has none of them.
TEST(RtfReader, AssociatedSizeCapsUnderlineStrikeAndColour) {
  const RtfDocument d =
      readRtf(R"({\rtf1{\colortbl;\red10\green20\blue30;}\ltrch a\rtlch\afs40\acaps\aul\astrike\acf1 b})");
  ASSERT_EQ(d.paragraphs.size(), 1);
  EXPECT_EQ(d.plainText(), QStringLiteral("aB"));
  const RtfRun *a = runWith(d, QStringLiteral("a"));
  const RtfRun *b = runWith(d, QStringLiteral("B"));
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(a->format.underline || a->format.strikeOut || a->format.foreground.isValid());
  EXPECT_DOUBLE_EQ(b->format.pointSize, 20.0);
  EXPECT_TRUE(b->format.underline);
  EXPECT_TRUE(b->format.strikeOut);
  EXPECT_EQ(b->format.foreground, QColor(10, 20, 30));
}

// Splitting plainText at newlines gives one entry per paragraph or table row. Each cell, nested or
// outer, ends with a tab, so a nested row of two cells reads "alpha\tbeta\t".
TEST(RtfReader, NestedTableCellsAndRowsStaySeparate) {
  const RtfDocument d = readRtf(fixture("libreoffice-nested-table.rtf"));
  const QStringList want{QStringLiteral("Before"),        QStringLiteral("Left"),
                         QStringLiteral("alpha\tbeta\t"), QStringLiteral("gamma\tdelta\t"),
                         QStringLiteral("Right\t\t"),     QStringLiteral("one\ttwo\t"),
                         QStringLiteral("After")};
  EXPECT_EQ(d.plainText().split(u'\n'), want);
}

// Each bullet is a byte in the Symbol font. The reader maps it through that font's own encoding to
// U+2022, not through the document's code page, and the bullet run keeps Symbol as its family. The
// third paragraph checks a Greek letter and a middle dot read the same way.
TEST(RtfReader, WordPadBulletsInTheSymbolFont) {
  const RtfDocument d = readRtf(fixture("wordpad-bullets.rtf"));
  ASSERT_EQ(d.paragraphs.size(), 3) << d.plainText().toStdString();
  EXPECT_EQ(d.paragraphs[0].text(), QStringLiteral("\u2022\tFirst item"));
  EXPECT_EQ(d.paragraphs[1].text(), QStringLiteral("\u2022\tSecond item"));
  EXPECT_EQ(d.paragraphs[2].text(), QStringLiteral("Alpha \u03B1 and a middle dot \u00B7 here"));
  const RtfRun *bullet = runWith(d, QStringLiteral("\u2022"));
  ASSERT_TRUE(bullet);
  EXPECT_EQ(bullet->format.family, QStringLiteral("Symbol"));
}
