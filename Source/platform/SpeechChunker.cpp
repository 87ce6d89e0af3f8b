/*
 * Walks the word list once, growing a chunk word by word. A chunk closes after a word when the
 * next word starts a new sentence, when a blank line or paragraph separator lies between them, or
 * when the next word would carry the chunk past MaxChunkLength. The last word always closes the
 * final chunk.
 */
#include "platform/SpeechChunker.h"

namespace orlavo {

namespace {

bool isClosing(QChar c) {
  return QStringView(u")]}\"'\u201D\u2019\u00BB").contains(c);
}
bool isOpening(QChar c) {
  return QStringView(u"([{\"'\u201C\u2018\u00AB\u00BF\u00A1").contains(c);
}

// Closing quotes and brackets after the terminator are skipped, so a word such as end." still ends
// a sentence.
bool endsSentence(QStringView word) {
  qsizetype i = word.size() - 1;
  while (i > 0 && isClosing(word[i]))
    --i;
  return QStringView(u".!?\u2026\u3002\uFF01\uFF1F").contains(word[i]);
}

// Anything that is not lowercase starts a sentence, digits and capitals included, so after e.g. a
// lowercase word keeps the sentence going.
bool startsSentence(QStringView word) {
  qsizetype i = 0;
  while (i + 1 < word.size() && isOpening(word[i]))
    ++i;
  return !word[i].isLower();
}

bool isParagraphBreak(QStringView gap) {
  int lines = 0;
  for (qsizetype i = 0; i < gap.size(); ++i) {
    const QChar c = gap[i];
    if (c == u'\u2029')
      return true;
    // A CR LF pair counts as one line break, and two breaks mean a blank line.
    if (c == u'\n' || (c == u'\r' && (i + 1 >= gap.size() || gap[i + 1] != u'\n')))
      ++lines;
  }
  return lines >= 2;
}

} // namespace

QList<SpeechChunk> SpeechChunker::split(QStringView text, const QList<TextWord> &words) {
  QList<SpeechChunk> chunks;
  SpeechChunk current;
  for (int i = 0; i < words.size(); ++i) {
    const TextWord &w = words[i];
    if (current.wordCount == 0) {
      current.firstWord = i;
      current.start = w.start;
    }
    ++current.wordCount;
    current.end = w.end();
    bool cut = i + 1 == words.size();
    if (!cut) {
      const TextWord &next = words[i + 1];
      const QStringView word = text.sliced(w.start, w.length);
      // Example: a chunk starting at 0, with a next word ending at 405, is cut before that word. A
      // single word longer than the limit still becomes a chunk of its own.
      cut = (endsSentence(word) && startsSentence(text.sliced(next.start, next.length))) ||
            isParagraphBreak(text.sliced(w.end(), next.start - w.end())) ||
            next.end() - current.start > MaxChunkLength;
    }
    if (cut) {
      chunks.append(current);
      current = SpeechChunk{};
    }
  }
  return chunks;
}

} // namespace orlavo
