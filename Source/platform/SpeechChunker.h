#pragma once

#include "platform/WordTokenizer.h"

#include <QList>
#include <QStringView>

namespace orlavo {

// A run of whole words handed to the engine in one call.
struct SpeechChunk {
  int firstWord = 0; // index into the word list
  int wordCount = 0;
  int start = 0; // UTF-16 range in the text, from the first word's start to the last word's end
  int end = 0;
  friend bool operator==(const SpeechChunk &, const SpeechChunk &) = default;
};

// Cuts a text into sentences (or paragraphs, or pieces of at most MaxChunkLength units
// ending at a word) so that synthesis runs a sentence at a time: the first sound comes
// quickly, a long document never has to be translated at once, and rate and volume
// changes take effect at the next sentence.
class SpeechChunker {
public:
  static constexpr int MaxChunkLength = 400;

  static QList<SpeechChunk> split(QStringView text, const QList<TextWord> &words);
};

} // namespace orlavo
