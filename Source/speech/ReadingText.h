#pragma once

#include <QString>

namespace orlavo {

// The limit of one reading from the caret or a selection.
inline constexpr int kMaxReadingLength = 102400;

// The part of the document to read and the editor position where it begins.
struct TextForReading {
  QString text;
  int ReadStart = 0;
  bool operator==(const TextForReading &) const = default;
};

// documentText has CR LF line breaks; the editor counts one position per character
// and one per line break. With a selection (length >= 1) its text is read; else the
// text from the caret to the end, or the whole document when nothing follows the
// caret. At most kMaxReadingLength characters.
TextForReading GetTextForReading(const QString &documentText, int caret, int selectionStart,
                                 int selectionLength);

// The same from the editor's text (one '\n' per line break) without converting more of
// it than the result needs: a long document costs no more than a short one.
TextForReading textForReadingFromEditor(const QString &editorText, int caret, int selectionStart,
                                        int selectionLength);

// Index in crlfText of editor position pos (its length when pos is at or past the end).
int textIndexOfEditorPosition(const QString &crlfText, int pos);

// The editor's text (one '\n' per line break) in the document form with CR LF, between
// before and after (built in one piece: documents can be large).
QString toCrLf(QStringView editorText, QStringView before = {}, QStringView after = {});

// Progress of a reading in percent: round(offset / length * 100), halves to even, at
// most 100; 0 for an empty text.
int readingProgress(qint64 offset, qint64 length);

// Maps word offsets in a text handed to the engine back to editor positions. Offsets
// usually grow, so line feeds are counted once, from the last offset on.
class WordPositionMapper {
public:
  // prefixLength: characters before the document text (the pitch element); readStart:
  // editor position of the first document character.
  void reset(const QString &readText, int prefixLength, int readStart);

  struct Range {
    int start = 0;
    int length = 0;
  };
  // The editor range of the word at offset c with length len in the read text.
  Range map(int c, int len);

private:
  int linesBefore(int index);

  QString m_text;
  int m_prefix = 0;
  int m_readStart = 0;
  int m_countedTo = 0; // line feeds counted in [m_prefix, m_countedTo)
  int m_lineFeeds = 0;
};

} // namespace orlavo
