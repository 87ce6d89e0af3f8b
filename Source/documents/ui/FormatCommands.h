#pragma once

#include "documents/RtfDocument.h"

#include <QObject>
#include <QStringView>

namespace orlavo {

struct DocumentContext;
class EditorStatus;

// The Format commands: font, size, bold, italic and underline, alignment, word wrap,
// the text and background colours; and the wrap mode a document is shown in.
class FormatCommands : public QObject {
  Q_OBJECT
public:
  FormatCommands(DocumentContext &context, EditorStatus &status);

  void Font_ActionExecute();
  void WordWrap_ActionExecute();
  void SetAlignment(RtfAlignment alignment);
  void ToggleBold();
  void ToggleItalic();
  void ToggleUnderline();
  void Format_Text_Color_ButtonClick();
  void Format_BackgroundColor_Menu_ItemClick();
  void Font_ListChange();
  void Font_SizeChange(const QString &text);

  // Chooses the wrap mode for the text about to be shown (empty: a new document).
  void chooseWrapMode(QStringView text);
  // Word wrap as the menu's check mark says, unless the document cannot be wrapped.
  void applyWrapMode();

private:
  void connectActions();

  DocumentContext &c;
  EditorStatus &m_status;
  bool m_unwrappable = false; // the open document holds an enormous word
};

} // namespace orlavo
