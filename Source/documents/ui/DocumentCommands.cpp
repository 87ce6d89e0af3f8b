/*
 * Builds the context that all parts of the document commands share, creates those parts and
 * prepares the editor and the window's controls. The constructor sets up the editor and then
 * creates a DocumentContext over the widgets, the session, the window and a WindowMessages that
 * forwards to the window. It then builds the status, edit, format, bookmark and file parts in
 * dependency order, and each part keeps a reference to that one context. Once every part exists,
 * it connects the status to the editor, enables the commands and shows the first save-item and
 * selection state. Because every part reads its messages through the context, setMessages
 * redirects all of them at once.
 */
#include "documents/ui/DocumentCommands.h"

#include "documents/ui/BookmarkCommands.h"
#include "documents/ui/DocumentContext.h"
#include "documents/ui/EditCommands.h"
#include "documents/ui/EditorStatus.h"
#include "documents/ui/FileCommands.h"
#include "documents/ui/FormatCommands.h"
#include "widgets/FontFamilyBox.h"

#include <QAction>
#include <QComboBox>
#include <QTextEdit>
#include <QToolButton>

namespace orlavo {

namespace {

// The main window's message dialog and language texts, with the English defaults for
// texts the language does not give.
class WindowMessages : public DocumentMessages {
public:
  // Holds the window by reference, so the window must outlive this object.
  explicit WindowMessages(DocumentWindowApi &window) : m_w(window) {}
  // The parent argument is not passed on; the window's own styled dialog decides where it appears.
  int MessageDialog(QWidget *, const QString &text, int icon, const QString &caption, int buttons) override {
    return m_w.MessageDialog(text, icon, caption, buttons);
  }
  // An empty window text falls back to the built-in English one, so a language without text n
  // still gives DocumentMessages::message(n).
  QString message(int n) const override {
    const QString t = m_w.MessageText(n);
    return t.isEmpty() ? DocumentMessages::message(n) : t;
  }
  // Language texts use the same fallback, so a missing translation shows the English default from
  // DocumentMessages::Lng.
  QString Lng(int n) const override {
    const QString t = m_w.Lng(n);
    return t.isEmpty() ? DocumentMessages::Lng(n) : t;
  }

private:
  DocumentWindowApi &m_w;
};

} // namespace

// The context starts out with the owned WindowMessages as its messages but keeps only a pointer,
// so the owned object has to live as long as these commands.
DocumentCommands::DocumentCommands(const DocumentWidgets &widgets, DocumentSession &session,
                                   DocumentWindowApi &window)
    : m_ownMessages(std::make_unique<WindowMessages>(window)),
      m_context(
          std::make_unique<DocumentContext>(DocumentContext{widgets, window, session, m_ownMessages.get()})) {
  // The editor is set up before any part is built, so every part is created over an editor that is
  // already configured.
  setUpEditor();
  DocumentContext &c = *m_context;
  // Order matters here. EditorStatus comes first because FormatCommands and FileCommands take it,
  // and FileCommands also needs FormatCommands and BookmarkCommands to exist already.
  m_status = std::make_unique<EditorStatus>(c);
  m_edit = std::make_unique<EditCommands>(c);
  m_format = std::make_unique<FormatCommands>(c, *m_status);
  m_bookmarks = std::make_unique<BookmarkCommands>(c);
  m_files = std::make_unique<FileCommands>(c, *m_status, *m_format, *m_bookmarks);
  // The editor is connected only after all parts exist, so its first signals find every part
  // ready. The last two calls then show the save items and the caret state for the document as it
  // stands.
  m_status->connectEditor();
  enableCommands();
  m_files->UpdateSaveMenuItems();
  m_status->TEXTSelectionChange();
}

DocumentCommands::~DocumentCommands() = default;

// Passing null restores the window's messages, which undoes an earlier replacement.
void DocumentCommands::setMessages(DocumentMessages *messages) {
  m_context->messages = messages ? messages : m_ownMessages.get();
}

DocumentMessages &DocumentCommands::messages() {
  return *m_context->messages;
}

bool DocumentCommands::fileAttached() const {
  return m_context->fileAttached();
}

void DocumentCommands::setUpEditor() {
  QTextEdit *text = m_context->ui.TEXT;
  // "Verdana" 13 pixels high at the screen's 96 dots per inch; the options give the
  // editor its stored font afterwards.
  text->document()->setDefaultFont(QFont(QStringLiteral("Verdana"), 10));
  // Tab inserts a tab character instead of moving focus. Undo is switched on explicitly because
  // the Undo command calls the editor's undo.
  text->setTabChangesFocus(false);
  text->document()->setUndoRedoEnabled(true);
  // With the vertical bar always shown and the horizontal bar never shown, the text area keeps one
  // width whether or not the text overflows.
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The editor only emits customContextMenuRequested; EditCommands then chooses between the link
  // menu and TextPopupMenu.
  text->setContextMenuPolicy(Qt::CustomContextMenu);
}

void DocumentCommands::enableCommands() {
  const DocumentWidgets &ui = m_context->ui;
  // Every listed pointer is dereferenced, so each of these controls must be set in the widgets
  // before construction.
  for (QAction *a : {ui.File_New_Action,
                     ui.File_Open_Action,
                     ui.File_Save_Action,
                     ui.File_SaveAs_Action,
                     ui.PageSetup_Action,
                     ui.File_Print_Action,
                     ui.Recent1_Action,
                     ui.Recent2_Action,
                     ui.Recent3_Action,
                     ui.Recent4_Action,
                     ui.Recent5_Action,
                     ui.N7,
                     ui.Undo_Action,
                     ui.Edit_Cut_Action,
                     ui.Edit_Copy_Action,
                     ui.Edit_Paste_Action,
                     ui.Delete_Action,
                     ui.Edit_Find_Action,
                     ui.FindNext_Action,
                     ui.Edit_Replace_Action,
                     ui.GoToLine_Action,
                     ui.SelectAll_Action,
                     ui.DateTime_Action,
                     ui.Font_Action,
                     ui.WordWrap_Action,
                     ui.LeftAlign_Action,
                     ui.CenterAlign_Action,
                     ui.RightAlign_Action,
                     ui.Left_,
                     ui.Center_,
                     ui.Right_,
                     ui.Bold_Font_Style,
                     ui.Italic_Font_Style,
                     ui.Underline_Font_Style,
                     ui.Format_BackgroundColor_Menu_Item,
                     ui.InsertQBK_Action,
                     ui.GoToQBK_Action,
                     ui.CustomBK_Action,
                     ui.GoToNamedBk_Action,
                     ui.BK1,
                     ui.BK2,
                     ui.BK3,
                     ui.BK4,
                     ui.BK5,
                     ui.BK6,
                     ui.BK7,
                     ui.BK8,
                     ui.BK9,
                     ui.BK10,
                     ui.URLMenu_OpenLink_Action,
                     ui.URLMenu_CopyLink_Action})
    a->setEnabled(true);
  for (QWidget *w : std::initializer_list<QWidget *>{
           ui.Font_List, ui.Font_Size, ui.Format_Bold_Style_Button, ui.Format_Italic_Style_Button,
           ui.Format_Underline_Style_Button, ui.Format_Text_Color_Button})
    w->setEnabled(true);
  // These buttons are made checkable so they can show the bold, italic, underline and alignment
  // state as pressed.
  for (QToolButton *b :
       {ui.Format_Bold_Style_Button, ui.Format_Italic_Style_Button, ui.Format_Underline_Style_Button,
        ui.Format_Left_Align_Button, ui.Format_Center_Align_Button, ui.Format_Right_Align_Button})
    b->setCheckable(true);
  // The menu items that stand for these actions follow them (ActionLink); the Format
  // menu's "Underline" item is one of them.
  if (ui.Format_UnderlineStyle_Menu_Item)
    ui.Format_UnderlineStyle_Menu_Item->setEnabled(true);
}

} // namespace orlavo
