// The main window's commands, its menu bar and its pop-up menus.
#include "app/ui/MainWindowUi.h"

#include "widgets/ActionLink.h"
#include "widgets/UiIcons.h"

#include <QMainWindow>

namespace orlavo {

namespace {

// The picture number the menu painter shows beside an item (0: none).
void setMenuPicture(QAction *action, int helpContext) {
  // Stored as the action's dynamic property "HelpContext", so whatever paints the menu looks it up
  // on the item's action by that name; this helper only writes it.
  action->setProperty("HelpContext", helpContext);
}

// One row per command: member, objectName, caption, hint, shortcuts, icon from the
// desktop theme with the fallback the style or a symbol gives, checkable, and the
// picture number the menu painter shows beside the item (0: none).
struct ActionRow {
  // A pointer to a MainWindowUi field, so the single loop in createActions can store each new
  // action in its own member through this->*member instead of one assignment per command.
  QAction *MainWindowUi::*member;
  // Given to newAction as the action's object name; every row repeats its member's name here.
  const char *name;
  const char *caption;
  const char *hint;
  // Two places at most: Read_Action uses both, F9 and Ctrl+1, while a row written {} leaves both
  // empty, so that command gets no shortcut at all.
  QKeyCombination keys[2]; // unused places stay empty
  // Desktop theme icon name; nullptr means the table gives the action no icon, whatever
  // iconFallback and iconSymbol hold.
  const char *iconTheme;
  QStyle::StandardPixmap iconFallback; // SP_CustomBase: use iconSymbol
  // Read only when iconTheme is set and iconFallback is SP_CustomBase; every such row carries a
  // symbol, so the loop never passes nullptr to fromUtf16.
  const char16_t *iconSymbol;
  // Copied straight to setCheckable; the three paragraph-alignment rows say false but are made
  // checkable again when they join AlignGroup.
  bool checkable;
  // Zero leaves the HelpContext property unset rather than writing 0 into it.
  int menuPicture;
};

// clang-format off
const ActionRow kActionRows[] = {
    {&MainWindowUi::File_New_Action, "File_New_Action", "&New", "Create a new document", {Qt::CTRL | Qt::Key_N}, "document-new", QStyle::SP_FileIcon, nullptr, false, 1},
    {&MainWindowUi::File_Open_Action, "File_Open_Action", "&Open...", "Open an existing document", {Qt::CTRL | Qt::Key_O}, "document-open", QStyle::SP_DialogOpenButton, nullptr, false, 2},
    {&MainWindowUi::File_Save_Action, "File_Save_Action", "&Save", "Save the document", {Qt::CTRL | Qt::Key_S}, "document-save", QStyle::SP_DialogSaveButton, nullptr, false, 3},
    {&MainWindowUi::File_SaveAs_Action, "File_SaveAs_Action", "Save &As...", "Save the document under a new name", {}, "document-save-as", QStyle::SP_DialogSaveButton, nullptr, false, 0},
    {&MainWindowUi::PageSetup_Action, "PageSetup_Action", "Page Set&up...", "Set up the printed page", {}, "document-page-setup", QStyle::SP_CustomBase, u"\u25ad", false, 0},
    {&MainWindowUi::File_Print_Action, "File_Print_Action", "&Print...", "Print the document", {Qt::CTRL | Qt::Key_P}, "document-print", QStyle::SP_CustomBase, u"\u2399", false, 11},
    {&MainWindowUi::Preferences_Action, "Preferences_Action", "Prefere&nces...", "Change the program's settings", {}, "preferences-system", QStyle::SP_FileDialogDetailedView, nullptr, false, 0},
    {&MainWindowUi::Exit_Action, "Exit_Action", "E&xit", "Close the program", {Qt::ALT | Qt::Key_F4}, "application-exit", QStyle::SP_DialogCloseButton, nullptr, false, 10},
    {&MainWindowUi::Undo_Action, "Undo_Action", "&Undo", "Undo the last change", {Qt::CTRL | Qt::Key_Z}, "edit-undo", QStyle::SP_ArrowBack, nullptr, false, 9},
    {&MainWindowUi::Edit_Cut_Action, "Edit_Cut_Action", "Cu&t", "Cut the selection to the clipboard", {Qt::CTRL | Qt::Key_X}, "edit-cut", QStyle::SP_CustomBase, u"\u2702", false, 4},
    {&MainWindowUi::Edit_Copy_Action, "Edit_Copy_Action", "&Copy", "Copy the selection to the clipboard", {Qt::CTRL | Qt::Key_C}, "edit-copy", QStyle::SP_FileDialogContentsView, nullptr, false, 5},
    {&MainWindowUi::Edit_Paste_Action, "Edit_Paste_Action", "&Paste", "Paste from the clipboard", {Qt::CTRL | Qt::Key_V}, "edit-paste", QStyle::SP_DialogApplyButton, nullptr, false, 6},
    {&MainWindowUi::Delete_Action, "Delete_Action", "&Delete", "Delete the selection", {Qt::CTRL | Qt::Key_Delete}, "edit-delete", QStyle::SP_TrashIcon, nullptr, false, 7},
    {&MainWindowUi::Edit_Find_Action, "Edit_Find_Action", "&Find...", "Find text in the document", {Qt::CTRL | Qt::Key_F}, "edit-find", QStyle::SP_FileDialogContentsView, nullptr, false, 12},
    {&MainWindowUi::FindNext_Action, "FindNext_Action", "Find &Next", "Repeat the last search", {Qt::Key_F3}, nullptr, QStyle::SP_CustomBase, nullptr, false, 0},
    {&MainWindowUi::Edit_Replace_Action, "Edit_Replace_Action", "&Replace...", "Replace text in the document", {Qt::CTRL | Qt::Key_H}, "edit-find-replace", QStyle::SP_BrowserReload, nullptr, false, 13},
    {&MainWindowUi::GoToLine_Action, "GoToLine_Action", "&Go to Line...", "Move the cursor to a line", {Qt::CTRL | Qt::Key_G}, nullptr, QStyle::SP_CustomBase, nullptr, false, 0},
    {&MainWindowUi::SelectAll_Action, "SelectAll_Action", "Select &All", "Select the whole text", {Qt::CTRL | Qt::Key_A}, "edit-select-all", QStyle::SP_CustomBase, u"\u2630", false, 0},
    {&MainWindowUi::DateTime_Action, "DateTime_Action", "Insert Date and &Time", "Insert the current date and time", {Qt::Key_F5}, nullptr, QStyle::SP_CustomBase, nullptr, false, 0},
    {&MainWindowUi::Edit_Speller_Action, "Edit_Speller_Action", "Check Up &Spelling...", "Check the spelling of the document", {Qt::Key_F7}, "tools-check-spelling", QStyle::SP_CustomBase, u"\u2713", false, 20},
    {&MainWindowUi::StandardToolbar_Action, "StandardToolbar_Action", "&Standard Toolbar", "Show or hide the standard toolbar", {}, nullptr, QStyle::SP_CustomBase, nullptr, true, 0},
    {&MainWindowUi::FormatToolBar_Action, "FormatToolBar_Action", "&Format Toolbar", "Show or hide the format toolbar", {}, nullptr, QStyle::SP_CustomBase, nullptr, true, 0},
    {&MainWindowUi::SpeechToolbar_Action, "SpeechToolbar_Action", "S&peech Toolbar", "Show or hide the speech toolbar", {}, nullptr, QStyle::SP_CustomBase, nullptr, true, 0},
    {&MainWindowUi::VoiceToolbar_Action, "VoiceToolbar_Action", "&Voice Toolbar", "Show or hide the voice toolbar", {}, nullptr, QStyle::SP_CustomBase, nullptr, true, 0},
    {&MainWindowUi::View_Status_Menu_Item, "View_Status_Menu_Item", "Status &Bar", "Show or hide the status bar", {}, nullptr, QStyle::SP_CustomBase, nullptr, true, 0},
    {&MainWindowUi::LeftAlign_Action, "LeftAlign_Action", "&Left", "Align the paragraph to the left", {}, "format-justify-left", QStyle::SP_CustomBase, u"\u2261", false, 0},
    {&MainWindowUi::CenterAlign_Action, "CenterAlign_Action", "&Center", "Center the paragraph", {}, "format-justify-center", QStyle::SP_CustomBase, u"\u2261", false, 0},
    {&MainWindowUi::RightAlign_Action, "RightAlign_Action", "&Right", "Align the paragraph to the right", {}, "format-justify-right", QStyle::SP_CustomBase, u"\u2261", false, 0},
    {&MainWindowUi::Left_, "Left_", "Left", "Text align: Left", {}, nullptr, QStyle::SP_CustomBase, nullptr, true, 0},
    {&MainWindowUi::Center_, "Center_", "Center", "Text align: Center", {}, nullptr, QStyle::SP_CustomBase, nullptr, true, 0},
    {&MainWindowUi::Right_, "Right_", "Right", "Text align: Right", {}, nullptr, QStyle::SP_CustomBase, nullptr, true, 0},
    {&MainWindowUi::WordWrap_Action, "WordWrap_Action", "&Word wrap", "Wrap long lines at the window's edge", {}, nullptr, QStyle::SP_CustomBase, nullptr, true, 0},
    {&MainWindowUi::Bold_Font_Style, "Bold_Font_Style", "&Bold", "Bold text", {Qt::CTRL | Qt::Key_B}, nullptr, QStyle::SP_CustomBase, nullptr, true, 0},
    {&MainWindowUi::Italic_Font_Style, "Italic_Font_Style", "&Italic", "Italic text", {Qt::CTRL | Qt::Key_I}, nullptr, QStyle::SP_CustomBase, nullptr, true, 0},
    {&MainWindowUi::Underline_Font_Style, "Underline_Font_Style", "&Underline", "Underlined text", {Qt::CTRL | Qt::Key_U}, nullptr, QStyle::SP_CustomBase, nullptr, true, 0},
    {&MainWindowUi::Font_Action, "Font_Action", "&Font...", "Choose the font of the selection", {}, "preferences-desktop-font", QStyle::SP_CustomBase, u"A", false, 0},
    {&MainWindowUi::Format_TextColor_Menu_Item, "Format_TextColor_Menu_Item", "&Text color...", "Change the color of the selected text", {}, "format-text-color", QStyle::SP_CustomBase, u"A", false, 0},
    {&MainWindowUi::Format_BackgroundColor_Menu_Item, "Format_BackgroundColor_Menu_Item", "&Background color...", "Choose the editor's background color", {}, nullptr, QStyle::SP_CustomBase, nullptr, false, 0},
    {&MainWindowUi::InsertQBK_Action, "InsertQBK_Action", "Insert &Quick Bookmark", "Remember the cursor position as the quick bookmark", {Qt::CTRL | Qt::ALT | Qt::Key_Q}, "bookmark-new", QStyle::SP_CustomBase, u"\u2691", false, 14},
    {&MainWindowUi::GoToQBK_Action, "GoToQBK_Action", "&Jump to Quick Bookmark", "Move the cursor to the quick bookmark", {Qt::CTRL | Qt::Key_Q}, "go-jump", QStyle::SP_ArrowForward, nullptr, false, 15},
    {&MainWindowUi::CustomBK_Action, "CustomBK_Action", "Insert &Named Bookmark...", "Remember the cursor position under a name", {Qt::CTRL | Qt::Key_F4}, "bookmark-new", QStyle::SP_CustomBase, u"\u2691", false, 16},
    {&MainWindowUi::GoToNamedBk_Action, "GoToNamedBk_Action", "Jump to Na&med Bookmark...", "Choose a named bookmark and move the cursor to it", {Qt::SHIFT | Qt::Key_F4}, nullptr, QStyle::SP_CustomBase, nullptr, false, 0},
    {&MainWindowUi::Read_Action, "Read_Action", "&Read", "Read the text aloud", {Qt::Key_F9, Qt::CTRL | Qt::Key_1}, "media-playback-start", QStyle::SP_MediaPlay, nullptr, false, 18},
    {&MainWindowUi::StopReading_Action, "StopReading_Action", "&Stop", "Stop reading (Esc)", {Qt::Key_Escape}, "media-playback-stop", QStyle::SP_MediaStop, nullptr, false, 0},
    {&MainWindowUi::ReadBegin_Action, "ReadBegin_Action", "Read From the &Beginning", "Read the whole text aloud from its beginning", {Qt::Key_F10}, "media-skip-backward", QStyle::SP_MediaSkipBackward, nullptr, false, 19},
    {&MainWindowUi::ReadCliboard_Action, "ReadCliboard_Action", "Read &Clipboard", "Read the text on the clipboard aloud", {Qt::Key_F12}, "edit-paste", QStyle::SP_DialogApplyButton, nullptr, false, 0},
    {&MainWindowUi::ReadToFile_Action, "ReadToFile_Action", "Record speech to audio &file...", "Record the spoken text to a WAV, MP3 or WMA file", {Qt::CTRL | Qt::ALT | Qt::Key_R}, "media-record", QStyle::SP_DriveHDIcon, nullptr, false, 0},
    {&MainWindowUi::MainMenu_TypeAndRead_Action, "MainMenu_TypeAndRead_Action", "&Type and Read", "Speak every word or sentence as you type it", {Qt::Key_F11}, nullptr, QStyle::SP_CustomBase, nullptr, true, 0},
    {&MainWindowUi::MainMenu_VoiceInfo_Action, "MainMenu_VoiceInfo_Action", "&Information about voice", "Show what the engine reports about the selected voice", {Qt::ALT | Qt::Key_I}, "dialog-information", QStyle::SP_MessageBoxInformation, nullptr, false, 21},
    {&MainWindowUi::HelpContents_Action, "HelpContents_Action", "&Contents...", "Open the help", {Qt::Key_F1}, "help-contents", QStyle::SP_DialogHelpButton, nullptr, false, 8},
    {&MainWindowUi::QuickStart_Action, "QuickStart_Action", "&Quick Start...", "How to start reading texts aloud", {}, nullptr, QStyle::SP_CustomBase, nullptr, false, 0},
    {&MainWindowUi::GetMoreVoices_Action, "GetMoreVoices_Action", "&Get More Voices...", "Voices for other languages to download", {}, nullptr, QStyle::SP_CustomBase, nullptr, false, 0},
    {&MainWindowUi::Help_Info_Menu_Item, "Help_Info_Menu_Item", "&Useful information", "Show or hide the information panel with tips and links", {}, nullptr, QStyle::SP_CustomBase, nullptr, true, 0},
    {&MainWindowUi::Help_BugReport_Menu_Item, "Help_BugReport_Menu_Item", "Send &bug report...", "Tell the maker about a fault", {}, nullptr, QStyle::SP_CustomBase, nullptr, false, 0},
    {&MainWindowUi::Help_Plugin_Menu_Item, "Help_Plugin_Menu_Item", "Install &plugin for DOC, HTML and PDF support...", "Download the converter that opens Word, HTML and PDF documents", {}, nullptr, QStyle::SP_CustomBase, nullptr, false, 0},
    {&MainWindowUi::About_Action, "About_Action", "&About...", "Program name, version and maker", {}, nullptr, QStyle::SP_CustomBase, nullptr, false, 0},
    {&MainWindowUi::VoicesListMenu_RefreshList_Action, "VoicesListMenu_RefreshList_Action", "&Refresh list", "Look for installed voices again", {}, nullptr, QStyle::SP_CustomBase, nullptr, false, 0},
    {&MainWindowUi::VoicesListMenu_AllVoices_Action, "VoicesListMenu_AllVoices_Action", "&All available voices", "List the voices of both engines", {}, nullptr, QStyle::SP_CustomBase, nullptr, false, 0},
    {&MainWindowUi::VoicesListMenu_SAPI5Only_Action, "VoicesListMenu_SAPI5Only_Action", "&eSpeak NG voices", "List only the eSpeak NG voices", {}, nullptr, QStyle::SP_CustomBase, nullptr, false, 0},
    {&MainWindowUi::VoicesListMenu_SAPI4Only_Action, "VoicesListMenu_SAPI4Only_Action", "&Flite voices", "List only the Flite voices", {}, nullptr, QStyle::SP_CustomBase, nullptr, false, 0},
    {&MainWindowUi::VoicesListMenu_Alphabet_Action, "VoicesListMenu_Alphabet_Action", "&Alphabetical", "Sort the voices by name", {}, nullptr, QStyle::SP_CustomBase, nullptr, false, 0},
    {&MainWindowUi::VoicesListMenu_SAPI4First_Action, "VoicesListMenu_SAPI4First_Action", "&Flite first", "List the Flite voices before the others", {}, nullptr, QStyle::SP_CustomBase, nullptr, false, 0},
    {&MainWindowUi::VoicesListMenu_SAPI5First_Action, "VoicesListMenu_SAPI5First_Action", "&eSpeak NG first", "List the eSpeak NG voices before the others", {}, nullptr, QStyle::SP_CustomBase, nullptr, false, 0},
    {&MainWindowUi::URLMenu_OpenLink_Action, "URLMenu_OpenLink_Action", "&Open link address", "Open the link in the web browser", {}, nullptr, QStyle::SP_CustomBase, nullptr, false, 0},
    {&MainWindowUi::URLMenu_CopyLink_Action, "URLMenu_CopyLink_Action", "&Copy link address", "Copy the link's address to the clipboard", {}, nullptr, QStyle::SP_CustomBase, nullptr, false, 0},
};
// clang-format on

} // namespace

// Builds every command from kActionRows in table order, then the numbered recent and bookmark
// actions, then menu roles, starting check marks and exclusive groups, and finally disables
// everything except Exit and the status bar toggle. createMenus and createPopupMenus read the
// fields set here, so this must run before them.
void MainWindowUi::createActions(QMainWindow *window) {
  for (const ActionRow &row : kActionRows) {
    QAction *action = newAction(window, row.name, row.caption, row.hint);
    // Each field is filled here before any later code names it; Exit_Action, About_Action and the
    // group members are used through their fields only after the loop has set them.
    this->*row.member = action;
    QList<QKeySequence> shortcuts;
    // Empty combinations are dropped, so Read_Action ends with two shortcuts and Save As with an
    // empty list, which setShortcuts treats as no shortcut.
    for (QKeyCombination key : row.keys)
      if (key != QKeyCombination())
        shortcuts.append(QKeySequence(key));
    action->setShortcuts(shortcuts);
    // Rows without a theme name get no icon here; Left_, Center_ and Right_ receive theirs further
    // down by copying from the alignment menu actions.
    if (row.iconTheme)
      action->setIcon(row.iconFallback == QStyle::SP_CustomBase
                          ? themedIcon(row.iconTheme, QString::fromUtf16(row.iconSymbol))
                          : themedIcon(row.iconTheme, row.iconFallback));
    action->setCheckable(row.checkable);
    if (row.menuPicture)
      setMenuPicture(action, row.menuPicture);
  }
  createNumberedActions(window);
  // QuitRole and AboutRole let Qt move these two items into the application menu on platforms
  // whose menu bar has one; elsewhere they stay where the menus put them.
  Exit_Action->setMenuRole(QAction::QuitRole);
  // Exit is connected here, not by a subsystem, because it stays enabled below and so must work
  // from the start; it closes the window through the window's normal close handling.
  QObject::connect(Exit_Action, &QAction::triggered, window, &QMainWindow::close);
  About_Action->setMenuRole(QAction::AboutRole);

  // All four toolbars and the status bar are shown at start.
  for (QAction *a : {StandardToolbar_Action, FormatToolBar_Action, SpeechToolbar_Action, VoiceToolbar_Action,
                     View_Status_Menu_Item})
    a->setChecked(true);
  // QActionGroup is exclusive by default, so checking one alignment unchecks the other two; the
  // rows left these three uncheckable, so setCheckable must come before they are added.
  AlignGroup = new QActionGroup(window);
  for (QAction *a : {LeftAlign_Action, CenterAlign_Action, RightAlign_Action}) {
    a->setCheckable(true);
    AlignGroup->addAction(a);
  }
  // Left alignment is the starting state of the group.
  LeftAlign_Action->setChecked(true);
  // Left_, Center_ and Right_ have no theme name in their rows, so they borrow the alignment menu
  // actions' icons; this relies on the loop above having set those icons already.
  Left_->setIcon(LeftAlign_Action->icon());
  Center_->setIcon(CenterAlign_Action->icon());
  Right_->setIcon(RightAlign_Action->icon());
  // Left_ is not in AlignGroup, so its check mark is set apart from LeftAlign_Action's, and
  // nothing here keeps Left_, Center_ and Right_ exclusive.
  Left_->setChecked(true);
  WordWrap_Action->setChecked(true);
  // The three sorting choices become exclusive in the same way as the alignment ones, but none of
  // them is checked here.
  VoiceSortingGroup = new QActionGroup(window);
  for (QAction *a :
       {VoicesListMenu_Alphabet_Action, VoicesListMenu_SAPI4First_Action, VoicesListMenu_SAPI5First_Action}) {
    a->setCheckable(true);
    VoiceSortingGroup->addAction(a);
  }

  // Only what works today is enabled; each subsystem enables its commands when it
  // connects them.
  for (QAction *action : allActions())
    action->setEnabled(false);
  // Exit and the status bar toggle are the two commands left usable when this function returns.
  Exit_Action->setEnabled(true);
  View_Status_Menu_Item->setEnabled(true);
}

// The recent documents' places and the named bookmarks' menu items, hidden until filled.
void MainWindowUi::createNumberedActions(QMainWindow *window) {
  // Pointers to the five fields let one loop create and store them; i = 0 gives "Recent1_Action",
  // and the array length must stay equal to the loop bound of 5.
  QAction **recent[] = {&Recent1_Action, &Recent2_Action, &Recent3_Action, &Recent4_Action, &Recent5_Action};
  for (int i = 0; i < 5; ++i) {
    const QByteArray name = "Recent" + QByteArray::number(i + 1) + "_Action";
    *recent[i] = newAction(window, name.constData(), "", "Open recent document");
    (*recent[i])->setVisible(false);
  }
  // Same pattern for the ten bookmark actions, where i = 9 gives "BK10"; the array and the bound
  // of 10 must match.
  QAction **bookmarks[] = {&BK1, &BK2, &BK3, &BK4, &BK5, &BK6, &BK7, &BK8, &BK9, &BK10};
  for (int i = 0; i < 10; ++i) {
    const QByteArray name = "BK" + QByteArray::number(i + 1);
    *bookmarks[i] = newAction(window, name.constData(), "", "Jump to this bookmark");
    (*bookmarks[i])->setVisible(false);
  }
}

// Sets up the menu bar and its seven headers, whose order of creation is their order on the bar,
// then fills each header; the fill functions add the action fields set by createActions, so that
// must have run first.
void MainWindowUi::createMenus(QMainWindow *window) {
  named(ProgramMenu = new QMenuBar(window), "ProgramMenu");
  window->setMenuBar(ProgramMenu);
  // Takes the field by reference so the lambda stores the new menu in it; every header is parented
  // to the menu bar and gets the same Tag value 777 on its menu action.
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
  // The fill functions read the header fields set just above, so they must come after the header
  // calls.
  fillFileMenu();
  fillEditAndViewMenus();
  fillFormatMenu();
  fillBookmarksReadingAndHelpMenus();
}

// File menu: document commands, page setup and print, preferences, then five recent-document items
// between the N7 separator and Exit.
void MainWindowUi::fillFileMenu() {
  QMenu *m = File_Menu_Header;
  m->addActions({File_New_Action, File_Open_Action, File_Save_Action, File_SaveAs_Action});
  m->addSeparator();
  m->addActions({PageSetup_Action, File_Print_Action});
  m->addSeparator();
  m->addAction(Preferences_Action);
  N7 = named(m->addSeparator(), "N7");
  N7->setVisible(false); // shown with the first recent document
  // Each item is made by newMenuItem from the matching hidden Recent action and kept in its own
  // RecentItem field; index i pairs the two arrays, so both must list the five in the same order.
  QAction **items[] = {&RecentItem_1, &RecentItem_2, &RecentItem_3, &RecentItem_4, &RecentItem_5};
  QAction *recent[] = {Recent1_Action, Recent2_Action, Recent3_Action, Recent4_Action, Recent5_Action};
  for (int i = 0; i < 5; ++i) {
    const QByteArray name = "RecentItem_" + QByteArray::number(i + 1);
    *items[i] = newMenuItem(m, name.constData(), recent[i]);
    setMenuPicture(*items[i], -i); // item 1 has none; items 2 to 5 carry -1 to -4
  }
  m->addSeparator();
  m->addAction(Exit_Action);
}

// Edit menu in groups ending with the speller, then the View menu with the four toolbar toggles
// and the status bar toggle above the Visual Style submenu.
void MainWindowUi::fillEditAndViewMenus() {
  QMenu *m = Edit_Menu_Header;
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
  // addMenu creates the submenu as a child of the View menu; it stays empty here.
  View_VisualStyle_Menu_Item =
      named(m->addMenu(QStringLiteral("Visual St&yle")), "View_VisualStyle_Menu_Item");
  View_VisualStyle_Menu_Item->menuAction()->setStatusTip(QStringLiteral("Choose the look of the program"));
  View_VisualStyle_Menu_Item->menuAction()->setEnabled(false); // filled by the style loader
}

// Format menu: a Text Align submenu holding the three grouped alignment actions, word wrap, a Font
// Style submenu, the font dialog and the two color commands.
void MainWindowUi::fillFormatMenu() {
  QMenu *m = Format_Menu_Header;
  QMenu *align = m->addMenu(QStringLiteral("Text &Align"));
  // TextAlign_Action is the submenu's own entry in the Format menu, not a command of its own; its
  // status tip is what shows when the pointer rests on Text Align.
  TextAlign_Action = named(align->menuAction(), "TextAlign_Action");
  TextAlign_Action->setStatusTip(QStringLiteral("Alignment of the paragraph"));
  align->addActions({LeftAlign_Action, CenterAlign_Action, RightAlign_Action});
  m->addAction(WordWrap_Action);
  m->addSeparator();
  Format_FontStyles_Menu_Item =
      named(m->addMenu(QStringLiteral("Font &Style")), "Format_FontStyles_Menu_Item");
  Format_FontStyles_Menu_Item->menuAction()->setStatusTip(QStringLiteral("Bold, italic and underlined text"));
  // Bold and italic are added directly, while underline goes through newMenuItem so that its item
  // has a field of its own.
  Format_FontStyles_Menu_Item->addActions({Bold_Font_Style, Italic_Font_Style});
  Format_UnderlineStyle_Menu_Item =
      newMenuItem(Format_FontStyles_Menu_Item, "Format_UnderlineStyle_Menu_Item", Underline_Font_Style);
  m->addAction(Font_Action);
  m->addSeparator();
  m->addActions({Format_TextColor_Menu_Item, Format_BackgroundColor_Menu_Item});
}

// Bookmarks menu with the quick and named bookmark commands, then the Reading and Help menus.
void MainWindowUi::fillBookmarksReadingAndHelpMenus() {
  QMenu *m = Bookmarks_Menu_Header;
  m->addActions({InsertQBK_Action, GoToQBK_Action});
  m->addSeparator();
  m->addActions({CustomBK_Action, GoToNamedBk_Action});

  m = Reading_Menu_Header;
  // Read, Read From the Beginning, Read Clipboard and Record go through newMenuItem and get their
  // own item fields; Stop and Type and Read are added as plain actions.
  Reading_Read_Menu_Item = newMenuItem(m, "Reading_Read_Menu_Item", Read_Action);
  m->addAction(StopReading_Action);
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

// Context menus parented to the main window; they reuse the same QAction objects as the menu bar,
// so enabling, disabling or checking a command changes it in both places.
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
  // Holds the ten hidden BK actions in order, so an entry appears only once its action is made
  // visible.
  BookmarksMenu->addActions({BK1, BK2, BK3, BK4, BK5, BK6, BK7, BK8, BK9, BK10});

  // Voice list menu: a refresh command, a Show in list submenu with three plain actions, and a
  // List sorting submenu whose three actions form the exclusive VoiceSortingGroup.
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

  // Link menu with the open and copy commands.
  named(URLMenu = new QMenu(window), "URLMenu");
  URLMenu->addActions({URLMenu_OpenLink_Action, URLMenu_CopyLink_Action});
}

} // namespace orlavo
