// The main window's side of the document commands: the controls they drive, the
// services they ask for, the lifecycle's calls into them, and the caption that follows
// the open document.
#include "app/ui/uMain.h"

#include "app/ui/MainWindowOptions.h"
#include "base/ProfileIni.h"
#include "documents/ui/BookmarkCommands.h"
#include "documents/ui/DocumentCommands.h"
#include "documents/ui/FileCommands.h"
#include "speech/ui/ReadingCommands.h"

namespace orlavo {

// The bundle holds the same widget and action pointers as m_ui; nothing is created or copied. A
// control that the document commands need must get a field in DocumentWidgets and a line here.
DocumentWidgets TNotepad::documentWidgets() const {
  DocumentWidgets d;
  d.TEXT = m_ui.TEXT;
  d.TextPopupMenu = m_ui.TextPopupMenu;
  d.URLMenu = m_ui.URLMenu;
  d.URLMenu_OpenLink_Action = m_ui.URLMenu_OpenLink_Action;
  d.URLMenu_CopyLink_Action = m_ui.URLMenu_CopyLink_Action;
  d.File_New_Action = m_ui.File_New_Action;
  d.File_Open_Action = m_ui.File_Open_Action;
  d.File_Save_Action = m_ui.File_Save_Action;
  d.File_SaveAs_Action = m_ui.File_SaveAs_Action;
  d.PageSetup_Action = m_ui.PageSetup_Action;
  d.File_Print_Action = m_ui.File_Print_Action;
  d.Recent1_Action = m_ui.Recent1_Action;
  d.Recent2_Action = m_ui.Recent2_Action;
  d.Recent3_Action = m_ui.Recent3_Action;
  d.Recent4_Action = m_ui.Recent4_Action;
  d.Recent5_Action = m_ui.Recent5_Action;
  d.N7 = m_ui.N7;
  d.Help_Plugin_Menu_Item = m_ui.Help_Plugin_Menu_Item;
  d.Undo_Action = m_ui.Undo_Action;
  d.Edit_Cut_Action = m_ui.Edit_Cut_Action;
  d.Edit_Copy_Action = m_ui.Edit_Copy_Action;
  d.Edit_Paste_Action = m_ui.Edit_Paste_Action;
  d.Delete_Action = m_ui.Delete_Action;
  d.Edit_Find_Action = m_ui.Edit_Find_Action;
  d.FindNext_Action = m_ui.FindNext_Action;
  d.Edit_Replace_Action = m_ui.Edit_Replace_Action;
  d.GoToLine_Action = m_ui.GoToLine_Action;
  d.SelectAll_Action = m_ui.SelectAll_Action;
  d.DateTime_Action = m_ui.DateTime_Action;
  d.Font_Action = m_ui.Font_Action;
  d.WordWrap_Action = m_ui.WordWrap_Action;
  d.LeftAlign_Action = m_ui.LeftAlign_Action;
  d.CenterAlign_Action = m_ui.CenterAlign_Action;
  d.RightAlign_Action = m_ui.RightAlign_Action;
  d.Left_ = m_ui.Left_;
  d.Center_ = m_ui.Center_;
  d.Right_ = m_ui.Right_;
  d.Bold_Font_Style = m_ui.Bold_Font_Style;
  d.Italic_Font_Style = m_ui.Italic_Font_Style;
  d.Underline_Font_Style = m_ui.Underline_Font_Style;
  d.Format_UnderlineStyle_Menu_Item = m_ui.Format_UnderlineStyle_Menu_Item;
  d.Format_BackgroundColor_Menu_Item = m_ui.Format_BackgroundColor_Menu_Item;
  d.Font_List = m_ui.Font_List;
  d.Font_Size = m_ui.Font_Size;
  d.Format_Bold_Style_Button = m_ui.Format_Bold_Style_Button;
  d.Format_Italic_Style_Button = m_ui.Format_Italic_Style_Button;
  d.Format_Underline_Style_Button = m_ui.Format_Underline_Style_Button;
  d.Format_Left_Align_Button = m_ui.Format_Left_Align_Button;
  d.Format_Center_Align_Button = m_ui.Format_Center_Align_Button;
  d.Format_Right_Align_Button = m_ui.Format_Right_Align_Button;
  d.Format_Text_Color_Button = m_ui.Format_Text_Color_Button;
  d.InsertQBK_Action = m_ui.InsertQBK_Action;
  d.GoToQBK_Action = m_ui.GoToQBK_Action;
  d.CustomBK_Action = m_ui.CustomBK_Action;
  d.GoToNamedBk_Action = m_ui.GoToNamedBk_Action;
  d.BK1 = m_ui.BK1;
  d.BK2 = m_ui.BK2;
  d.BK3 = m_ui.BK3;
  d.BK4 = m_ui.BK4;
  d.BK5 = m_ui.BK5;
  d.BK6 = m_ui.BK6;
  d.BK7 = m_ui.BK7;
  d.BK8 = m_ui.BK8;
  d.BK9 = m_ui.BK9;
  d.BK10 = m_ui.BK10;
  d.Status_Cursor_Pos = m_ui.Status_Cursor_Pos;
  d.Image_Doc_Status = m_ui.Image_Doc_Status;
  return d;
}

// The window itself is passed as the DocumentWindowApi. The hooks are connected only after
// m_documents exists, because their lambdas hold a reference to that object and stay valid only
// while it lives.
void TNotepad::createDocumentCommands() {
  m_documents = std::make_unique<DocumentCommands>(documentWidgets(), *m_session,
                                                   static_cast<DocumentWindowApi &>(*this));
  connectDocumentHooks();
}

// The caption names the open document and says when it is a conversion. Language
// changes, the ghost mode and the language debug mode update it themselves.
void TNotepad::connectDocumentSession() {
  // A name change and a conversion change both redraw the caption through the same slot.
  connect(m_session, &DocumentSession::nameChanged, this, &TNotepad::UpdateWindowCaption);
  connect(m_session, &DocumentSession::convertedChanged, this, &TNotepad::UpdateWindowCaption);
}

// What the lifecycle and the command line ask of the documents. An entry already set
// (a test's stand-in) is left as it is.
void TNotepad::connectDocumentHooks() {
  DocumentCommands &docs = *m_documents;
  MainWindowHooks &h = m_hooks;
  // An entry is filled only if it is empty. For example, a save hook set beforehand is kept, and
  // the DocumentCommands save is never wired.
  auto set = [](auto &hook, auto fn) {
    if (!hook)
      hook = std::move(fn);
  };
  set(h.fileAttached, [&docs] { return docs.fileAttached(); });
  set(h.rememberCursorAsLastPosition, [&docs] { docs.bookmarks().RememberCaretAsLastPosition(); });
  set(h.storeDocumentMemory, [&docs] { docs.bookmarks().StoreDocumentMemory(); });
  set(h.openFile,
      [&docs](const QString &path, bool asHtmlSource) { return docs.files().OPENFILE(path, asHtmlSource); });
  set(h.save, [&docs] { docs.files().File_Save_ActionExecute(); });
  set(h.addToRecent, [&docs](const QString &path) {
    // The path is added first, and then the recent list is updated from it.
    docs.bookmarks().AddToRecentList(path);
    docs.bookmarks().UpdateRecentList();
  });
  set(h.writeRecentList, [&docs] { docs.bookmarks().WriteRecentList(); });
  set(h.forgetNamedBookmarks, [&docs] { docs.bookmarks().current().clearBookmarks(); });
}

// All eight document entries are cleared, including any set before connectDocumentHooks ran. From
// then on, per MainWindowHooks, no file counts as attached and nothing is opened or saved.
void TNotepad::disconnectDocumentHooks() {
  MainWindowHooks &h = m_hooks;
  h.fileAttached = {};
  h.rememberCursorAsLastPosition = {};
  h.storeDocumentMemory = {};
  h.openFile = {};
  h.save = {};
  h.addToRecent = {};
  h.writeRecentList = {};
  h.forgetNamedBookmarks = {};
}

// ---- DocumentWindowApi

bool TNotepad::windowActive() const {
  return isActiveWindow();
}

// Through the hooks, so that a stand-in for the reading commands counts here too.
bool TNotepad::isReading() const {
  // An empty hook counts as not reading.
  return m_hooks.isReading && m_hooks.isReading();
}

// With no hook set, this does nothing.
void TNotepad::stopReading() {
  if (m_hooks.stopReading)
    m_hooks.stopReading();
}

// Unlike isReading and stopReading, this calls m_readingCommands directly, bypassing the hooks, so
// the reading commands must already exist.
void TNotepad::readHelp(int number) {
  m_readingCommands->ReadHelp(number);
}

// These three return the values held in m_options, without reading the options file.
bool TNotepad::lastPositionActive() const {
  return m_options.lastPosActive;
}

bool TNotepad::fontOverride() const {
  return m_options.fontOverride;
}

int TNotepad::readingColor() const {
  return m_options.readingColor;
}

// The font comes from the options file as it stands now, not from m_options. It is applied to the
// whole text, the same way DropFiles does when fontOverride is set.
void TNotepad::applyStoredFontToWholeText() {
  TProfileIni ini(m_folders.optionsFile);
  applyEditorFont(*m_ui.TEXT, ProgramOptions::read(ini, QSize()), /*wholeText=*/true);
}

} // namespace orlavo
