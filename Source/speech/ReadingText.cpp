#include "speech/ReadingText.h"

#include "base/Rounding.h"

#include <algorithm>

namespace orlavo {

int textIndexOfEditorPosition(const QString &crlfText, int pos) {
  // Every character except the LF of a line break takes one editor position.
  int position = 0;
  for (int i = 0; i < crlfText.size(); ++i) {
    if (crlfText.at(i) == u'\n')
      continue;
    if (position == pos)
      return i;
    ++position;
  }
  return static_cast<int>(crlfText.size());
}

TextForReading GetTextForReading(const QString &documentText, int caret, int selectionStart,
                                 int selectionLength) {
  TextForReading result;
  if (selectionLength >= 1) {
    const int from = textIndexOfEditorPosition(documentText, selectionStart);
    const int to = textIndexOfEditorPosition(documentText, selectionStart + selectionLength);
    result.text = documentText.mid(from, to - from);
    result.ReadStart = selectionStart;
  } else {
    // The line breaks before the caret are counted exactly, so the reading starts at
    // the caret however many short lines precede it.
    const int from = textIndexOfEditorPosition(documentText, std::max(0, caret));
    if (caret >= 0 && from < documentText.size()) {
      result.text = documentText.mid(from);
      result.ReadStart = caret;
    } else {
      result.text = documentText;
      result.ReadStart = 0;
    }
  }
  if (result.text.size() > kMaxReadingLength) {
    int cut = kMaxReadingLength;
    // Never leave half of a surrogate pair for the engine.
    if (result.text.at(cut - 1).isHighSurrogate())
      --cut;
    result.text.truncate(cut);
  }
  return result;
}

QString toCrLf(const QString &editorText) {
  QString text = editorText;
  text.replace(u'\n', QStringLiteral("\r\n"));
  return text;
}

int readingProgress(qint64 offset, qint64 length) {
  if (length <= 0)
    return 0;
  const qint64 percent = roundHalfEvenRatio(offset * 100, length);
  return static_cast<int>(std::clamp<qint64>(percent, 0, 100));
}

void WordPositionMapper::reset(const QString &readText, int prefixLength, int readStart) {
  m_text = readText;
  m_prefix = std::clamp(prefixLength, 0, static_cast<int>(readText.size()));
  m_readStart = readStart;
  m_countedTo = m_prefix;
  m_lineFeeds = 0;
}

int WordPositionMapper::linesBefore(int index) {
  index = std::clamp(index, m_prefix, static_cast<int>(m_text.size()));
  if (index < m_countedTo) {
    m_countedTo = m_prefix;
    m_lineFeeds = 0;
  }
  for (; m_countedTo < index; ++m_countedTo) {
    if (m_text.at(m_countedTo) == u'\n')
      ++m_lineFeeds;
  }
  return m_lineFeeds;
}

WordPositionMapper::Range WordPositionMapper::map(int c, int len) {
  const int textEnd = static_cast<int>(m_text.size());
  const int begin = std::clamp(c, m_prefix, textEnd);
  const int end = std::clamp(c + std::max(0, len), begin, textEnd);
  const int startLines = linesBefore(begin);
  const int endLines = linesBefore(end);
  Range r;
  r.start = begin - m_prefix - startLines + m_readStart;
  r.length = (end - begin) - (endLines - startLines);
  return r;
}

} // namespace orlavo
