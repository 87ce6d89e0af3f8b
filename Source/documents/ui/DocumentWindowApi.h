#pragma once

#include <QString>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTextEdit;
class QToolButton;
class QWidget;

namespace orlavo {

struct AppFolders;
class FontFamilyBox;

// The main window's controls that the document commands drive: the editor, the File,
// Edit, Format and bookmark commands, the recent list, the format toolbar, the link
// menu and the status bar's document fields. The window owns them; they outlive the
// document commands.
struct DocumentWidgets {
  QTextEdit *TEXT = nullptr;
  QMenu *TextPopupMenu = nullptr; // the editor's context menu
  QMenu *URLMenu = nullptr;       // context menu of a link in the text
  QAction *URLMenu_OpenLink_Action = nullptr;
  QAction *URLMenu_CopyLink_Action = nullptr;

  QAction *File_New_Action = nullptr;
  QAction *File_Open_Action = nullptr;
  QAction *File_Save_Action = nullptr;
  QAction *File_SaveAs_Action = nullptr;
  QAction *PageSetup_Action = nullptr;
  QAction *File_Print_Action = nullptr;
  QAction *Recent1_Action = nullptr;
  QAction *Recent2_Action = nullptr;
  QAction *Recent3_Action = nullptr;
  QAction *Recent4_Action = nullptr;
  QAction *Recent5_Action = nullptr;
  QAction *N7 = nullptr; // separator above the recent items
  QAction *Help_Plugin_Menu_Item = nullptr;

  QAction *Undo_Action = nullptr;
  QAction *Edit_Cut_Action = nullptr;
  QAction *Edit_Copy_Action = nullptr;
  QAction *Edit_Paste_Action = nullptr;
  QAction *Delete_Action = nullptr;
  QAction *Edit_Find_Action = nullptr;
  QAction *FindNext_Action = nullptr;
  QAction *Edit_Replace_Action = nullptr;
  QAction *GoToLine_Action = nullptr;
  QAction *SelectAll_Action = nullptr;
  QAction *DateTime_Action = nullptr;

  QAction *Font_Action = nullptr;
  QAction *WordWrap_Action = nullptr;
  QAction *LeftAlign_Action = nullptr;
  QAction *CenterAlign_Action = nullptr;
  QAction *RightAlign_Action = nullptr;
  // The format toolbar's alignment commands, mirrored with the menu's.
  QAction *Left_ = nullptr;
  QAction *Center_ = nullptr;
  QAction *Right_ = nullptr;
  QAction *Bold_Font_Style = nullptr;
  QAction *Italic_Font_Style = nullptr;
  QAction *Underline_Font_Style = nullptr;
  QAction *Format_UnderlineStyle_Menu_Item = nullptr; // may be absent
  QAction *Format_BackgroundColor_Menu_Item = nullptr;
  FontFamilyBox *Font_List = nullptr;
  QComboBox *Font_Size = nullptr;
  QToolButton *Format_Bold_Style_Button = nullptr;
  QToolButton *Format_Italic_Style_Button = nullptr;
  QToolButton *Format_Underline_Style_Button = nullptr;
  QToolButton *Format_Left_Align_Button = nullptr;
  QToolButton *Format_Center_Align_Button = nullptr;
  QToolButton *Format_Right_Align_Button = nullptr;
  QToolButton *Format_Text_Color_Button = nullptr;

  QAction *InsertQBK_Action = nullptr;
  QAction *GoToQBK_Action = nullptr;
  QAction *CustomBK_Action = nullptr;
  QAction *GoToNamedBk_Action = nullptr;
  // The named bookmarks' menu items.
  QAction *BK1 = nullptr;
  QAction *BK2 = nullptr;
  QAction *BK3 = nullptr;
  QAction *BK4 = nullptr;
  QAction *BK5 = nullptr;
  QAction *BK6 = nullptr;
  QAction *BK7 = nullptr;
  QAction *BK8 = nullptr;
  QAction *BK9 = nullptr;
  QAction *BK10 = nullptr;

  QLabel *Status_Cursor_Pos = nullptr;
  QLabel *Image_Doc_Status = nullptr; // whether the document has been changed
};

// What the document commands ask of the main window besides its controls and the
// document's state.
class DocumentWindowApi {
public:
  virtual ~DocumentWindowApi() = default;
  // Parent of the dialogs the document commands show.
  virtual QWidget *dialogParent() = 0;
  // The editing commands act only while the main window is the active window.
  virtual bool windowActive() const = 0;
  virtual const AppFolders &folders() const = 0;

  // The styled message dialog; returns the button pressed (MessageResult).
  virtual int MessageDialog(const QString &text, int iconKind, const QString &caption, int buttonsKind) = 0;
  // Message text and language text n of the current language; empty when it has none.
  virtual QString MessageText(int n) const = 0;
  virtual QString Lng(int n) const = 0;

  virtual void SetStatusText(const QString &text) = 0;
  virtual void SetBusyCursor(bool busy) = 0;
  // Opens an address, or with lookUp the address of a key of the URL table.
  virtual void OpenWebLink(const QString &nameOrAddress, bool lookUp) = 0;
  virtual bool WriteLog(const QString &line) const = 0;
  // The general error handler: logs the message and shows it; the program goes on.
  virtual void ApplicationEventsException(const QString &message) = 0;

  // Reading aloud: a reading in progress is stopped before another document is opened,
  // and the editor's status waits while one runs.
  virtual bool isReading() const = 0;
  virtual void stopReading() = 0;
  // Speaks a spoken-help text by number.
  virtual void readHelp(int number) = 0;

  // The options the commands follow; the preferences may change them any time.
  virtual bool lastPositionActive() const = 0; // an opened document goes to its last position
  virtual bool fontOverride() const = 0;       // documents from the recent list take the default font
  virtual int readingColor() const = 0;        // colour value of the reading mark
  // Gives the default font, as the options file holds it now, to the whole text.
  virtual void applyStoredFontToWholeText() = 0;
};

} // namespace orlavo
