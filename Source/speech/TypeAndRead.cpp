/*
 * Gathers typed characters into an utterance and returns it when a closing character arrives:
 * space or Enter in word mode, and '.', '!' or '?' in sentence mode. Backspace edits the buffer
 * where it is. A separate helper adds or cuts a marker in a status text.
 */
#include "speech/TypeAndRead.h"

namespace orlavo {

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;

// Any mode other than kSpeakEachSentence counts as word mode.
bool closes(QChar ch, int mode) {
  if (mode == kSpeakEachSentence)
    return ch == u'!' || ch == u'?' || ch == u'.';
  return ch == u' ' || ch == QChar(kEnter);
}

} // namespace

QString TypeAndReadBuffer::keyPress(QChar ch, int mode) {
  m_buffer.append(ch);
  if (ch == QChar(kBackspace)) {
    // The Backspace itself and the character it erased (both halves of a surrogate pair).
    m_buffer.chop(1);
    // Example: with "a" followed by a surrogate pair, both halves go and "a" remains; an empty
    // buffer erases nothing.
    qsizetype erase = m_buffer.isEmpty() ? 0 : 1;
    if (m_buffer.size() >= 2 && m_buffer.back().isLowSurrogate() &&
        m_buffer.at(m_buffer.size() - 2).isHighSurrogate())
      erase = 2;
    m_buffer.chop(erase);
  }
  if (!closes(ch, mode))
    return {};
  QString utterance;
  utterance.swap(m_buffer);
  if (utterance == QString(QChar(kEnter)))
    return {};
  return utterance;
}

QString typeAndReadToggledStatus(const QString &status, bool on, const QString &marker) {
  if (marker.isEmpty())
    return status;
  const qsizetype at = status.indexOf(marker);
  if (on)
    return at >= 0 ? status : status + marker;
  return at >= 0 ? status.left(at) : status;
}

} // namespace orlavo
