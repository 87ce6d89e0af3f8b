/*
 * Tests word splitting, sentence context, the answer bookkeeping of a spelling session and the
 * completion message. WordIterator walks the text and yields only the spans that the filter keeps.
 * sentenceAround cuts out the sentence or line holding a word and gives the word's place within
 * it. SpellSession steps through the misspelt spans in text order, and the answers change, ignore,
 * accept and their "all" forms decide both the next word and the corrected text.
 */
#include "spell/SpellSession.h"
#include "spell/SpellWords.h"

#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// Collects the text of each span the iterator yields, in order.
QStringList wordsOf(const QString &text, SpellFilter filter) {
  QStringList out;
  WordIterator it(text, filter);
  WordSpan w;
  while (it.next(w))
    out.append(text.mid(w.start, w.length));
  return out;
}

} // namespace

TEST(WordIterator, FindsTheWordsTheFilterLeaves) {
  // Default flags skip upper-case words, words with digits and web or mail addresses; all three
  // false keeps them.
  const SpellFilter all{};
  const SpellFilter none{false, false, false};
  struct Case {
    const char *text;
    SpellFilter filter;
    QStringList expected;
  };
  // With the filters off, an address falls apart at its punctuation, as the "jo", "exmple", "com"
  // case shows.
  const Case cases[] = {
      {"Hello, world!", all, {"Hello", "world"}},
      {"don't 'quoted' rock'n'roll", all, {"don't", "quoted", "rock'n'roll"}},
      {"NASA and HTML are loud", all, {"and", "are", "loud"}},
      {"NASA and HTML", none, {"NASA", "and", "HTML"}},
      {"mp3 files and 42", all, {"files", "and"}},
      {"mp3 files and 42", none, {"mp3", "files", "and"}}, // a bare number is never a word
      {"see https://exmple.org/pth?q=wrd now", all, {"see", "now"}},
      {"mail jo@exmple.com or www.fo.org", all, {"mail", "or"}},
      {"mail jo@exmple.com", none, {"mail", "jo", "exmple", "com"}},
      {"well-known A", all, {"well", "known", "A"}}, // a single capital is a word
      {"Größe über naïve", all, {"Größe", "über", "naïve"}},
      {"", all, {}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(wordsOf(QString::fromUtf8(c.text), c.filter), c.expected) << c.text;
}

TEST(SentenceAround, CutsAtTheSentenceAroundTheWord) {
  const QString text = QStringLiteral("First one. The wrng word is here! Next line\nother");
  const int at = static_cast<int>(text.indexOf(QStringLiteral("wrng")));
  // The result holds the sentence up to its "!" and the word's offset within it.
  const WordContext c = sentenceAround(text, {at, 4});
  EXPECT_EQ(c.text, QStringLiteral("The wrng word is here!"));
  EXPECT_EQ(c.text.mid(c.wordStart, c.wordLength), QStringLiteral("wrng"));
  const int line = static_cast<int>(text.indexOf(QStringLiteral("Next")));
  // A newline also ends the span, so "Next line" stops before "other".
  EXPECT_EQ(sentenceAround(text, {line, 4}).text, QStringLiteral("Next line"));
}

TEST(SpellSession, RecordsTheAnswersAsWordEdits) {
  const QString text = QStringLiteral("teh cat and teh dog and thier hat and thier cap and zorp");
  std::vector<WordSpan> misspelt;
  for (const QString &w : {QStringLiteral("teh"), QStringLiteral("thier"), QStringLiteral("zorp")})
    for (qsizetype i = text.indexOf(w); i >= 0; i = text.indexOf(w, i + 1))
      misspelt.push_back({static_cast<int>(i), static_cast<int>(w.size())});
  // The loops gather spans grouped by word, so sorting by start puts them in the text order the
  // session walks.
  std::sort(misspelt.begin(), misspelt.end(), [](WordSpan a, WordSpan b) { return a.start < b.start; });
  SpellSession s(text, misspelt);
  ASSERT_EQ(s.currentWord(), QStringLiteral("teh"));
  s.changeAll(QStringLiteral("the")); // the second "teh" is changed without asking
  ASSERT_EQ(s.currentWord(), QStringLiteral("thier"));
  s.change(QStringLiteral("their"));
  ASSERT_EQ(s.currentWord(), QStringLiteral("thier")); // a single change asks again
  s.ignore();
  ASSERT_EQ(s.currentWord(), QStringLiteral("zorp"));
  s.change(QStringLiteral("zorp")); // the same word is no change
  EXPECT_TRUE(s.atEnd());
  // Three changes: two from changeAll on "teh" and one "thier"; the unchanged "zorp" and the
  // ignored "thier" count none.
  EXPECT_EQ(s.changeCount(), 3);
  EXPECT_EQ(s.correctedText(), QStringLiteral("the cat and the dog and their hat and thier cap and zorp"));

  SpellSession ignoring(text, misspelt);
  // ignoreAll skips both "teh" spans at once.
  ignoring.ignoreAll();
  EXPECT_EQ(ignoring.currentWord(), QStringLiteral("thier"));
  // accept moves on without changing the word, just as ignore does.
  ignoring.accept();
  EXPECT_EQ(ignoring.currentWord(), QStringLiteral("zorp"));
  ignoring.ignore();
  EXPECT_TRUE(ignoring.atEnd());
  ignoring.change(QStringLiteral("x")); // at the end nothing happens
  EXPECT_EQ(ignoring.changeCount(), 0);
}

TEST(SpellCompletionText, StatesTheCountOnlyWhenAsked) {
  const QString done = QStringLiteral("The spelling check is complete.");
  const QString made = QStringLiteral("Changes made: %d");
  const QString none = QStringLiteral("No changes made.");
  // Without the count, the message still ends in two blank-line breaks.
  EXPECT_EQ(spellCompletionText(done, made, none, false, 3), done + QStringLiteral("\r\n\r\n"));
  EXPECT_EQ(spellCompletionText(done, made, none, true, 0),
            done + QStringLiteral("\r\n\r\nNo changes made."));
  // A "%d" in the text is replaced by the count.
  EXPECT_EQ(spellCompletionText(done, made, none, true, 3), done + QStringLiteral("\r\n\r\nChanges made: 3"));
  // Without "%d", a space and the count are added to the end.
  EXPECT_EQ(spellCompletionText(done, QStringLiteral("Changes made:"), none, true, 12),
            done + QStringLiteral("\r\n\r\nChanges made: 12"));
}
