#include "base/Utf8Offsets.h"

#include <limits>

namespace orlavo {

namespace {

// UTF-8 bytes of the character starting at text[i] and its UTF-16 length.
std::pair<int, int> characterAt(const QString &text, int i) {
  const char16_t c = text.at(i).unicode();
  if (c < 0x80)
    return {1, 1};
  if (c < 0x800)
    return {2, 1};
  if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode()))
    return {4, 2};
  return {3, 1}; // a lone surrogate is written as U+FFFD, three bytes
}

} // namespace

void Utf8Offsets::reset(QString text) {
  m_text = std::move(text);
  m_index = 0;
  m_bytes = 0;
}

void Utf8Offsets::walk(int index, qint64 byteOffset) {
  if (index < m_index || byteOffset < m_bytes) {
    m_index = 0;
    m_bytes = 0;
  }
  while (m_index < m_text.size() && m_index < index) {
    const auto [bytes, units] = characterAt(m_text, m_index);
    if (m_bytes + bytes > byteOffset)
      return; // byteOffset lies inside this character
    m_bytes += bytes;
    m_index += units;
  }
}

qint64 Utf8Offsets::byteOffsetOf(int index) {
  walk(index, std::numeric_limits<qint64>::max());
  return m_bytes;
}

int Utf8Offsets::indexOfByteOffset(qint64 byteOffset) {
  walk(std::numeric_limits<int>::max(), byteOffset);
  return m_index;
}

} // namespace orlavo
