/*
 * Checks textsearch::find, replace and replaceAll on a QTextDocument. A table of carets,
 * selections and SearchOptions gives the start of each expected match. replace and replaceAll are
 * then traced on short texts, including undoing a whole replace-all.
 */
#include "documents/TextSearch.h"

#include <QTextDocument>

#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// Builds a cursor with the caret at pos. When an anchor is given, the cursor is first put at the
// anchor and then moved to pos keeping it, so anchor 4 with pos 7 selects positions 4 to 7.
QTextCursor caretAt(QTextDocument &doc, int pos, int anchor = -1) {
  QTextCursor c(&doc);
  c.setPosition(anchor >= 0 ? anchor : pos);
  if (anchor >= 0)
    c.setPosition(pos, QTextCursor::KeepAnchor);
  return c;
}

} // namespace

// The newline becomes a block separator at position 27, so "scatter" starts at 28, its "cat" at 29
// and "CAT" at 36. Down searches start at the selection end and up searches at its start; "up ends
// before caret" from 15 skips the "Cat" at 13 because it ends at 16, past the caret, and finds 4.
TEST(TextSearch, FindTable) {
  const QString text = QStringLiteral("The cat sat. Cat concat cat\nscatter CAT");
  //                                   0123456789012345678901234567 8901234567890
  struct Case {
    const char *what;
    int from;
    int anchor;
    SearchOptions options;
    int expectStart; // -1: not found
  } cases[] = {
      {"down from start", 0, -1, {QStringLiteral("cat"), true, false, false}, 4},
      {"down after selection", 7, 4, {QStringLiteral("cat"), true, false, false}, 13},
      {"match case", 5, -1, {QStringLiteral("Cat"), true, true, false}, 13},
      {"whole word skips concat", 14, -1, {QStringLiteral("cat"), true, false, true}, 24},
      {"whole word across lines", 25, -1, {QStringLiteral("cat"), true, false, true}, 36},
      {"part of word without whole word", 25, -1, {QStringLiteral("cat"), true, false, false}, 29},
      {"no wrap-around at end", 39, -1, {QStringLiteral("the"), true, false, false}, -1},
      {"up from end", 39, -1, {QStringLiteral("cat"), false, false, false}, 36},
      {"up from end, match case", 39, -1, {QStringLiteral("cat"), false, true, false}, 29},
      {"up from selection start", 27, 24, {QStringLiteral("cat"), false, false, false}, 20},
      {"up never wraps", 3, -1, {QStringLiteral("cat"), false, false, false}, -1},
      {"up ends before caret", 15, -1, {QStringLiteral("cat"), false, false, false}, 4},
      {"up match case", 39, -1, {QStringLiteral("CAT"), false, true, false}, 36},
      {"empty text", 0, -1, {QString(), true, false, false}, -1},
  };
  QTextDocument doc;
  doc.setPlainText(text);
  for (const Case &c : cases) {
    const QTextCursor found = textsearch::find(doc, caretAt(doc, c.from, c.anchor), c.options);
    if (c.expectStart < 0) {
      EXPECT_TRUE(found.isNull()) << c.what << " found at " << found.selectionStart();
    } else {
      ASSERT_FALSE(found.isNull()) << c.what;
      EXPECT_EQ(found.selectionStart(), c.expectStart) << c.what;
      // The length is checked too, so a cursor at the right start that selects too much or too
      // little fails.
      EXPECT_EQ(found.selectedText().size(), c.options.text.size()) << c.what;
    }
  }
}

TEST(TextSearch, ReplaceReplacesMatchingSelectionThenFindsNext) {
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("one two ONE one"));
  SearchOptions o{QStringLiteral("one"), true, false, false};
  QTextCursor c = caretAt(doc, 3, 0); // "one" selected
  bool replaced = false;
  // Replacing "one" with "1" moves the rest of the text left by two, so "ONE" moves from 8 to 6
  // and is the next match because matchCase is off.
  QTextCursor next = textsearch::replace(c, o, QStringLiteral("1"), &replaced);
  EXPECT_TRUE(replaced);
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("1 two ONE one"));
  ASSERT_FALSE(next.isNull());
  EXPECT_EQ(next.selectedText(), QStringLiteral("ONE"));

  // A selection that does not match is left alone; the search goes on.
  QTextCursor other = caretAt(doc, 5, 2); // "two"
  next = textsearch::replace(other, o, QStringLiteral("1"), &replaced);
  EXPECT_FALSE(replaced);
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("1 two ONE one"));
  // The search goes on from the end of the unmatched "two" at 5 and finds "ONE" at 6.
  EXPECT_EQ(next.selectionStart(), 6);

  // With match case, "ONE" is no match for "one".
  o.matchCase = true;
  QTextCursor upper = caretAt(doc, 9, 6);
  textsearch::replace(upper, o, QStringLiteral("1"), &replaced);
  EXPECT_FALSE(replaced);
}

TEST(TextSearch, ReplaceAllIsOneUndoStepAndGoesOnwardOnly) {
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("aa xa aa xaa"));
  SearchOptions o{QStringLiteral("a"), true, false, false};
  QTextCursor c = caretAt(doc, 6);
  // From position 6 the matches are the "a"s at 6, 7, 10 and 11, and the text before the caret
  // stays. Each inserted "ba" holds an "a" too, so a count of 4 shows that inserted text is not
  // searched again.
  EXPECT_EQ(textsearch::replaceAll(c, o, QStringLiteral("ba")), 4); // replacement holds the text: no loop
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("aa xa baba xbaba"));
  // One undo restores the whole text, so all four replacements form a single undo step.
  doc.undo();
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("aa xa aa xaa"));

  o.down = false;
  o.wholeWord = true;
  o.text = QStringLiteral("aa");
  // Searching up from 8 with whole word, "aa" matches at 6 and 0; the "aa" inside "xaa" lies after
  // the caret.
  QTextCursor up = caretAt(doc, 8);
  EXPECT_EQ(textsearch::replaceAll(up, o, QStringLiteral("B")), 2);
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("B xa B xaa"));
}
