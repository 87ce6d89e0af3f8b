#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace orlavo {

// Which words the check passes over without asking the dictionary.
struct SpellFilter {
  bool ignoreUppercase = true;  // "NASA", "HTML"
  bool ignoreWithDigits = true; // "mp3", "B2B"
  bool ignoreAddresses = true;  // web and mail addresses
};

// A word of the checked text: its first character and its length.
struct WordSpan {
  int start = 0;
  int length = 0;
  friend bool operator==(const WordSpan &, const WordSpan &) = default;
};

// Walks the words of a text that the dictionary must judge: runs of letters and
// digits with apostrophes inside them, without bare numbers and without the words the
// filter passes over.
class WordIterator {
public:
  WordIterator(const QString &text, SpellFilter filter);
  // The next word; false at the end of the text.
  bool next(WordSpan &word);

private:
  bool skipAddress();
  const QString &m_text;
  SpellFilter m_filter;
  int m_pos = 0;
};

// The words of text the judge rejects, in text order. cancelled (may be empty) is
// asked between words, so a long text can be abandoned.
std::vector<WordSpan> findMisspelt(const QString &text, SpellFilter filter,
                                   const std::function<bool(QStringView)> &isCorrect,
                                   const std::function<bool()> &cancelled = {});

// The sentence around a word, for showing it in its context: at most about 120
// characters on either side, cut at sentence ends and line breaks.
struct WordContext {
  QString text;
  int wordStart = 0; // within text
  int wordLength = 0;
};
WordContext sentenceAround(const QString &text, WordSpan word);

} // namespace orlavo
