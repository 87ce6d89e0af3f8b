/*
 * Carries out the Format commands on the editor held in the DocumentContext. Character changes are
 * made by merging a QTextCharFormat that sets only the properties being changed, so every other
 * attribute of the text stays; the text colour without a selection and the background colour
 * change the editor's palette instead. After a style, alignment or font-dialog change,
 * EditorStatus is asked to show the new state. Word wrap depends both on the menu's check mark and
 * on whether the shown document holds an over-long unbroken run: chooseWrapMode settles the latter
 * once per document, applyWrapMode combines the two.
 */
#include "documents/ui/FormatCommands.h"

#include "documents/EditorLogic.h"
#include "documents/ui/DocumentContext.h"
#include "documents/ui/EditorStatus.h"
#include "widgets/FontFamilyBox.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QTextEdit>
#include <QToolButton>

#include <utility>

namespace orlavo {

namespace {

enum class Style { Bold, Italic, Underline };

// Reads the current style from editorlogic::formatState, with the document's default font for
// properties the text does not set, and merges its opposite; for example, bold text gets weight
// Normal, any other weight gets Bold.
void toggleStyle(QTextEdit *text, Style style) {
  const editorlogic::FormatState state =
      editorlogic::formatState(text->textCursor(), text->document()->defaultFont());
  QTextCharFormat f;
  switch (style) {
  case Style::Bold:
    f.setFontWeight(state.bold ? QFont::Normal : QFont::Bold);
    break;
  case Style::Italic:
    f.setFontItalic(!state.italic);
    break;
  case Style::Underline:
    f.setFontUnderline(!state.underline);
    break;
  }
  text->mergeCurrentCharFormat(f);
}

} // namespace

FormatCommands::FormatCommands(DocumentContext &context, EditorStatus &status)
    : c(context), m_status(status) {
  connectActions();
}

void FormatCommands::connectActions() {
  const DocumentWidgets &ui = c.ui;
  connect(ui.Font_Action, &QAction::triggered, this, &FormatCommands::Font_ActionExecute);
  // Toggled, not triggered: the options set the check mark when they are loaded.
  connect(ui.WordWrap_Action, &QAction::toggled, this, &FormatCommands::WordWrap_ActionExecute);
  connect(ui.Bold_Font_Style, &QAction::triggered, this, &FormatCommands::ToggleBold);
  connect(ui.Italic_Font_Style, &QAction::triggered, this, &FormatCommands::ToggleItalic);
  connect(ui.Underline_Font_Style, &QAction::triggered, this, &FormatCommands::ToggleUnderline);
  connect(ui.Format_Bold_Style_Button, &QToolButton::clicked, this, &FormatCommands::ToggleBold);
  connect(ui.Format_Italic_Style_Button, &QToolButton::clicked, this, &FormatCommands::ToggleItalic);
  connect(ui.Format_Underline_Style_Button, &QToolButton::clicked, this, &FormatCommands::ToggleUnderline);
  connect(ui.Format_Text_Color_Button, &QToolButton::clicked, this,
          &FormatCommands::Format_Text_Color_ButtonClick);
  connect(ui.Format_BackgroundColor_Menu_Item, &QAction::triggered, this,
          &FormatCommands::Format_BackgroundColor_Menu_ItemClick);
  // Both the alignment menu actions and the second set (Left_, Center_, Right_) lead to the same
  // SetAlignment call.
  const std::pair<QAction *, RtfAlignment> aligns[] = {
      {ui.LeftAlign_Action, RtfAlignment::Left},   {ui.CenterAlign_Action, RtfAlignment::Center},
      {ui.RightAlign_Action, RtfAlignment::Right}, {ui.Left_, RtfAlignment::Left},
      {ui.Center_, RtfAlignment::Center},          {ui.Right_, RtfAlignment::Right}};
  for (const auto &[action, alignment] : aligns)
    connect(action, &QAction::triggered, this, [this, a = alignment] { SetAlignment(a); });
  connect(ui.Font_List, &FontFamilyBox::currentFontChanged, this, &FormatCommands::Font_ListChange);
  connect(ui.Font_Size, &QComboBox::currentTextChanged, this, &FormatCommands::Font_SizeChange);
}

void FormatCommands::Font_ActionExecute() {
  QTextEdit *text = c.ui.TEXT;
  bool ok = false;
  // resolve fills what the character format leaves unset from the document's default font, so the
  // dialog opens on the font actually shown.
  QFont current = text->currentCharFormat().font().resolve(text->document()->defaultFont());
  // The family the editor really shows: one that is not installed would open the dialog
  // on its first family instead.
  current.setFamilies({QFontInfo(current).family()});
  const QFont chosen = QFontDialog::getFont(&ok, current, c.window.dialogParent());
  // A cancelled dialog leaves the text unchanged.
  if (!ok)
    return;
  QTextCharFormat f;
  f.setFont(chosen);
  text->mergeCurrentCharFormat(f);
  m_status.TEXTSelectionChange();
}

void FormatCommands::Font_ListChange() {
  QTextCharFormat f;
  // Only the family is merged; size and style of the text stay.
  f.setFontFamilies({c.ui.Font_List->currentFont().family()});
  c.ui.TEXT->mergeCurrentCharFormat(f);
}

void FormatCommands::Font_SizeChange(const QString &text) {
  const std::optional<int> size = editorlogic::parseFontSize(text);
  // When parseFontSize gives no value for the box's text, the text keeps its size.
  if (!size)
    return;
  QTextCharFormat f;
  f.setFontPointSize(*size);
  c.ui.TEXT->mergeCurrentCharFormat(f);
}

void FormatCommands::ToggleBold() {
  toggleStyle(c.ui.TEXT, Style::Bold);
  m_status.showFormatState();
}

void FormatCommands::ToggleItalic() {
  toggleStyle(c.ui.TEXT, Style::Italic);
  m_status.showFormatState();
}

void FormatCommands::ToggleUnderline() {
  toggleStyle(c.ui.TEXT, Style::Underline);
  m_status.showFormatState();
}

void FormatCommands::SetAlignment(RtfAlignment alignment) {
  // The three menu alignment actions lose their check marks first; the second set of alignment
  // actions is not touched here.
  for (QAction *a : {c.ui.LeftAlign_Action, c.ui.CenterAlign_Action, c.ui.RightAlign_Action})
    a->setChecked(false);
  QTextEdit *text = c.ui.TEXT;
  // The focus returns to the text, so typing can go on straight after a menu or toolbar choice.
  text->setFocus(Qt::OtherFocusReason);
  switch (alignment) {
  case RtfAlignment::Center:
    text->setAlignment(Qt::AlignHCenter);
    break;
  case RtfAlignment::Right:
    // AlignAbsolute keeps left and right literal instead of swapping them in a right-to-left
    // layout.
    text->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    break;
  default:
    text->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    break;
  }
  m_status.showFormatState();
}

// The action is checkable: triggering it has already toggled its check mark.
void FormatCommands::WordWrap_ActionExecute() {
  applyWrapMode();
}

void FormatCommands::Format_Text_Color_ButtonClick() {
  QTextEdit *text = c.ui.TEXT;
  QTextCursor cursor = text->textCursor();
  // A foreground with no brush means the characters carry no colour of their own, so the dialog
  // starts on the palette's text colour.
  const QColor current = cursor.charFormat().foreground().style() != Qt::NoBrush
                             ? cursor.charFormat().foreground().color()
                             : text->palette().color(QPalette::Text);
  const QColor chosen = QColorDialog::getColor(current, c.window.dialogParent());
  // A cancelled colour dialog returns an invalid colour, and nothing changes.
  if (!chosen.isValid())
    return;
  // With a selection only the selected text gets the colour; without one the palette's text colour
  // changes for the whole editor, shown by all text that has no foreground of its own.
  if (cursor.hasSelection()) {
    QTextCharFormat f;
    f.setForeground(chosen);
    text->mergeCurrentCharFormat(f);
  } else {
    QPalette p = text->palette();
    p.setColor(QPalette::Text, chosen);
    text->setPalette(p);
  }
}

void FormatCommands::Format_BackgroundColor_Menu_ItemClick() {
  QTextEdit *text = c.ui.TEXT;
  const QColor chosen =
      QColorDialog::getColor(text->palette().color(QPalette::Base), c.window.dialogParent());
  if (!chosen.isValid())
    return;
  // The background is the palette's Base colour, the same for the whole editor.
  QPalette p = text->palette();
  p.setColor(QPalette::Base, chosen);
  text->setPalette(p);
}

// A text with an enormous word (binary data, a line of one repeated character) would
// keep the window busy for minutes while the toolkit looks for places to wrap it (the
// time grows with the square of the word). Such a document is shown unwrapped; the
// word-wrap choice itself stays and applies again to the next document.
void FormatCommands::chooseWrapMode(QStringView text) {
  const bool unwrappable = editorlogic::longestUnbrokenRun(text) > editorlogic::kLongestRunForWordWrap;
  // The document is cleared only when the unwrappable state changes; a document of the same kind
  // keeps its layout.
  if (unwrappable != m_unwrappable) {
    // The text on its way out must not be laid out again in the new mode.
    c.ui.TEXT->document()->clear();
    m_unwrappable = unwrappable;
  }
  // Applied even when nothing changed, since the menu's check mark may differ from the mode now
  // shown.
  applyWrapMode();
}

void FormatCommands::applyWrapMode() {
  // Example: check mark on but the document unwrappable gives NoWrap with the horizontal scroll
  // bar always shown.
  const bool wrap = c.ui.WordWrap_Action->isChecked() && !m_unwrappable;
  c.ui.TEXT->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
  // Wrapped text never runs wider than the view, so its horizontal scroll bar stays hidden.
  c.ui.TEXT->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

} // namespace orlavo
