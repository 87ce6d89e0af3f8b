#include "speech/ui/SpokenWordHighlight.h"

#include "speech/SpokenWordLook.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>

namespace orlavo {

namespace {
// Marks our extra selection among those of other users of the editor.
constexpr int kSpokenWordProperty = QTextFormat::UserProperty + 0x5350;
// A colour of a brush; invalid where the brush paints nothing (the default applies).
QColor brushColour(const QBrush &brush) {
  return brush.style() == Qt::NoBrush ? QColor() : brush.color();
}

} // namespace

SpokenWordLook SpokenWordHighlight::lookFor(int start, int length) const {
  QList<QColor> foregrounds;
  QList<QColor> backgrounds;
  QTextCursor c(m_editor->document());
  // The format of the character before each position: every character of the word.
  for (int p = start + 1; p <= start + length; ++p) {
    c.setPosition(p);
    const QTextCharFormat f = c.charFormat();
    const QColor fg = brushColour(f.foreground());
    const QColor bg = brushColour(f.background());
    if (!foregrounds.contains(fg))
      foregrounds.append(fg);
    if (!backgrounds.contains(bg))
      backgrounds.append(bg);
  }
  const QPalette palette = m_editor->palette();
  return spokenWordLook(m_color, foregrounds, backgrounds, palette.color(QPalette::Base),
                        palette.color(QPalette::Text));
}

SpokenWordHighlight::SpokenWordHighlight(QTextEdit *editor) : m_editor(editor) {}

void SpokenWordHighlight::keepGlyphsOfParagraphAt(int position) {
  QTextDocument *document = m_editor->document();
  const QTextBlock block = document->findBlock(position);
  if (block.blockNumber() == m_glyphsKeptIn)
    return;
  if (const QTextBlock before = document->findBlockByNumber(m_glyphsKeptIn);
      before.isValid() && before.layout())
    before.layout()->setCacheEnabled(false);
  m_glyphsKeptIn = -1;
  if (block.isValid() && block.layout()) {
    block.layout()->setCacheEnabled(true);
    m_glyphsKeptIn = block.blockNumber();
  }
}

void SpokenWordHighlight::show(int start, int length) {
  if (!m_editor)
    return;
  QList<QTextEdit::ExtraSelection> selections = m_editor->extraSelections();
  selections.removeIf(
      [](const QTextEdit::ExtraSelection &s) { return s.format.hasProperty(kSpokenWordProperty); });

  const int end = m_editor->document()->characterCount() - 1;
  start = std::clamp(start, 0, std::max(0, end));
  length = std::clamp(length, 0, std::max(0, end - start));
  m_start = start;
  m_length = length;
  if (length > 0) {
    keepGlyphsOfParagraphAt(start);
    QTextEdit::ExtraSelection s;
    s.cursor = QTextCursor(m_editor->document());
    s.cursor.setPosition(start);
    s.cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    // The word is shown in the reading colour, not underlined, whatever its own format;
    // on a box of its own where its colours would hide the reading colour.
    const SpokenWordLook look = lookFor(start, length);
    s.format.setForeground(look.foreground);
    if (look.background.isValid())
      s.format.setBackground(look.background);
    s.format.setFontUnderline(false);
    s.format.setProperty(kSpokenWordProperty, true);
    selections.append(s);
  }
  m_editor->setExtraSelections(selections);
}

} // namespace orlavo
