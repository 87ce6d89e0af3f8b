// The main window's commands, its menu bar and its pop-up menus.
#include "app/ui/MainWindowUi.h"

#include "widgets/ActionLink.h"
#include "widgets/UiIcons.h"

#include <QMainWindow>

namespace orlavo {

namespace {

QKeySequence keys(QKeyCombination combination) {
  return QKeySequence(combination);
}

// The picture number the menu painter shows beside an item (0: none).
void setMenuPicture(QAction *action, int helpContext) {
  action->setProperty("HelpContext", helpContext);
}

} // namespace

void MainWindowUi::createActions(QMainWindow *window) {
  // File.
  File_New_Action = newAction(window, "File_New_Action", "&New", "Create a new document");
  File_New_Action->setShortcut(keys(Qt::CTRL | Qt::Key_N));
  File_New_Action->setIcon(themedIcon("document-new", QStyle::SP_FileIcon));
  File_Open_Action = newAction(window, "File_Open_Action", "&Open...", "Open an existing document");
  File_Open_Action->setShortcut(keys(Qt::CTRL | Qt::Key_O));
  File_Open_Action->setIcon(themedIcon("document-open", QStyle::SP_DialogOpenButton));
  File_Save_Action = newAction(window, "File_Save_Action", "&Save", "Save the document");
  File_Save_Action->setShortcut(keys(Qt::CTRL | Qt::Key_S));
  File_Save_Action->setIcon(themedIcon("document-save", QStyle::SP_DialogSaveButton));
  File_SaveAs_Action =
      newAction(window, "File_SaveAs_Action", "Save &As...", "Save the document under a new name");
  File_SaveAs_Action->setIcon(themedIcon("document-save-as", QStyle::SP_DialogSaveButton));
  PageSetup_Action = newAction(window, "PageSetup_Action", "Page Set&up...", "Set up the printed page");
  PageSetup_Action->setIcon(themedIcon("document-page-setup", QStringLiteral("\u25ad")));
  File_Print_Action = newAction(window, "File_Print_Action", "&Print...", "Print the document");
  File_Print_Action->setShortcut(keys(Qt::CTRL | Qt::Key_P));
  File_Print_Action->setIcon(themedIcon("document-print", QStringLiteral("\u2399")));
  Preferences_Action =
      newAction(window, "Preferences_Action", "Prefere&nces...", "Change the program's settings");
  Preferences_Action->setIcon(themedIcon("preferences-system", QStyle::SP_FileDialogDetailedView));
  QAction **recent[] = {&Recent1_Action, &Recent2_Action, &Recent3_Action, &Recent4_Action, &Recent5_Action};
  for (int i = 0; i < 5; ++i) {
    const QByteArray name = "Recent" + QByteArray::number(i + 1) + "_Action";
    *recent[i] = newAction(window, name.constData(), "", "Open recent document");
    (*recent[i])->setVisible(false); // shown once the recent list has a document for the place
  }
  Exit_Action = newAction(window, "Exit_Action", "E&xit", "Close the program");
  Exit_Action->setShortcut(keys(Qt::ALT | Qt::Key_F4));
  Exit_Action->setIcon(themedIcon("application-exit", QStyle::SP_DialogCloseButton));
  Exit_Action->setMenuRole(QAction::QuitRole);
  QObject::connect(Exit_Action, &QAction::triggered, window, &QMainWindow::close);

  // Edit.
  Undo_Action = newAction(window, "Undo_Action", "&Undo", "Undo the last change");
  Undo_Action->setShortcut(keys(Qt::CTRL | Qt::Key_Z));
  Undo_Action->setIcon(themedIcon("edit-undo", QStyle::SP_ArrowBack));
  Edit_Cut_Action = newAction(window, "Edit_Cut_Action", "Cu&t", "Cut the selection to the clipboard");
  Edit_Cut_Action->setShortcut(keys(Qt::CTRL | Qt::Key_X));
  Edit_Cut_Action->setIcon(themedIcon("edit-cut", QStringLiteral("\u2702")));
  Edit_Copy_Action = newAction(window, "Edit_Copy_Action", "&Copy", "Copy the selection to the clipboard");
  Edit_Copy_Action->setShortcut(keys(Qt::CTRL | Qt::Key_C));
  Edit_Copy_Action->setIcon(themedIcon("edit-copy", QStyle::SP_FileDialogContentsView));
  Edit_Paste_Action = newAction(window, "Edit_Paste_Action", "&Paste", "Paste from the clipboard");
  Edit_Paste_Action->setShortcut(keys(Qt::CTRL | Qt::Key_V));
  Edit_Paste_Action->setIcon(themedIcon("edit-paste", QStyle::SP_DialogApplyButton));
  Delete_Action = newAction(window, "Delete_Action", "&Delete", "Delete the selection");
  Delete_Action->setShortcut(keys(Qt::CTRL | Qt::Key_Delete));
  Delete_Action->setIcon(themedIcon("edit-delete", QStyle::SP_TrashIcon));
  Edit_Find_Action = newAction(window, "Edit_Find_Action", "&Find...", "Find text in the document");
  Edit_Find_Action->setShortcut(keys(Qt::CTRL | Qt::Key_F));
  Edit_Find_Action->setIcon(themedIcon("edit-find", QStyle::SP_FileDialogContentsView));
  FindNext_Action = newAction(window, "FindNext_Action", "Find &Next", "Repeat the last search");
  FindNext_Action->setShortcut(keys(Qt::Key_F3));
  Edit_Replace_Action =
      newAction(window, "Edit_Replace_Action", "&Replace...", "Replace text in the document");
  Edit_Replace_Action->setShortcut(keys(Qt::CTRL | Qt::Key_H));
  Edit_Replace_Action->setIcon(themedIcon("edit-find-replace", QStyle::SP_BrowserReload));
  GoToLine_Action = newAction(window, "GoToLine_Action", "&Go to Line...", "Move the cursor to a line");
  GoToLine_Action->setShortcut(keys(Qt::CTRL | Qt::Key_G));
  SelectAll_Action = newAction(window, "SelectAll_Action", "Select &All", "Select the whole text");
  SelectAll_Action->setShortcut(keys(Qt::CTRL | Qt::Key_A));
  SelectAll_Action->setIcon(themedIcon("edit-select-all", QStringLiteral("\u2630")));
  DateTime_Action =
      newAction(window, "DateTime_Action", "Insert Date and &Time", "Insert the current date and time");
  DateTime_Action->setShortcut(keys(Qt::Key_F5));
  Edit_Speller_Action =
      newAction(window, "Edit_Speller_Action", "Check Up &Spelling...", "Check the spelling of the document");
  Edit_Speller_Action->setShortcut(keys(Qt::Key_F7));
  Edit_Speller_Action->setIcon(themedIcon("tools-check-spelling", QStringLiteral("\u2713")));

  // View: all four toolbars and the status bar are shown at start.
  StandardToolbar_Action =
      newAction(window, "StandardToolbar_Action", "&Standard Toolbar", "Show or hide the standard toolbar");
  FormatToolBar_Action =
      newAction(window, "FormatToolBar_Action", "&Format Toolbar", "Show or hide the format toolbar");
  SpeechToolbar_Action =
      newAction(window, "SpeechToolbar_Action", "S&peech Toolbar", "Show or hide the speech toolbar");
  VoiceToolbar_Action =
      newAction(window, "VoiceToolbar_Action", "&Voice Toolbar", "Show or hide the voice toolbar");
  View_Status_Menu_Item =
      newAction(window, "View_Status_Menu_Item", "Status &Bar", "Show or hide the status bar");
  for (QAction *a : {StandardToolbar_Action, FormatToolBar_Action, SpeechToolbar_Action, VoiceToolbar_Action,
                     View_Status_Menu_Item}) {
    a->setCheckable(true);
    a->setChecked(true);
  }

  // Format.
  LeftAlign_Action = newAction(window, "LeftAlign_Action", "&Left", "Align the paragraph to the left");
  CenterAlign_Action = newAction(window, "CenterAlign_Action", "&Center", "Center the paragraph");
  RightAlign_Action = newAction(window, "RightAlign_Action", "&Right", "Align the paragraph to the right");
  AlignGroup = new QActionGroup(window);
  for (QAction *a : {LeftAlign_Action, CenterAlign_Action, RightAlign_Action}) {
    a->setCheckable(true);
    AlignGroup->addAction(a);
  }
  LeftAlign_Action->setChecked(true);
  LeftAlign_Action->setIcon(themedIcon("format-justify-left", QStringLiteral("\u2261")));
  CenterAlign_Action->setIcon(themedIcon("format-justify-center", QStringLiteral("\u2261")));
  RightAlign_Action->setIcon(themedIcon("format-justify-right", QStringLiteral("\u2261")));
  Left_ = newAction(window, "Left_", "Left", "Text align: Left");
  Center_ = newAction(window, "Center_", "Center", "Text align: Center");
  Right_ = newAction(window, "Right_", "Right", "Text align: Right");
  Left_->setIcon(LeftAlign_Action->icon());
  Center_->setIcon(CenterAlign_Action->icon());
  Right_->setIcon(RightAlign_Action->icon());
  for (QAction *a : {Left_, Center_, Right_})
    a->setCheckable(true);
  Left_->setChecked(true);
  WordWrap_Action =
      newAction(window, "WordWrap_Action", "&Word wrap", "Wrap long lines at the window's edge");
  WordWrap_Action->setCheckable(true);
  WordWrap_Action->setChecked(true);
  Bold_Font_Style = newAction(window, "Bold_Font_Style", "&Bold", "Bold text");
  Bold_Font_Style->setShortcut(keys(Qt::CTRL | Qt::Key_B));
  Italic_Font_Style = newAction(window, "Italic_Font_Style", "&Italic", "Italic text");
  Italic_Font_Style->setShortcut(keys(Qt::CTRL | Qt::Key_I));
  Underline_Font_Style = newAction(window, "Underline_Font_Style", "&Underline", "Underlined text");
  Underline_Font_Style->setShortcut(keys(Qt::CTRL | Qt::Key_U));
  for (QAction *a : {Bold_Font_Style, Italic_Font_Style, Underline_Font_Style})
    a->setCheckable(true);
  Font_Action = newAction(window, "Font_Action", "&Font...", "Choose the font of the selection");
  Font_Action->setIcon(themedIcon("preferences-desktop-font", QStringLiteral("A")));
  Format_BackgroundColor_Menu_Item =
      newAction(window, "Format_BackgroundColor_Menu_Item", "&Background color...",
                "Choose the editor's background color");

  // Bookmarks.
  InsertQBK_Action = newAction(window, "InsertQBK_Action", "Insert &Quick Bookmark",
                               "Remember the cursor position as the quick bookmark");
  InsertQBK_Action->setShortcut(keys(Qt::CTRL | Qt::ALT | Qt::Key_Q));
  InsertQBK_Action->setIcon(themedIcon("bookmark-new", QStringLiteral("\u2691")));
  GoToQBK_Action =
      newAction(window, "GoToQBK_Action", "&Jump to Quick Bookmark", "Move the cursor to the quick bookmark");
  GoToQBK_Action->setShortcut(keys(Qt::CTRL | Qt::Key_Q));
  GoToQBK_Action->setIcon(themedIcon("go-jump", QStyle::SP_ArrowForward));
  CustomBK_Action = newAction(window, "CustomBK_Action", "Insert &Named Bookmark...",
                              "Remember the cursor position under a name");
  CustomBK_Action->setShortcut(keys(Qt::CTRL | Qt::Key_F4));
  CustomBK_Action->setIcon(themedIcon("bookmark-new", QStringLiteral("\u2691")));
  GoToNamedBk_Action = newAction(window, "GoToNamedBk_Action", "Jump to Na&med Bookmark...",
                                 "Choose a named bookmark and move the cursor to it");
  GoToNamedBk_Action->setShortcut(keys(Qt::SHIFT | Qt::Key_F4));

  // Reading.
  Read_Action = newAction(window, "Read_Action", "&Read", "Read the text aloud");
  Read_Action->setShortcuts({keys(Qt::Key_F9), keys(Qt::CTRL | Qt::Key_1)});
  Read_Action->setIcon(themedIcon("media-playback-start", QStyle::SP_MediaPlay));
  ReadBegin_Action = newAction(window, "ReadBegin_Action", "Read From the &Beginning",
                               "Read the whole text aloud from its beginning");
  ReadBegin_Action->setShortcut(keys(Qt::Key_F10));
  ReadBegin_Action->setIcon(themedIcon("media-skip-backward", QStyle::SP_MediaSkipBackward));
  ReadCliboard_Action =
      newAction(window, "ReadCliboard_Action", "Read &Clipboard", "Read the text on the clipboard aloud");
  ReadCliboard_Action->setShortcut(keys(Qt::Key_F12));
  ReadCliboard_Action->setIcon(themedIcon("edit-paste", QStyle::SP_DialogApplyButton));
  ReadToFile_Action = newAction(window, "ReadToFile_Action", "Record speech to audio &file...",
                                "Record the spoken text to a WAV, MP3 or WMA file");
  ReadToFile_Action->setShortcut(keys(Qt::CTRL | Qt::ALT | Qt::Key_R));
  ReadToFile_Action->setIcon(themedIcon("media-record", QStyle::SP_DriveHDIcon));
  MainMenu_TypeAndRead_Action = newAction(window, "MainMenu_TypeAndRead_Action", "&Type and Read",
                                          "Speak every word or sentence as you type it");
  MainMenu_TypeAndRead_Action->setShortcut(keys(Qt::Key_F11));
  MainMenu_TypeAndRead_Action->setCheckable(true);
  MainMenu_VoiceInfo_Action = newAction(window, "MainMenu_VoiceInfo_Action", "&Information about voice",
                                        "Show what the engine reports about the selected voice");
  MainMenu_VoiceInfo_Action->setShortcut(keys(Qt::ALT | Qt::Key_I));
  MainMenu_VoiceInfo_Action->setIcon(themedIcon("dialog-information", QStyle::SP_MessageBoxInformation));

  // Help.
  HelpContents_Action = newAction(window, "HelpContents_Action", "&Contents...", "Open the help");
  HelpContents_Action->setIcon(themedIcon("help-contents", QStyle::SP_DialogHelpButton));
  QuickStart_Action =
      newAction(window, "QuickStart_Action", "&Quick Start...", "How to start reading texts aloud");
  GetMoreVoices_Action = newAction(window, "GetMoreVoices_Action", "&Get More Voices...",
                                   "Voices for other languages to download");
  Help_Info_Menu_Item = newAction(window, "Help_Info_Menu_Item", "&Useful information",
                                  "Show or hide the information panel with tips and links");
  Help_Info_Menu_Item->setCheckable(true);
  Help_BugReport_Menu_Item =
      newAction(window, "Help_BugReport_Menu_Item", "Send &bug report...", "Tell the maker about a fault");
  Help_Plugin_Menu_Item =
      newAction(window, "Help_Plugin_Menu_Item", "Install &plugin for DOC, HTML and PDF support...",
                "Download the converter that opens Word, HTML and PDF documents");
  About_Action = newAction(window, "About_Action", "&About...", "Program name, version and maker");
  About_Action->setMenuRole(QAction::AboutRole);

  // Pop-up menu commands.
  QAction **bookmarks[] = {&BK1, &BK2, &BK3, &BK4, &BK5, &BK6, &BK7, &BK8, &BK9, &BK10};
  for (int i = 0; i < 10; ++i) {
    const QByteArray name = "BK" + QByteArray::number(i + 1);
    *bookmarks[i] = newAction(window, name.constData(), "", "Jump to this bookmark");
    (*bookmarks[i])->setVisible(false); // shown once a named bookmark fills the place
  }
  VoicesListMenu_RefreshList_Action = newAction(window, "VoicesListMenu_RefreshList_Action", "&Refresh list",
                                                "Look for installed voices again");
  VoicesListMenu_AllVoices_Action = newAction(window, "VoicesListMenu_AllVoices_Action",
                                              "&All available voices", "List the voices of both engines");
  VoicesListMenu_SAPI5Only_Action = newAction(window, "VoicesListMenu_SAPI5Only_Action",
                                              "SpeechAPI &5 voices", "List only SpeechAPI 5 voices");
  VoicesListMenu_SAPI4Only_Action = newAction(window, "VoicesListMenu_SAPI4Only_Action",
                                              "SpeechAPI &4 voices", "List only SpeechAPI 4 voices");
  VoicesListMenu_Alphabet_Action =
      newAction(window, "VoicesListMenu_Alphabet_Action", "&Alphabetical", "Sort the voices by name");
  VoicesListMenu_SAPI4First_Action = newAction(window, "VoicesListMenu_SAPI4First_Action",
                                               "SpeechAPI &4 first", "List SpeechAPI 4 voices first");
  VoicesListMenu_SAPI5First_Action = newAction(window, "VoicesListMenu_SAPI5First_Action",
                                               "SpeechAPI &5 first", "List SpeechAPI 5 voices first");
  VoiceSortingGroup = new QActionGroup(window);
  for (QAction *a :
       {VoicesListMenu_Alphabet_Action, VoicesListMenu_SAPI4First_Action, VoicesListMenu_SAPI5First_Action}) {
    a->setCheckable(true);
    VoiceSortingGroup->addAction(a);
  }
  URLMenu_OpenLink_Action =
      newAction(window, "URLMenu_OpenLink_Action", "&Open link address", "Open the link in the web browser");
  URLMenu_CopyLink_Action = newAction(window, "URLMenu_CopyLink_Action", "&Copy link address",
                                      "Copy the link's address to the clipboard");

  // Pictures of the owner-drawn menus.
  const std::pair<QAction *, int> pictures[] = {{File_New_Action, 1},      {File_Open_Action, 2},
                                                {File_Save_Action, 3},     {Edit_Cut_Action, 4},
                                                {Edit_Copy_Action, 5},     {Edit_Paste_Action, 6},
                                                {Delete_Action, 7},        {HelpContents_Action, 8},
                                                {Undo_Action, 9},          {Exit_Action, 10},
                                                {File_Print_Action, 11},   {Edit_Find_Action, 12},
                                                {Edit_Replace_Action, 13}, {InsertQBK_Action, 14},
                                                {GoToQBK_Action, 15},      {CustomBK_Action, 16},
                                                {Read_Action, 18},         {ReadBegin_Action, 19},
                                                {Edit_Speller_Action, 20}, {MainMenu_VoiceInfo_Action, 21}};
  for (const auto &[action, number] : pictures)
    setMenuPicture(action, number);

  // Only what works today is enabled; each subsystem enables its commands when it
  // connects them.
  for (QAction *action : allActions())
    action->setEnabled(false);
  Exit_Action->setEnabled(true);
  View_Status_Menu_Item->setEnabled(true);
}

void MainWindowUi::createMenus(QMainWindow *window) {
  named(ProgramMenu = new QMenuBar(window), "ProgramMenu");
  window->setMenuBar(ProgramMenu);
  auto header = [this](QMenu *&menu, const char *name, const char *caption) {
    menu = named(new QMenu(QString::fromUtf8(caption), ProgramMenu), name);
    menu->menuAction()->setProperty("Tag", 777);
    ProgramMenu->addMenu(menu);
  };
  header(File_Menu_Header, "File_Menu_Header", "&File");
  header(Edit_Menu_Header, "Edit_Menu_Header", "&Edit");
  header(View_Menu_Header, "View_Menu_Header", "&View");
  header(Format_Menu_Header, "Format_Menu_Header", "F&ormat");
  header(Bookmarks_Menu_Header, "Bookmarks_Menu_Header", "&Bookmarks");
  header(Reading_Menu_Header, "Reading_Menu_Header", "&Reading");
  header(Help_Menu_Header, "Help_Menu_Header", "&Help");

  QMenu *m = File_Menu_Header;
  m->addActions({File_New_Action, File_Open_Action, File_Save_Action, File_SaveAs_Action});
  m->addSeparator();
  m->addActions({PageSetup_Action, File_Print_Action});
  m->addSeparator();
  m->addAction(Preferences_Action);
  N7 = named(m->addSeparator(), "N7");
  N7->setVisible(false); // shown with the first recent document
  QAction **items[] = {&RecentItem_1, &RecentItem_2, &RecentItem_3, &RecentItem_4, &RecentItem_5};
  QAction *recent[] = {Recent1_Action, Recent2_Action, Recent3_Action, Recent4_Action, Recent5_Action};
  for (int i = 0; i < 5; ++i) {
    const QByteArray name = "RecentItem_" + QByteArray::number(i + 1);
    *items[i] = newMenuItem(m, name.constData(), recent[i]);
    setMenuPicture(*items[i], -i); // item 1 has none; items 2 to 5 carry -1 to -4
  }
  m->addSeparator();
  m->addAction(Exit_Action);

  m = Edit_Menu_Header;
  m->addAction(Undo_Action);
  m->addSeparator();
  m->addActions({Edit_Cut_Action, Edit_Copy_Action, Edit_Paste_Action, Delete_Action});
  m->addSeparator();
  m->addActions({Edit_Find_Action, FindNext_Action, Edit_Replace_Action, GoToLine_Action});
  m->addSeparator();
  m->addActions({SelectAll_Action, DateTime_Action});
  m->addSeparator();
  m->addAction(Edit_Speller_Action);

  m = View_Menu_Header;
  m->addActions({StandardToolbar_Action, FormatToolBar_Action, SpeechToolbar_Action, VoiceToolbar_Action,
                 View_Status_Menu_Item});
  m->addSeparator();
  View_VisualStyle_Menu_Item =
      named(m->addMenu(QStringLiteral("Visual St&yle")), "View_VisualStyle_Menu_Item");
  View_VisualStyle_Menu_Item->menuAction()->setStatusTip(QStringLiteral("Choose the look of the program"));
  View_VisualStyle_Menu_Item->menuAction()->setEnabled(false); // filled by the style loader

  m = Format_Menu_Header;
  QMenu *align = m->addMenu(QStringLiteral("Text &Align"));
  TextAlign_Action = named(align->menuAction(), "TextAlign_Action");
  TextAlign_Action->setStatusTip(QStringLiteral("Alignment of the paragraph"));
  align->addActions({LeftAlign_Action, CenterAlign_Action, RightAlign_Action});
  m->addAction(WordWrap_Action);
  m->addSeparator();
  Format_FontStyles_Menu_Item =
      named(m->addMenu(QStringLiteral("Font &Style")), "Format_FontStyles_Menu_Item");
  Format_FontStyles_Menu_Item->menuAction()->setStatusTip(QStringLiteral("Bold, italic and underlined text"));
  Format_FontStyles_Menu_Item->addActions({Bold_Font_Style, Italic_Font_Style});
  Format_UnderlineStyle_Menu_Item =
      newMenuItem(Format_FontStyles_Menu_Item, "Format_UnderlineStyle_Menu_Item", Underline_Font_Style);
  m->addAction(Font_Action);
  m->addSeparator();
  m->addAction(Format_BackgroundColor_Menu_Item);

  m = Bookmarks_Menu_Header;
  m->addActions({InsertQBK_Action, GoToQBK_Action});
  m->addSeparator();
  m->addActions({CustomBK_Action, GoToNamedBk_Action});

  m = Reading_Menu_Header;
  Reading_Read_Menu_Item = newMenuItem(m, "Reading_Read_Menu_Item", Read_Action);
  Reading_ReadFromBegin_Menu_Item = newMenuItem(m, "Reading_ReadFromBegin_Menu_Item", ReadBegin_Action);
  m->addSeparator();
  m->addAction(MainMenu_TypeAndRead_Action);
  Reading_ReadClipboard_Menu_Item = newMenuItem(m, "Reading_ReadClipboard_Menu_Item", ReadCliboard_Action);
  Reading_Record_Menu_Item = newMenuItem(m, "Reading_Record_Menu_Item", ReadToFile_Action);
  m->addSeparator();
  m->addAction(MainMenu_VoiceInfo_Action);

  m = Help_Menu_Header;
  m->addActions({HelpContents_Action, QuickStart_Action});
  m->addSeparator();
  m->addActions({GetMoreVoices_Action, Help_Info_Menu_Item});
  m->addSeparator();
  m->addActions({Help_BugReport_Menu_Item, Help_Plugin_Menu_Item});
  m->addSeparator();
  m->addAction(About_Action);
}

void MainWindowUi::createPopupMenus(QMainWindow *window) {
  named(TextPopupMenu = new QMenu(window), "TextPopupMenu");
  TextPopupMenu->addAction(Read_Action);
  TextPopupMenu->addSeparator();
  TextPopupMenu->addAction(Undo_Action);
  TextPopupMenu->addSeparator();
  TextPopupMenu->addActions({Edit_Cut_Action, Edit_Copy_Action, Edit_Paste_Action, Delete_Action});
  TextPopupMenu->addSeparator();
  TextPopupMenu->addAction(SelectAll_Action);
  TextPopupMenu->addSeparator();
  TextPopupMenu->addActions({InsertQBK_Action, GoToQBK_Action, CustomBK_Action, GoToNamedBk_Action});

  named(BookmarksMenu = new QMenu(window), "BookmarksMenu");
  BookmarksMenu->addActions({BK1, BK2, BK3, BK4, BK5, BK6, BK7, BK8, BK9, BK10});

  named(VoicesListMenu = new QMenu(window), "VoicesListMenu");
  VoicesListMenu->addAction(VoicesListMenu_RefreshList_Action);
  VoicesListMenu->addSeparator();
  VoicesListMenu_ShowInList_Menu_Item =
      named(VoicesListMenu->addMenu(QStringLiteral("&Show in list")), "VoicesListMenu_ShowInList_Menu_Item");
  VoicesListMenu_ShowInList_Menu_Item->addActions(
      {VoicesListMenu_AllVoices_Action, VoicesListMenu_SAPI5Only_Action, VoicesListMenu_SAPI4Only_Action});
  VoicesListMenu_ListSorting_Menu_Item =
      named(VoicesListMenu->addMenu(QStringLiteral("&List sorting")), "VoicesListMenu_ListSorting_Menu_Item");
  VoicesListMenu_ListSorting_Menu_Item->addActions(
      {VoicesListMenu_Alphabet_Action, VoicesListMenu_SAPI4First_Action, VoicesListMenu_SAPI5First_Action});

  named(URLMenu = new QMenu(window), "URLMenu");
  URLMenu->addActions({URLMenu_OpenLink_Action, URLMenu_CopyLink_Action});
}

} // namespace orlavo
