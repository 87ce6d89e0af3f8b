#pragma once

#include <QString>
#include <QStringView>

namespace orlavo {

// Converts between UTF-16 indexes of a text and byte offsets in its UTF-8 form, as a
// word's position travels between the editor (characters) and the engine (bytes).
// Offsets usually grow word by word, so the walk goes on from the last answer and
// starts again from the beginning only when asked for an earlier place: reading a long
// document costs its length once, not once per word.
class Utf8Offsets {
public:
  Utf8Offsets() = default;
  explicit Utf8Offsets(QString text) : m_text(std::move(text)) {}

  void reset(QString text);
  const QString &text() const { return m_text; }

  // Bytes before UTF-16 index `index` (clamped to the text).
  qint64 byteOffsetOf(int index);
  // The UTF-16 index of the character that holds byte `byteOffset` (a byte inside a
  // multi-byte letter belongs to that letter); the text's length past its end.
  int indexOfByteOffset(qint64 byteOffset);

private:
  // Moves the cursor to the first character whose byte offset is at least `byteOffset`
  // or whose index is at least `index`, whichever comes first.
  void walk(int index, qint64 byteOffset);

  QString m_text;
  int m_index = 0;    // cursor: a UTF-16 index at a character boundary
  qint64 m_bytes = 0; // bytes before m_index
};

} // namespace orlavo
