/*
 * Checks the editor's helper rules that work on QString, QTextDocument and QTextCursor alone,
 * without any window, each on small fixed inputs with known answers. The doctypes tests cover how
 * a file name is planned for opening (its extension, whether it goes through the converter, which
 * text file is loaded), whether it may be saved back, and how a dialog's reported filter text maps
 * to a 1-based filter number. The last test checks that the first open filter lists every type
 * that opens, and that translated titles replace only the titles, never the patterns.
 */
#include "documents/DocumentTypes.h"
#include "documents/EditorLogic.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::editorlogic;

TEST(EditorLogic, CaretPlaceAndStatusText) {
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("first\nsecond line\nthird"));
  QTextCursor c(&doc);
  EXPECT_EQ(cursorPositionText(caretPlace(c)), QStringLiteral("    0 : 0"));
  c.setPosition(13);
  EXPECT_EQ(cursorPositionText(caretPlace(c)), QStringLiteral("    7 : 1"));
}

TEST(EditorLogic, GoToLine) {
  QTextDocument doc;
  QStringList lines;
  for (int i = 0; i < 8; ++i)
    lines << QStringLiteral("line %1 text").arg(i);
  lines[3] = QStringLiteral("ab");
  doc.setPlainText(lines.join(u'\n'));
  const CaretPlace at{1, 6};
  struct Case {
    int n;
    int line;
    int column;
  } cases[] = {{5, 5, 6}, {0, 0, 6}, {1, 1, 6}, {3, 3, 2}, {7, 7, 6}, {99, 7, 6}, {-4, 0, 6}};
  for (const Case &c : cases) {
    QTextCursor cur(&doc);
    cur.setPosition(goToLinePosition(doc, at, c.n));
    EXPECT_EQ(caretPlace(cur).line, c.line) << c.n;
    EXPECT_EQ(caretPlace(cur).column, c.column) << c.n;
  }
  // Spaces around the number are trimmed and a minus sign is kept; trailing letters, empty text
  // and 99999999999, which exceeds an int, give no value.
  EXPECT_EQ(parseLineNumber(QStringLiteral(" 12 ")), 12);
  EXPECT_EQ(parseLineNumber(QStringLiteral("-3")), -3);
  EXPECT_FALSE(parseLineNumber(QStringLiteral("12a")).has_value());
  EXPECT_FALSE(parseLineNumber(QString()).has_value());
  EXPECT_FALSE(parseLineNumber(QStringLiteral("99999999999")).has_value());
}

TEST(EditorLogic, DateTimeText) {
  const QDateTime when(QDate(2024, 3, 9), QTime(14, 5, 7));
  const QLocale locale(QLocale::English, QLocale::UnitedStates);
  // Short date, one space, then long time; for the US locale this starts "3/9/24 2:05:07".
  EXPECT_EQ(dateTimeText(when, locale), locale.toString(when.date(), QLocale::ShortFormat) + u' ' +
                                            locale.toString(when.time(), QLocale::LongFormat));
  EXPECT_TRUE(dateTimeText(when, locale).startsWith(QStringLiteral("3/9/24 2:05:07")));
}

TEST(EditorLogic, WebAddresses) {
  struct Case {
    const char *text;
    QStringList addresses;
  } cases[] = {
      {"see http://example.com/a?b=1 now", {QStringLiteral("http://example.com/a?b=1")}},
      {"Go to www.example.org.", {QStringLiteral("www.example.org")}},
      {"(https://x.org/wiki/A_(b)) and ftp://f.net,",
       {QStringLiteral("https://x.org/wiki/A_(b)"), QStringLiteral("ftp://f.net")}},
      {"mail mailto:me@host.com!", {QStringLiteral("mailto:me@host.com")}},
      {"HTTPS://UPPER.COM", {QStringLiteral("HTTPS://UPPER.COM")}},
      {"nowww.example.com and user@www.host.com", {}},
      {"bare http:// and www.", {}},
      {"file:///tmp/x.txt", {QStringLiteral("file:///tmp/x.txt")}},
  };
  for (const Case &c : cases) {
    const QString text = QString::fromUtf8(c.text);
    QStringList got;
    for (const WebAddress &a : findWebAddresses(text)) {
      got << a.address;
      // Each match's start and length must cut exactly its address out of the text.
      EXPECT_EQ(text.mid(a.start, a.length), a.address);
    }
    EXPECT_EQ(got, c.addresses) << c.text;
  }
}

TEST(EditorLogic, FormatStateOfPartlyBoldSelectionIsNotBold) {
  QTextDocument doc;
  QTextCursor c(&doc);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  c.insertText(QStringLiteral("bold"), bold);
  c.insertText(QStringLiteral(" plain"), QTextCharFormat());
  const QFont def(QStringLiteral("Verdana"), 10);
  QTextCursor sel(&doc);
  sel.setPosition(0);
  sel.setPosition(4, QTextCursor::KeepAnchor);
  // 0..4 is all bold; widened to 7 the selection takes in plain text, so bold is false.
  EXPECT_TRUE(formatState(sel, def).bold);
  sel.setPosition(7, QTextCursor::KeepAnchor);
  EXPECT_FALSE(formatState(sel, def).bold);
  QTextCursor caret(&doc);
  caret.setPosition(2);
  // A caret at 2 takes the bold of the text around it; family and size, never set, come from the
  // default font.
  EXPECT_TRUE(formatState(caret, def).bold);
  EXPECT_EQ(formatState(caret, def).fontFamily, QStringLiteral("Verdana"));
  EXPECT_DOUBLE_EQ(formatState(caret, def).pointSize, 10.0);
  EXPECT_EQ(parseFontSize(QStringLiteral("14")), 14);
  EXPECT_FALSE(parseFontSize(QStringLiteral("1x")).has_value());
  // Zero is refused as well as text that is not a number.
  EXPECT_FALSE(parseFontSize(QStringLiteral("0")).has_value());
}

TEST(EditorLogic, LongestUnbrokenRun) {
  EXPECT_EQ(longestUnbrokenRun(u""), 0);
  // Space, tab and newline break runs: "cde" is the longest, 3; a 20000-character run counts in
  // full.
  EXPECT_EQ(longestUnbrokenRun(u"ab cde\tf\ng"), 3);
  EXPECT_EQ(longestUnbrokenRun(QString(20000, u'a') + QStringLiteral(" b")), 20000);
}

TEST(DocumentTypes, OpenAndSaveRules) {
  using namespace doctypes;
  struct Case {
    const char *name;
    bool asHtmlSource;
    const char *ext;
    bool converted;
    bool saveAllowed;
    int saveFilter;
  } cases[] = {
      {"/d/a.txt", false, "TXT", false, true, kSaveFilterText},
      {"/d/a.Rtf", false, "RTF", false, true, kSaveFilterRtf},
      {"/d/a.html", true, "HTML", false, true, kSaveFilterHtmlSource},
      {"/d/a.htm", false, "HTM", true, false, kSaveFilterAll},
      {"/d/a.doc", false, "DOC", true, false, kSaveFilterAll},
      {"/d/a.pdf", true, "PDF", true, false, kSaveFilterAll},
      // Zip containers go through the converter too: loaded as text they show zip bytes.
      {"/d/a.docx", false, "DOCX", true, false, kSaveFilterAll},
      {"/d/a.ODT", true, "ODT", true, false, kSaveFilterAll},
      {"/d/a.epub", false, "EPUB", true, false, kSaveFilterAll},
      // Loaded directly as text: saved as text under its own name.
      {"/d/a.log", false, "LOG", false, true, kSaveFilterAll},
      {"/d/a.md", false, "MD", false, true, kSaveFilterAll},
      {"/d/noext", false, "", false, true, kSaveFilterAll},
      {"/d.x/noext", false, "", false, true, kSaveFilterAll},
      {"/d/a.tär", false, "TäR", false, true, kSaveFilterAll},
  };
  // For converted files the text file is the base name with .txt in the given temp folder,
  // otherwise the name itself; the extension comes only from the file name, so "/d.x/noext" has
  // none, and only ASCII letters are raised, so "tär" gives "TäR".
  for (const Case &c : cases) {
    const QString name = QString::fromUtf8(c.name);
    const OpenPlan plan = planOpen(name, c.asHtmlSource, QStringLiteral("/tmp/T/"));
    EXPECT_EQ(plan.upperExt, QString::fromUtf8(c.ext)) << c.name;
    EXPECT_EQ(plan.converted, c.converted) << c.name;
    EXPECT_EQ(plan.convertedTextFile, c.converted ? QStringLiteral("/tmp/T/a.txt") : name) << c.name;
    EXPECT_EQ(saveAllowed(plan.upperExt, c.asHtmlSource, plan.converted, false), c.saveAllowed) << c.name;
    EXPECT_EQ(saveFilterIndex(plan.upperExt, c.asHtmlSource), c.saveFilter) << c.name;
  }
  // A converted document is never saved back, whatever its extension.
  EXPECT_FALSE(saveAllowed(QStringLiteral("TXT"), false, true, false)); // converted: never
  // A document read as RTF is not written as plain text over a name of another type.
  EXPECT_FALSE(saveAllowed(QStringLiteral("MD"), false, false, true));
  EXPECT_FALSE(saveAllowed(QString(), false, false, true));
  EXPECT_TRUE(saveAllowed(QStringLiteral("RTF"), false, false, true));
  EXPECT_TRUE(saveAllowed(QStringLiteral("TXT"), false, false, true));
  // Names the converter takes are never written as text, whatever came before.
  for (const char *ext : {"DOC", "PDF", "HTM", "HTML", "DOCX", "ODT", "EPUB"})
    EXPECT_FALSE(saveAllowed(QString::fromLatin1(ext), false, false, false)) << ext;
  // Filter numbers start at 1, so the HTML source entries are at index constant - 1.
  EXPECT_EQ(openFilters().size(), 8);
  EXPECT_EQ(saveFilters().size(), 5);
  EXPECT_TRUE(openFilters().at(kOpenFilterHtmlSource - 1).startsWith(QStringLiteral("HTML source")));
  EXPECT_TRUE(saveFilters().at(kSaveFilterHtmlSource - 1).startsWith(QStringLiteral("HTML source")));
}

// A dialog that hides the patterns reports the filter's title; one that shows them
// reports the whole filter. Both name the same entry.
TEST(DocumentTypes, FilterNumberFromWhatTheDialogReports) {
  using namespace doctypes;
  const QStringList open = openFilters();
  const QStringList save = saveFilters();
  // Every complete filter text maps to its own 1-based number.
  for (int i = 0; i < open.size(); ++i)
    EXPECT_EQ(filterNumber(open, open.at(i)), i + 1) << qPrintable(open.at(i));
  EXPECT_EQ(filterNumber(open, QStringLiteral("HTML source (*.htm, *.html)")), kOpenFilterHtmlSource);
  EXPECT_EQ(filterNumber(open, QStringLiteral("HTML files (*.htm, *.html)")), 6);
  EXPECT_EQ(filterNumber(open, QStringLiteral("All supported documents (*.txt, *.rtf, *.doc, *.docx, *.odt, "
                                              "*.epub, *.html, *.pdf)")),
            1);
  EXPECT_EQ(filterNumber(save, QStringLiteral("Rich formatted text (*.rtf)")), kSaveFilterRtf);
  EXPECT_EQ(filterNumber(save, QStringLiteral("All files (*.*)")), kSaveFilterAll);
  // A filter from the other list, or empty text, gives 0.
  EXPECT_EQ(filterNumber(save, QStringLiteral("HTML files (*.htm, *.html)")), 0);
  EXPECT_EQ(filterNumber(save, QString()), 0);
}

// The open dialog's first entry shows every type the editor opens by its own rule (text,
// RTF, HTML source) or through the converter, in either letter case; the language gives
// the titles, the patterns stay.
TEST(DocumentTypes, TheAllSupportedFilterTakesEveryTypeThatOpens) {
  using namespace doctypes;
  const QString all = openFilters().first();
  // The patterns are the text between the last '(' and the closing ')'.
  const QString patterns = all.mid(all.lastIndexOf(u'(') + 1).chopped(1);
  const auto listed = [&](const QString &name) {
    // Each space-separated pattern is used as a wildcard, ignoring letter case.
    for (const QString &p : patterns.split(u' ', Qt::SkipEmptyParts))
      if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                             QRegularExpression::CaseInsensitiveOption)
              .match(name)
              .hasMatch())
        return true;
    return false;
  };
  QStringList opened = {QStringLiteral("TXT"), QStringLiteral("RTF"), QStringLiteral("HTM"),
                        QStringLiteral("HTML")};
  for (const char *ext : {"DOC", "DOCX", "ODT", "EPUB", "PDF", "XLS", "PPTX", "PNG", "ZIP", "LOG"})
    if (needsConversion(QString::fromLatin1(ext), false))
      opened << QString::fromLatin1(ext);
  // Four types open directly, and at least five more must be accepted by needsConversion.
  EXPECT_GE(opened.size(), 9);
  for (const QString &ext : opened) {
    EXPECT_TRUE(listed(QStringLiteral("letter.") + ext.toLower()))
        << ext.toStdString() << " in " << all.toStdString();
    EXPECT_TRUE(listed(QStringLiteral("LETTER.") + ext)) << ext.toStdString();
    // The title names it too.
    EXPECT_TRUE(all.left(all.lastIndexOf(u'(')).contains(QStringLiteral("*.") + ext.toLower()) ||
                ext == u"HTM")
        << ext.toStdString();
  }
  EXPECT_FALSE(listed(QStringLiteral("picture.png")));

  // Titles are separated by '|'; only two are given here, so later entries keep their default
  // text, and every pattern part stays unchanged.
  const QStringList translated = openFilters(QStringLiteral("Alle Dokumente|Textdokumente"));
  ASSERT_EQ(translated.size(), openFilters().size());
  EXPECT_TRUE(translated[0].startsWith(QStringLiteral("Alle Dokumente (")));
  EXPECT_TRUE(translated[1].startsWith(QStringLiteral("Textdokumente (*.txt)")));
  for (qsizetype i = 0; i < translated.size(); ++i) {
    EXPECT_EQ(translated[i].mid(translated[i].lastIndexOf(u'(')),
              openFilters()[i].mid(openFilters()[i].lastIndexOf(u'(')));
    if (i >= 2) {
      EXPECT_EQ(translated[i], openFilters()[i]);
    }
  }
  // The fifth title replaces that of the last save entry, which keeps its pattern "(*)".
  EXPECT_EQ(saveFilters(QStringLiteral("Alles|Text|RTF|HTML|Jede Datei")).last(),
            QStringLiteral("Jede Datei (*)"));
}
