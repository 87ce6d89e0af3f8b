/*
 * Walks the text one code point at a time, joining surrogate pairs, and ends a word at each
 * separator, at the text's end, or where the next code point would pass MaxWordLength units;
 * starts are UTF-16 indices plus offset.
 */
#include "platform/WordTokenizer.h"

#include <QChar>

namespace orlavo {

bool WordTokenizer::isSeparator(char32_t c) {
  return QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control;
}

QList<TextWord> WordTokenizer::words(QStringView text, int offset) {
  QList<TextWord> result;
  const qsizetype n = text.size();
  qsizetype i = 0;
  int wordStart = -1;
  auto close = [&](qsizetype end) {
    if (wordStart >= 0)
      result.append({wordStart + offset, int(end - wordStart)});
    wordStart = -1;
  };
  while (i < n) {
    char32_t c = text[i].unicode();
    qsizetype units = 1;
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      units = 2;
    }
    if (isSeparator(c)) {
      close(i);
    } else {
      // A 199-unit run followed by a pair gives 199 + 2 > 200, so the word ends at 199 and the
      // pair starts the next one.
      if (wordStart >= 0 && i + units - wordStart > MaxWordLength)
        close(i);
      if (wordStart < 0)
        wordStart = int(i);
    }
    i += units;
  }
  close(n);
  return result;
}

} // namespace orlavo
