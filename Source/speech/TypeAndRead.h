#pragma once

#include <QChar>
#include <QString>

namespace orlavo {

// TypeAndReadMode values.
enum TypeAndReadModeKind : int { kSpeakEachWord = 0, kSpeakEachSentence = 1 };

// The characters typed since the last utterance. Keys that produce no character never
// reach it, so a word may be put together from characters typed in different places.
class TypeAndReadBuffer {
public:
  // Takes one typed character (Backspace is U+0008, Enter U+000D) and returns the
  // utterance it completes, closing character included; empty when none is complete
  // or the utterance is only an Enter.
  QString keyPress(QChar ch, int mode);

  const QString &TypedBuffer() const { return m_buffer; }
  void clear() { m_buffer.clear(); }

private:
  QString m_buffer;
};

// The status text after the mode was switched: the marker appended when the mode goes
// on (unless already there), the text cut just before the marker when it goes off.
QString typeAndReadToggledStatus(const QString &status, bool on, const QString &marker);

} // namespace orlavo
