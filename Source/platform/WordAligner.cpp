#include "platform/WordAligner.h"

#include <QChar>

#include <algorithm>

namespace orlavo {

WordAligner::WordAligner(QList<Span> words, double samplesPerCodePoint)
    : m_words(std::move(words)), m_samplesPerCodePoint(samplesPerCodePoint) {}

int WordAligner::targetWord(int position, int length) const {
  // First word that ends after the position: the word the position is in, or the
  // next word when it is in the space between two words.
  const auto it = std::upper_bound(m_words.cbegin(), m_words.cend(), position,
                                   [](int p, const Span &s) { return p < s.end; });
  const int i = int(it - m_words.cbegin());
  if (i < m_words.size() && position < m_words[i].start && i > 0 && length > 0) {
    // An event with a length that starts in the space after a word continues that
    // word (the engine reads one symbol as several words); the engine's
    // announcements of the next word point at the space before it with length 0.
    return i - 1;
  }
  return i;
}

qint64 WordAligner::minimumShare() const {
  // Half a code point's time: about 11 ms at the fastest rate, less than a word ever
  // really takes, and still long enough to be drawn.
  return std::max<qint64>(1, qint64(m_samplesPerCodePoint / 2));
}

void WordAligner::spreadUpTo(int last, int toPos, qint64 toSample, qint64 gap, qint64 latest, bool ownLast,
                             QList<Timed> &out) {
  const int fromPos = m_anchorPos;
  const qint64 fromSample = m_anchorSample;
  const bool anchored = m_next > 0; // the first word of the text may start at its first sample
  qint64 previous = m_anchorSample;
  for (int w = m_next; w <= last; ++w) {
    qint64 t = toSample;
    if (toPos > fromPos)
      t = fromSample + (toSample - fromSample) * (m_words[w].start - fromPos) / (toPos - fromPos);
    if (w == last && ownLast)
      t = toSample;
    const qint64 lowest = (w == m_next && !anchored) ? 0 : previous + gap;
    const qint64 highest = latest - (last - w) * gap;
    t = std::clamp(t, lowest, std::max(lowest, highest));
    out.append({w, t, w == last && ownLast});
    previous = t;
  }
  m_next = last + 1;
  m_anchorPos = m_words[last].start;
  m_anchorSample = previous;
}

QList<WordAligner::Timed> WordAligner::addEvent(int position, int length, qint64 sample) {
  QList<Timed> out;
  const int w = targetWord(position, length);
  if (w >= m_words.size() || w < m_next || w < m_held)
    return out;
  // The word and those before it without a time each need their share after the last
  // timed word; an event too close to it is no better than none.
  const qint64 gap = minimumShare();
  const qint64 earliest = (m_next > 0 ? m_anchorSample + gap : 0) + (w - m_next) * gap;
  if (sample < earliest) {
    m_held = w;
    return out;
  }
  spreadUpTo(w, m_words[w].start, sample, gap, sample, true, out);
  return out;
}

QList<WordAligner::Timed> WordAligner::finish(qint64 endSample) {
  QList<Timed> out;
  const int count = int(m_words.size()) - m_next;
  if (count <= 0)
    return out;
  // Words after the last event: continue at the speed the events showed so far, or, if
  // that runs past the end, share what is left by position up to the end.
  double perPos = m_samplesPerCodePoint;
  if (m_anchorPos > 0 && m_anchorSample > 0)
    perPos = double(m_anchorSample) / m_anchorPos;
  const int endPos = m_words.back().end;
  const qint64 atSpeed = m_anchorSample + qint64((endPos - m_anchorPos) * perPos);
  const qint64 target = std::max(m_anchorSample, std::min(atSpeed, endSample));
  // The next text starts at endSample, so the last word needs its share before it too;
  // a text too short for every word's share gets what it has (none: equal times).
  const bool anchored = m_next > 0;
  const qint64 room = endSample - (anchored ? m_anchorSample : 0);
  const qint64 gap = std::clamp<qint64>(room / (count + (anchored ? 1 : 0)), 0, minimumShare());
  spreadUpTo(int(m_words.size()) - 1, endPos, target, gap, std::max(m_anchorSample, endSample - gap), false,
             out);
  return out;
}

QList<WordAligner::Span> WordAligner::codePointSpans(QStringView text, int textStart,
                                                     const QList<TextWord> &words, int first, int count) {
  QList<Span> spans;
  spans.reserve(count);
  int unit = textStart;
  int cp = 0;
  auto advanceTo = [&](int target) {
    while (unit < target) {
      if (QChar::isHighSurrogate(text[unit].unicode()) && unit + 1 < text.size() &&
          QChar::isLowSurrogate(text[unit + 1].unicode()))
        ++unit;
      ++unit;
      ++cp;
    }
  };
  for (int i = first; i < first + count; ++i) {
    advanceTo(words[i].start);
    const int s = cp;
    advanceTo(words[i].end());
    spans.append({s, cp});
  }
  return spans;
}

} // namespace orlavo
