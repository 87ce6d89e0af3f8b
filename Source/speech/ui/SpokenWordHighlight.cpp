#include "speech/ui/SpokenWordHighlight.h"

#include <QTextEdit>

#include <algorithm>

namespace orlavo {

namespace {
// Marks our extra selection among those of other users of the editor.
constexpr int kSpokenWordProperty = QTextFormat::UserProperty + 0x5350;
} // namespace

SpokenWordHighlight::SpokenWordHighlight(QTextEdit *editor) : m_editor(editor) {}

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
    QTextEdit::ExtraSelection s;
    s.cursor = QTextCursor(m_editor->document());
    s.cursor.setPosition(start);
    s.cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    // The word is shown in the reading colour, not underlined, whatever its own format.
    s.format.setForeground(m_color);
    s.format.setFontUnderline(false);
    s.format.setProperty(kSpokenWordProperty, true);
    selections.append(s);
  }
  m_editor->setExtraSelections(selections);
}

} // namespace orlavo
