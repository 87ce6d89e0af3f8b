/*
 * Keeps the status bar and the format controls in step with the editor. connectEditor routes text
 * changes to TEXTChange and caret or selection moves to TEXTSelectionChange. TEXTChange sets the
 * session's modified flag, and while a reading runs it leaves the changed picture alone.
 * TEXTSelectionChange always shows the caret's line and column, and outside a reading it also
 * refreshes the changed picture and the format check marks. showDocumentChanged remembers what it
 * last drew, so repeated calls with the same state cost nothing.
 */
#include "documents/ui/EditorStatus.h"

#include "documents/DocumentSession.h"
#include "documents/EditorLogic.h"
#include "documents/ui/DocumentContext.h"
#include "widgets/FontFamilyBox.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QTextEdit>
#include <QToolButton>

namespace orlavo {

namespace {

// Fallback picture when no style supplies one: 12x12 and transparent, with an 8x8 orange dot at
// (2,2) when changed, and left empty otherwise.
QPixmap docStatusPicture(bool changed) {
  QPixmap p(12, 12);
  p.fill(Qt::transparent);
  if (changed) {
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(230, 120, 0));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(2, 2, 8, 8);
  }
  return p;
}

} // namespace

EditorStatus::EditorStatus(DocumentContext &context) : c(context) {}

void EditorStatus::connectEditor() {
  connect(c.ui.TEXT, &QTextEdit::textChanged, this, &EditorStatus::TEXTChange);
  connect(c.ui.TEXT, &QTextEdit::cursorPositionChanged, this, &EditorStatus::TEXTSelectionChange);
  connect(c.ui.TEXT, &QTextEdit::selectionChanged, this, &EditorStatus::TEXTSelectionChange);
}

void EditorStatus::TEXTChange() {
  c.session.setDocModified(true);
  if (!c.reading())
    showDocumentChanged(true);
}

void EditorStatus::showDocumentChanged(bool changed) {
  // m_shownDocChanged starts at -1, so the first call always draws; a second call with the same
  // value returns here.
  if (m_shownDocChanged == (changed ? 1 : 0))
    return;
  m_shownDocChanged = changed ? 1 : 0;
  // A visual style leaves its own two pictures on the label.
  const QVariant styled = c.ui.Image_Doc_Status->property(changed ? "pictureChanged" : "pictureNotChanged");
  c.ui.Image_Doc_Status->setPixmap(styled.isValid() ? styled.value<QPixmap>() : docStatusPicture(changed));
  c.ui.Image_Doc_Status->setToolTip(changed ? QStringLiteral("The document has been changed")
                                            : QStringLiteral("The document has not been changed"));
  c.ui.Image_Doc_Status->setProperty("docChanged", changed);
}

void EditorStatus::TEXTSelectionChange() {
  c.ui.Status_Cursor_Pos->setText(
      editorlogic::cursorPositionText(editorlogic::caretPlace(c.ui.TEXT->textCursor())));
  if (c.reading())
    return;
  // Catches up on a modified flag that TEXTChange left undrawn during a reading, once the caret
  // next moves.
  showDocumentChanged(c.session.DocModified());
  showFormatState();
}

void EditorStatus::showFormatState() {
  const DocumentWidgets &ui = c.ui;
  const editorlogic::FormatState s =
      editorlogic::formatState(ui.TEXT->textCursor(), ui.TEXT->document()->defaultFont());
  {
    // Blocked so that setting the boxes emits no change signals to their connected handlers.
    const QSignalBlocker b1(ui.Font_List);
    const QSignalBlocker b2(ui.Font_Size);
    ui.Font_List->setCurrentFont(QFont(s.fontFamily));
    // Sizes are shown whole, so 11.5 points shows as "12".
    ui.Font_Size->setCurrentText(QString::number(qRound(s.pointSize)));
  }
  // Justify has no check mark of its own and shows as Left.
  const bool left = s.alignment == RtfAlignment::Left || s.alignment == RtfAlignment::Justify;
  const bool center = s.alignment == RtfAlignment::Center;
  const bool right = s.alignment == RtfAlignment::Right;
  ui.Left_->setChecked(left);
  ui.Center_->setChecked(center);
  ui.Right_->setChecked(right);
  ui.LeftAlign_Action->setChecked(left);
  ui.CenterAlign_Action->setChecked(center);
  ui.RightAlign_Action->setChecked(right);
  ui.Format_Left_Align_Button->setChecked(left);
  ui.Format_Center_Align_Button->setChecked(center);
  ui.Format_Right_Align_Button->setChecked(right);
  ui.Format_Bold_Style_Button->setChecked(s.bold);
  ui.Format_Italic_Style_Button->setChecked(s.italic);
  ui.Format_Underline_Style_Button->setChecked(s.underline);
  ui.Bold_Font_Style->setChecked(s.bold);
  ui.Italic_Font_Style->setChecked(s.italic);
  ui.Underline_Font_Style->setChecked(s.underline);
}

} // namespace orlavo
