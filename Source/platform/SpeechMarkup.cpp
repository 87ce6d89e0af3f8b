#include "platform/SpeechMarkup.h"

#include <QString>

#include <algorithm>

namespace orlavo {

namespace {

// Reads the opening element <pitch absmiddle="N"> at the start of a text, by hand: a
// regular expression would be compiled on the first text read, on the way to its first
// sound.
class OpeningReader {
public:
  explicit OpeningReader(QStringView head) : m_head(head) {}

  // The element's length, and its value in `value`; 0 when the text does not start with
  // one.
  qsizetype read(QStringView &value) {
    if (!literal(u"<pitch") || spaces() == 0 || !literal(u"absmiddle"))
      return 0;
    spaces();
    if (!literal(u"="))
      return 0;
    spaces();
    if (atEnd() || (peek() != u'"' && peek() != u'\''))
      return 0;
    const QChar quote = m_head[m_at++];
    const qsizetype valueStart = m_at;
    if (!atEnd() && (peek() == u'+' || peek() == u'-'))
      ++m_at;
    const qsizetype digitsStart = m_at;
    while (!atEnd() && peek() >= u'0' && peek() <= u'9')
      ++m_at;
    const qsizetype digits = m_at - digitsStart;
    if (digits < 1 || digits > 6)
      return 0;
    value = m_head.sliced(valueStart, m_at - valueStart);
    if (!literal(QStringView(&quote, 1)))
      return 0;
    spaces();
    return literal(u">") ? m_at : 0;
  }

private:
  bool atEnd() const { return m_at >= m_head.size(); }
  QChar peek() const { return m_head[m_at]; }
  bool literal(QStringView s) {
    if (!m_head.sliced(m_at).startsWith(s))
      return false;
    m_at += s.size();
    return true;
  }
  // The white space of the markup: space, tab, line feed, vertical tab, form feed and
  // carriage return.
  qsizetype spaces() {
    const qsizetype from = m_at;
    while (!atEnd() && (peek() == u' ' || (peek() >= u'\t' && peek() <= u'\r')))
      ++m_at;
    return m_at - from;
  }

  QStringView m_head;
  qsizetype m_at = 0;
};

} // namespace

SpeechMarkup SpeechMarkup::parse(QStringView text) {
  SpeechMarkup m;
  m.innerLength = int(text.size());
  // The element is short: look at the head only.
  QStringView value;
  const qsizetype opening = OpeningReader(text.first(std::min<qsizetype>(text.size(), 80))).read(value);
  if (opening == 0)
    return m;
  m.pitch = std::clamp(value.toInt(), -10, 10);
  m.innerStart = int(opening);
  m.innerLength = int(text.size()) - m.innerStart;
  constexpr QStringView closing = u"</pitch>";
  if (text.sliced(m.innerStart).endsWith(closing))
    m.innerLength -= int(closing.size());
  return m;
}

int SpeechMarkup::espeakPitch(int absMiddle) {
  return 50 + 5 * std::clamp(absMiddle, -10, 10);
}

} // namespace orlavo
