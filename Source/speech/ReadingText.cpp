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

TextForReading textForReadingFromEditor(const QString &editorText, int caret, int selectionStart,
                                        int selectionLength) {
  // Every editor character gives at least one character of the document form, so the
  // result lies within kMaxReadingLength editor characters of where it starts.
  const int size = static_cast<int>(editorText.size());
  int from = 0;
  if (selectionLength >= 1)
    from = std::clamp(selectionStart, 0, size);
  else if (caret >= 0 && caret < size)
    from = caret;
  const QStringView part = QStringView(editorText).sliced(from, std::min(size - from, kMaxReadingLength));
  const int partSize = static_cast<int>(part.size());
  // A caret at the end of the part (the end of the document) still reads it all.
  const int partCaret = caret >= size ? partSize : caret - from;
  TextForReading r = GetTextForReading(toCrLf(part), partCaret, selectionStart - from, selectionLength);
  r.ReadStart += from;
  return r;
}

QString toCrLf(QStringView editorText, QStringView before, QStringView after) {
  const qsizetype breaks = editorText.count(u'\n');
  QString text(before.size() + editorText.size() + breaks + after.size(), Qt::Uninitialized);
  QChar *out = text.data();
  out = std::copy(before.begin(), before.end(), out);
  for (const QChar c : editorText) {
    if (c == u'\n')
      *out++ = u'\r';
    *out++ = c;
  }
  std::copy(after.begin(), after.end(), out);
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
