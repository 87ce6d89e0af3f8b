#pragma once

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include "widgets/FontFamilyBox.h"
#include "widgets/ToolbarStrip.h"
#include "widgets/UpDown.h"

class QMainWindow;

namespace orlavo {

// Every control of the main window, named as the program's vocabulary names it (each
// member's objectName is its member name). Built once by setupUi; the window's
// behaviour lives in TNotepad and the logic classes it calls. Commands whose behaviour
// is not connected yet are built disabled.
//
// A "menu item" that stands for an action (Reading_Read_Menu_Item for Read_Action, the
// recent items, the underline item) is its own QAction linked to the action: it follows
// the action's state and triggers it, while its caption can also be set on its own.
class MainWindowUi {
public:
  virtual ~MainWindowUi() = default;

  // ---- Editor and the hidden helpers of the client area.
  QTextEdit *TEXT = nullptr;
  QListWidget *LngElements = nullptr;        // message list; hidden except in language debug mode
  QPushButton *SetTextFocusButton = nullptr; // invisible; its click moves the focus into TEXT

  // ---- Main menu.
  QMenuBar *ProgramMenu = nullptr;
  QMenu *File_Menu_Header = nullptr;
  QMenu *Edit_Menu_Header = nullptr;
  QMenu *View_Menu_Header = nullptr;
  QMenu *Format_Menu_Header = nullptr;
  QMenu *Bookmarks_Menu_Header = nullptr;
  QMenu *Reading_Menu_Header = nullptr;
  QMenu *Help_Menu_Header = nullptr;

  // File.
  QAction *File_New_Action = nullptr;
  QAction *File_Open_Action = nullptr;
  QAction *File_Save_Action = nullptr;
  QAction *File_SaveAs_Action = nullptr;
  QAction *PageSetup_Action = nullptr;
  QAction *File_Print_Action = nullptr;
  QAction *Preferences_Action = nullptr;
  QAction *Recent1_Action = nullptr;
  QAction *Recent2_Action = nullptr;
  QAction *Recent3_Action = nullptr;
  QAction *Recent4_Action = nullptr;
  QAction *Recent5_Action = nullptr;
  QAction *N7 = nullptr; // separator above the recent items
  QAction *RecentItem_1 = nullptr;
  QAction *RecentItem_2 = nullptr;
  QAction *RecentItem_3 = nullptr;
  QAction *RecentItem_4 = nullptr;
  QAction *RecentItem_5 = nullptr;
  QAction *Exit_Action = nullptr;

  // Edit.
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
  QAction *Edit_Speller_Action = nullptr;

  // View.
  QAction *StandardToolbar_Action = nullptr;
  QAction *FormatToolBar_Action = nullptr;
  QAction *SpeechToolbar_Action = nullptr;
  QAction *VoiceToolbar_Action = nullptr;
  QAction *View_Status_Menu_Item = nullptr;
  QMenu *View_VisualStyle_Menu_Item = nullptr; // filled with "Style_" + i items by the style loader

  // Format.
  QAction *TextAlign_Action = nullptr; // the "Text align" sub-menu's own item
  QAction *LeftAlign_Action = nullptr;
  QAction *CenterAlign_Action = nullptr;
  QAction *RightAlign_Action = nullptr;
  QActionGroup *AlignGroup = nullptr;
  QAction *WordWrap_Action = nullptr;
  QMenu *Format_FontStyles_Menu_Item = nullptr;
  QAction *Bold_Font_Style = nullptr;
  QAction *Italic_Font_Style = nullptr;
  QAction *Underline_Font_Style = nullptr;
  QAction *Format_UnderlineStyle_Menu_Item = nullptr;
  QAction *Font_Action = nullptr;
  QAction *Format_TextColor_Menu_Item = nullptr; // runs Format_Text_Color_Button
  QAction *Format_BackgroundColor_Menu_Item = nullptr;
  // Toolbar alignment commands, mirrored with the menu's.
  QAction *Left_ = nullptr;
  QAction *Center_ = nullptr;
  QAction *Right_ = nullptr;

  // Bookmarks.
  QAction *InsertQBK_Action = nullptr;
  QAction *GoToQBK_Action = nullptr;
  QAction *CustomBK_Action = nullptr;
  QAction *GoToNamedBk_Action = nullptr;

  // Reading.
  QAction *Read_Action = nullptr;
  QAction *StopReading_Action = nullptr; // Esc; runs StopReading_Button
  QAction *ReadBegin_Action = nullptr;
  QAction *ReadCliboard_Action = nullptr;
  QAction *ReadToFile_Action = nullptr;
  QAction *MainMenu_TypeAndRead_Action = nullptr;
  QAction *MainMenu_VoiceInfo_Action = nullptr;
  QAction *Reading_Read_Menu_Item = nullptr;
  QAction *Reading_ReadFromBegin_Menu_Item = nullptr;
  QAction *Reading_ReadClipboard_Menu_Item = nullptr;
  QAction *Reading_Record_Menu_Item = nullptr;

  // Help.
  QAction *HelpContents_Action = nullptr;
  QAction *QuickStart_Action = nullptr;
  QAction *GetMoreVoices_Action = nullptr;
  QAction *Help_Info_Menu_Item = nullptr;
  QAction *Help_BugReport_Menu_Item = nullptr;
  QAction *Help_Plugin_Menu_Item = nullptr;
  QAction *About_Action = nullptr;

  // ---- Pop-up menus.
  QMenu *TextPopupMenu = nullptr; // the editor's context menu
  QMenu *BookmarksMenu = nullptr; // named-bookmark jump list under Bookmarks_Named_Button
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
  QMenu *VoicesListMenu = nullptr; // the voice box's context menu
  QAction *VoicesListMenu_RefreshList_Action = nullptr;
  QMenu *VoicesListMenu_ShowInList_Menu_Item = nullptr;
  QAction *VoicesListMenu_AllVoices_Action = nullptr;
  QAction *VoicesListMenu_SAPI5Only_Action = nullptr;
  QAction *VoicesListMenu_SAPI4Only_Action = nullptr;
  QMenu *VoicesListMenu_ListSorting_Menu_Item = nullptr;
  QAction *VoicesListMenu_Alphabet_Action = nullptr;
  QAction *VoicesListMenu_SAPI4First_Action = nullptr;
  QAction *VoicesListMenu_SAPI5First_Action = nullptr;
  QActionGroup *VoiceSortingGroup = nullptr;
  QMenu *URLMenu = nullptr; // context menu of a link in the text
  QAction *URLMenu_OpenLink_Action = nullptr;
  QAction *URLMenu_CopyLink_Action = nullptr;

  // ---- Toolbars: the top strip holds the top panel (speech, standard, format) and the voice bar.
  ToolbarStrip *ToolBars = nullptr;
  QWidget *TopToolbarsPanel = nullptr;

  QToolBar *Speech_Toolbar = nullptr;
  QToolButton *StartReading_Button = nullptr;
  QToolButton *StopReading_Button = nullptr;
  QToolButton *ReadFromTheBeginning_Button = nullptr;
  QToolButton *TypeAndRead_Button = nullptr;
  QToolButton *ReadClipboard_Button = nullptr;
  QToolButton *ReadToFile_Button = nullptr;

  QToolBar *Standard_Toolbar = nullptr;
  QToolButton *File_New_Button = nullptr;
  QToolButton *File_Open_Button = nullptr;
  QToolButton *File_Save_Button = nullptr;
  QToolButton *File_Print_Button = nullptr;
  QToolButton *Edit_Cut_Button = nullptr;
  QToolButton *Edit_Copy_Button = nullptr;
  QToolButton *Edit_Paste_Button = nullptr;
  QToolButton *Edit_Find_Button = nullptr;
  QToolButton *Edit_Replace_Button = nullptr;
  QToolButton *Edit_Speller_Button = nullptr;
  QToolButton *Bookmarks_InsertQuick_Button = nullptr;
  QToolButton *Bookmarks_JumpToQuick_Button = nullptr;
  QToolButton *Bookmarks_Named_Button = nullptr; // main part: CustomBK_Action; arrow: BookmarksMenu

  QToolBar *Format_ToolBar = nullptr;
  FontFamilyBox *Font_List = nullptr;
  QComboBox *Font_Size = nullptr;
  QToolButton *Format_Bold_Style_Button = nullptr;
  QToolButton *Format_Italic_Style_Button = nullptr;
  QToolButton *Format_Underline_Style_Button = nullptr;
  QToolButton *Format_Text_Color_Button = nullptr;
  QToolButton *Format_Background_Color_Button = nullptr;
  QToolButton *Format_Left_Align_Button = nullptr;
  QToolButton *Format_Center_Align_Button = nullptr;
  QToolButton *Format_Right_Align_Button = nullptr;

  QToolBar *Voice_ToolBar = nullptr;
  QLabel *Voice_Label = nullptr;
  QComboBox *EnginesComboBox = nullptr;
  QLabel *Label1 = nullptr; // small arrow beside the voice box; a click drops the list down
  QLabel *Speed_Label = nullptr;
  QSlider *SpeedTrackbar = nullptr;
  QLineEdit *SpeedEdit = nullptr;
  UpDown *SpeedUpDown = nullptr;
  QLabel *Pitch_Label = nullptr;
  QSlider *PitchTrackbar = nullptr;
  QLineEdit *PitchEdit = nullptr;
  UpDown *PitchUpDown = nullptr;

  // ---- Information panel on the right edge (collapsed to a 6-pixel strip at start).
  QFrame *InfoPanel = nullptr;
  QWidget *RightPanel = nullptr;
  QToolButton *InfoPanel_CloseButton = nullptr;
  QLabel *Descr_Label = nullptr;
  QLabel *UsefulLinks_Label = nullptr;
  QLabel *Link1 = nullptr;
  QLabel *Link2 = nullptr;
  QLabel *Link3 = nullptr;
  QLabel *Link4 = nullptr;
  QLabel *DoYouKnow_Label = nullptr;
  QFrame *Shape14 = nullptr; // frame round the tip
  QPlainTextEdit *TipText = nullptr;
  QToolButton *PrevTip_Button = nullptr;
  QPushButton *ReadTip_Button = nullptr;
  QToolButton *NextTip_Button = nullptr;

  // ---- Status bar and its panels, left to right.
  QStatusBar *ProgramStatusBar = nullptr;
  QLabel *StatusBar_MainText = nullptr;
  QLabel *Status_Action = nullptr;
  QLabel *Status_Cursor_Pos = nullptr;
  QLabel *Image_Doc_Status = nullptr;
  QProgressBar *ReadProgress = nullptr;
  QWidget *Status_Reading_Progress = nullptr;

  // Open and closed widths of the information panel.
  static constexpr int kInfoPanelOpenWidth = 169;
  static constexpr int kInfoPanelClosedWidth = 6;

  void setupUi(QMainWindow *window);

  // Every named action of the window (menu items included), in creation order.
  QList<QAction *> allActions() const;
  // The control, action or menu whose objectName is name; nullptr when there is none.
  QObject *control(const QString &name) const;
  // Every named object, in creation order.
  const QList<QObject *> &controls() const { return m_controls; }

private:
  template <typename T> T *named(T *object, const char *name) {
    registerControl(object, name);
    return object;
  }
  void registerControl(QObject *object, const char *name);
  QAction *newAction(QObject *parent, const char *name, const char *caption, const char *hint);
  void createNumberedActions(QMainWindow *window);
  void createTipControls();
  void fillFileMenu();
  void fillEditAndViewMenus();
  void fillFormatMenu();
  void fillBookmarksReadingAndHelpMenus();
  QAction *newMenuItem(QMenu *menu, const char *name, QAction *linkedTo);
  QToolButton *newButton(QToolBar *bar, const char *name, const char *hint, const QIcon &icon,
                         QAction *runs = nullptr);

  void createActions(QMainWindow *window);
  void createMenus(QMainWindow *window);
  void createPopupMenus(QMainWindow *window);
  void createToolbars(QMainWindow *window);
  void createSpeechToolbar();
  void createStandardToolbar();
  void createFormatToolbar();
  void createVoiceToolbar();
  void connectVoiceToolbarForAssistiveTechnology();
  void createInfoPanel();
  void createStatusBar(QMainWindow *window);

  QList<QObject *> m_controls;
  QHash<QString, QObject *> m_byName;
};

} // namespace orlavo
