#pragma once

#include "speech/SpokenWordLook.h"

#include <QColor>
#include <QPointer>

class QTextEdit;

namespace orlavo {

// Shows the word being spoken in the reading colour (on a contrasting box where the word's
// own colours are close to it) as an overlay on the editor (an
// extra selection): the document itself never changes, so no colour or formatting is
// written, no undo step is recorded and the document is not marked as modified.
// Extra selections set by others on the same editor are kept.
class SpokenWordHighlight {
public:
  explicit SpokenWordHighlight(QTextEdit *editor);

  void setColor(const QColor &color) { m_color = color; }
  QColor color() const { return m_color; }

  // Marks [start, start + length); a length of 0 removes the mark.
  void show(int start, int length);
  void clear() { show(0, 0); }

  int start() const { return m_start; }
  int length() const { return m_length; }

private:
  SpokenWordLook lookFor(int start, int length) const;
  // The paragraph being read keeps its shaped lines: every word repaints it and moves the
  // caret in it, and a paragraph's layout otherwise drops its glyphs after each drawing.
  void keepGlyphsOfParagraphAt(int position);

  QPointer<QTextEdit> m_editor;
  QColor m_color{Qt::red};
  int m_start = 0;
  int m_length = 0;
  int m_glyphsKeptIn = -1; // the paragraph (block number) that keeps its glyphs
};

} // namespace orlavo
