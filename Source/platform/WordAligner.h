#pragma once

#include "platform/WordTokenizer.h"

#include <QList>
#include <QStringView>

namespace orlavo {

// Maps a speech engine's word events onto our own words. The engine knows the exact
// sample where each word it speaks starts, but its text positions are unreliable:
// some words get no event (joined pairs like "in the"), some get several ("$5.50"),
// some events point at the space before a word or carry a wrong length. We keep the
// engine's samples and our words: each event marks the word it points into, words
// are taken strictly in order (an event pointing back is dropped), and words without
// an event of their own get a time between their neighbours, spread by position.
// Its samples are not always usable either: at high rates two words' events can share
// a sample, or come a little before the previous word's. Every word must be seen lit,
// so each gets at least half a code point's time before the next: an event too close
// to the word before is held back, and its word gets a share of the time up to the
// next usable event (or the end of the text) by position, like a word without event.
// Positions are code points of the text handed to the engine.
class WordAligner {
public:
  struct Span {
    int start = 0; // code points from the start of the engine's text
    int end = 0;
  };
  struct Timed {
    int word = 0; // index into the spans
    qint64 sample = 0;
    bool ownEvent = false; // false: interpolated between neighbours
    friend bool operator==(const Timed &, const Timed &) = default;
  };

  // samplesPerCodePoint: speaking speed assumed for words after the last event when
  // no event of the chunk tells it better.
  explicit WordAligner(QList<Span> words, double samplesPerCodePoint = 1500.0);

  // An engine word event: 0-based code point position and length, sample where it
  // starts. Returns the words whose time is now known, in order, each strictly later
  // than the one before.
  QList<Timed> addEvent(int position, int length, qint64 sample);
  // End of the engine's text at endSample: times every word still without one, all
  // before endSample (where the next text starts) when the text has room for them.
  QList<Timed> finish(qint64 endSample);

  int wordCount() const { return int(m_words.size()); }

  // Code point spans of words[first, first + count) within text, relative to the code
  // point at UTF-16 index textStart (the first character handed to the engine).
  static QList<Span> codePointSpans(QStringView text, int textStart, const QList<TextWord> &words, int first,
                                    int count);

private:
  int targetWord(int position, int length) const;
  // Times words m_next..last on the line from the last timed word to (toPos, toSample);
  // each at least gap after the one before and, with those after it, at most latest.
  void spreadUpTo(int last, int toPos, qint64 toSample, qint64 gap, qint64 latest, bool ownLast,
                  QList<Timed> &out);
  qint64 minimumShare() const;

  QList<Span> m_words;
  double m_samplesPerCodePoint;
  int m_next = 0;      // first word without a time
  int m_held = -1;     // last word whose event came too early to use
  int m_anchorPos = 0; // code point and sample of the last timed word
  qint64 m_anchorSample = 0;
};

} // namespace orlavo
