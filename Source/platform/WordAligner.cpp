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

void WordAligner::emitUpTo(int word, qint64 sample, bool own, QList<Timed> &out) {
  const int fromPos = m_anchorPos;
  const qint64 fromSample = m_anchorSample;
  const int toPos = m_words[word].start;
  for (int w = m_next; w < word; ++w) {
    qint64 t = fromSample;
    if (toPos > fromPos)
      t = fromSample + (sample - fromSample) * (m_words[w].start - fromPos) / (toPos - fromPos);
    m_lastSample = std::max(m_lastSample, t);
    out.append({w, m_lastSample, false});
  }
  m_lastSample = std::max(m_lastSample, sample);
  out.append({word, m_lastSample, own});
  m_next = word + 1;
  m_anchorPos = toPos;
  m_anchorSample = m_lastSample;
}

QList<WordAligner::Timed> WordAligner::addEvent(int position, int length, qint64 sample) {
  QList<Timed> out;
  const int w = targetWord(position, length);
  if (w >= m_words.size() || w < m_next)
    return out;
  emitUpTo(w, sample, true, out);
  return out;
}

QList<WordAligner::Timed> WordAligner::finish(qint64 endSample) {
  QList<Timed> out;
  if (m_next >= m_words.size())
    return out;
  // Words after the last event: continue at the speed the events showed so far.
  double perPos = m_samplesPerCodePoint;
  if (m_anchorPos > 0 && m_anchorSample > 0)
    perPos = double(m_anchorSample) / m_anchorPos;
  const int fromPos = m_anchorPos;
  const qint64 fromSample = m_anchorSample;
  for (int w = m_next; w < m_words.size(); ++w) {
    qint64 t = fromSample + qint64((m_words[w].start - fromPos) * perPos);
    t = std::clamp(t, m_lastSample, std::max(m_lastSample, endSample));
    m_lastSample = t;
    out.append({w, t, false});
  }
  m_next = int(m_words.size());
  return out;
}

QList<WordAligner::Span> WordAligner::codePointSpans(QStringView text, int textStart,
                                                     const QList<TextWord> &words, int first,
                                                     int count) {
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
