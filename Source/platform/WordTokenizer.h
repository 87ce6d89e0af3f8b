#pragma once

#include <QList>
#include <QStringView>

namespace orlavo {

// A word of a text, in UTF-16 units as QString counts.
struct TextWord {
  int start = 0;
  int length = 0;
  int end() const { return start + length; }
  friend bool operator==(const TextWord &, const TextWord &) = default;
};

// Splits a text into the words the speech pipeline reports. A word is a maximal run
// of characters that are neither white space nor control characters, so "don't",
// "3.5", "$5.50", "e-mail", "U.S.A." and "word😀" are one word each, and punctuation
// standing alone ("—") is a word of its own. Runs longer than MaxWordLength units are
// cut into pieces of at most that length (never inside a surrogate pair), so a text
// without spaces still has words the reader can follow.
class WordTokenizer {
public:
  static constexpr int MaxWordLength = 200;

  // Words of text; every start is shifted by offset.
  static QList<TextWord> words(QStringView text, int offset = 0);

  static bool isSeparator(char32_t c);
};

} // namespace orlavo
