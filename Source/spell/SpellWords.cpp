/*
 * Finds the words a spelling check must judge and the context shown for each. WordIterator moves a
 * cursor once through the text. At a blank-delimited chunk, skipAddress may jump over an address.
 * Otherwise a run of word characters becomes a candidate, which the filter may then drop.
 * findMisspelt passes each candidate to the judge; sentenceAround cuts the sentence that surrounds
 * a word.
 */
#include "spell/SpellWords.h"

namespace orlavo {

namespace {

bool isWordChar(QChar c) {
  // Combining marks count as word characters, so a letter with a separate accent stays inside one
  // word.
  return c.isLetterOrNumber() || c.category() == QChar::Mark_NonSpacing ||
         c.category() == QChar::Mark_SpacingCombining;
}

bool isApostrophe(QChar c) {
  // Both the straight apostrophe and the right single quotation mark are accepted.
  return c == u'\'' || c == u'\u2019';
}

bool isSentenceEnd(QChar c) {
  return c == u'.' || c == u'!' || c == u'?' || c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator ||
         c == QChar::LineSeparator;
}

// A chunk between blanks that is a web or mail address.
bool looksLikeAddress(QStringView chunk) {
  if (chunk.contains(u"://") || chunk.startsWith(u"www.", Qt::CaseInsensitive))
    return true;
  const qsizetype at = chunk.indexOf(u'@');
  return at > 0 && chunk.indexOf(u'.', at) > at + 1;
}

} // namespace

WordIterator::WordIterator(const QString &text, SpellFilter filter) : m_text(text), m_filter(filter) {}

// At the first character of a blank-delimited chunk: moves past the chunk when it is an
// address that the filter passes over.
bool WordIterator::skipAddress() {
  const int n = static_cast<int>(m_text.size());
  // Only a chunk that starts the text or follows a blank is tried, so the cursor is never in the
  // middle of a chunk here.
  if (!m_filter.ignoreAddresses || m_text.at(m_pos).isSpace() ||
      (m_pos > 0 && !m_text.at(m_pos - 1).isSpace()))
    return false;
  int end = m_pos;
  while (end < n && !m_text.at(end).isSpace())
    ++end;
  if (!looksLikeAddress(QStringView(m_text).mid(m_pos, end - m_pos)))
    return false;
  m_pos = end;
  return true;
}

bool WordIterator::next(WordSpan &word) {
  const int n = static_cast<int>(m_text.size());
  while (m_pos < n) {
    // After an address the cursor sits on a blank or at the end, and the loop goes on from there.
    if (skipAddress())
      continue;
    if (!isWordChar(m_text.at(m_pos))) {
      ++m_pos;
      continue;
    }
    const int start = m_pos;
    bool letters = false, digits = false, lower = false;
    while (m_pos < n) {
      const QChar c = m_text.at(m_pos);
      if (isWordChar(c)) {
        digits |= c.isDigit();
        letters |= c.isLetter();
        lower |= c.isLower();
        ++m_pos;
      } else if (isApostrophe(c) && m_pos + 1 < n && m_text.at(m_pos + 1).isLetter()) {
        ++m_pos;
      } else {
        break;
      }
    }
    const int length = m_pos - start;
    // Examples: "42" has no letters and is dropped; "mp3" is dropped under ignoreWithDigits;
    // "NASA" has no lowercase letter and is dropped under ignoreUppercase; "I" is kept because its
    // length is 1.
    if (!letters || (digits && m_filter.ignoreWithDigits) ||
        (!lower && length > 1 && m_filter.ignoreUppercase))
      continue;
    word = {start, length};
    return true;
  }
  return false;
}

std::vector<WordSpan> findMisspelt(const QString &text, SpellFilter filter,
                                   const std::function<bool(QStringView)> &isCorrect,
                                   const std::function<bool()> &cancelled) {
  std::vector<WordSpan> out;
  WordIterator words(text, filter);
  WordSpan w;
  int counter = 0;
  while (words.next(w)) {
    // Asks only every 256th word, when counter reaches 256, 512 and so on; an empty cancelled is
    // never called.
    if (cancelled && (++counter & 255) == 0 && cancelled())
      break;
    if (!isCorrect(QStringView(text).mid(w.start, w.length)))
      out.push_back(w);
  }
  return out;
}

WordContext sentenceAround(const QString &text, WordSpan word) {
  constexpr int kReach = 120;
  int from = word.start;
  const int lowest = std::max(0, word.start - kReach);
  // Walks back to just after the previous sentence end, at most 120 characters.
  while (from > lowest && !isSentenceEnd(text.at(from - 1)))
    --from;
  int to = word.start + word.length;
  const int highest = std::min(static_cast<int>(text.size()), to + kReach);
  while (to < highest && !isSentenceEnd(text.at(to)))
    ++to;
  // Takes in a closing '.', '!' or '?'; a line break is left out of the context.
  if (to < static_cast<int>(text.size()) && text.at(to) != u'\n' && text.at(to) != u'\r' &&
      text.at(to) != QChar::ParagraphSeparator)
    ++to; // the sentence's own full stop
  // Drops the blanks that follow the previous sentence's end.
  while (from < word.start && text.at(from).isSpace())
    ++from;
  WordContext c;
  c.text = text.mid(from, to - from);
  // Relative to the cut text: a word at 50 in a context starting at 40 gets wordStart 10.
  c.wordStart = word.start - from;
  c.wordLength = word.length;
  return c;
}

} // namespace orlavo
