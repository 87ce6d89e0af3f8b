/*
 * Holds the tables that tie numbered language entries to window controls and message texts, and
 * applies a loaded language through a TranslationTarget. Table builds each list with chained
 * calls. Lists for the windows that live for the whole run are built once and applied by
 * applyToWindows in a fixed order. Dialog lists are picked by name from kDialogs and built each
 * time TranslateDialog runs. apply looks up each entry with Lng, so loadBothTexts must fill the
 * English and current texts first; message assignments go into LngElements, whose texts later
 * steps of applyToWindows read back.
 */
#include "localisation/LanguageModule.h"

namespace orlavo {

namespace {

// Builds one list of assignments in the order they are made.
class Table {
public:
  // The window name is kept as a pointer, so it must be a string that lives as long as the list;
  // every caller here passes a literal.
  explicit Table(const char *window = "") : m_window(window) {}
  Table &in(const char *window) {
    m_window = window;
    return *this;
  }
  // Control captions; through pair, an action takes entry e as caption and e + 1 as hint, so 201
  // and 202 both go to File_New_Action.
  Table &cap(int e, const char *c) { return add(TextAssignment::Control, e, c, TextSlot::Caption, 0); }
  Table &hint(int e, const char *c) { return add(TextAssignment::Control, e, c, TextSlot::Hint, 0); }
  // Caption e and hint e + 1.
  Table &pair(int e, const char *c) { return cap(e, c).hint(e + 1, c); }
  Table &title(int e, const char *c) { return add(TextAssignment::Control, e, c, TextSlot::Title, 0); }
  // i is the page number within the page control c.
  Table &page(int e, const char *c, int i) { return add(TextAssignment::Control, e, c, TextSlot::Page, i); }
  // An empty control name addresses the window itself, so this sets the window's caption.
  Table &window(int e) { return cap(e, ""); }
  // A message assignment: entry e becomes message n of LngElements; the window and control are not
  // used for it.
  Table &msg(int e, int n) { return add(TextAssignment::Message, e, "", TextSlot::Caption, n); }
  std::vector<TextAssignment> list;

private:
  // Copies the current window into each new assignment, which is why in() affects only later
  // calls; entries are appended, never replaced, so one control may be assigned twice and apply
  // sets them in this order.
  Table &add(TextAssignment::Kind k, int e, const char *c, TextSlot s, int i) {
    list.push_back(TextAssignment{k, e, m_window, c, s, i});
    return *this;
  }
  const char *m_window;
};

// The message dialog's class name; its four buttons take entries 1 to 4.
const char *const kMessageWindow = "TfrmMessage";

// Message dialog buttons, file dialog titles, status bar hints, please-wait.
std::vector<TextAssignment> sharedWindowTexts() {
  Table t(kMessageWindow);
  t.cap(1, "OK_Button").cap(2, "Yes_Button").cap(3, "No_Button").cap(4, "Cancel_Button");
  // in("") switches back to the main window for the file dialog titles and the status bar hints.
  t.in("").title(5, "OpenDialog").title(6, "SaveDialog");
  t.hint(10, "ReadProgress").hint(11, "Status_Cursor_Pos").hint(12, "Status_Action");
  t.in("TfrmWaiting").cap(19, "PleaseWaitLabel");
  return t.list;
}

std::vector<TextAssignment> stateMessages() {
  // Each pair is entry, then message number, so entry 17 fills message 9; the numbers need not
  // follow each other.
  Table t;
  t.msg(17, 9).msg(16, 10).msg(2316, 26).msg(2318, 28).msg(2319, 29).msg(2317, 30).msg(7, 31).msg(8, 32);
  t.msg(9, 33).msg(13, 34).msg(14, 35).msg(15, 36).msg(18, 37).msg(19, 38).msg(20, 39).msg(21, 40);
  t.msg(22, 41).msg(24, 43).msg(25, 44).msg(26, 45).msg(28, 49).msg(29, 52);
  return t.list;
}

// Menus, toolbars and the information panel.
std::vector<TextAssignment> menusAndToolbars() {
  // Menus and toolbars are on the main window, so this Table keeps its empty window name
  // throughout.
  Table t;
  // Main menu headers.
  t.cap(101, "File_Menu_Header").cap(102, "Edit_Menu_Header").cap(103, "View_Menu_Header");
  t.cap(104, "Format_Menu_Header").cap(105, "Bookmarks_Menu_Header").cap(106, "Reading_Menu_Header");
  t.cap(107, "Help_Menu_Header");
  // File menu.
  t.pair(201, "File_New_Action").pair(203, "File_Open_Action").pair(205, "File_Save_Action");
  t.pair(207, "File_SaveAs_Action").pair(209, "PageSetup_Action").pair(211, "File_Print_Action");
  t.pair(213, "Preferences_Action");
  // All five recent-file actions share the hint of entry 215.
  for (const char *recent :
       {"Recent1_Action", "Recent2_Action", "Recent3_Action", "Recent4_Action", "Recent5_Action"})
    t.hint(215, recent);
  t.pair(216, "Exit_Action");
  // Edit menu.
  t.pair(301, "Undo_Action").pair(303, "Edit_Cut_Action").pair(305, "Edit_Copy_Action");
  t.pair(307, "Edit_Paste_Action").pair(309, "Delete_Action").pair(311, "Edit_Find_Action");
  t.pair(313, "FindNext_Action").pair(315, "Edit_Replace_Action").pair(317, "GoToLine_Action");
  t.pair(319, "SelectAll_Action").pair(321, "DateTime_Action").pair(323, "Edit_Speller_Action");
  // Entries 325 and 326 go to messages 46 and 47, not to controls.
  t.msg(325, 46).msg(326, 47);
  // View menu.
  t.pair(401, "StandardToolbar_Action").pair(403, "FormatToolBar_Action").pair(405, "SpeechToolbar_Action");
  t.pair(407, "VoiceToolbar_Action")
      .pair(409, "View_Status_Menu_Item")
      .pair(411, "View_VisualStyle_Menu_Item");
  // Format menu.
  t.pair(450, "TextAlign_Action").pair(452, "LeftAlign_Action").pair(454, "CenterAlign_Action");
  t.pair(456, "RightAlign_Action").pair(458, "WordWrap_Action").pair(460, "Format_FontStyles_Menu_Item");
  t.pair(462, "Bold_Font_Style").pair(464, "Italic_Font_Style").pair(466, "Format_UnderlineStyle_Menu_Item");
  t.pair(468, "Font_Action").pair(470, "Format_BackgroundColor_Menu_Item");
  // The text colour item uses entry 9106, outside the 450 to 471 range of the rest of the Format
  // menu.
  t.pair(9106, "Format_TextColor_Menu_Item");
  // Bookmarks menu.
  t.pair(501, "InsertQBK_Action").pair(503, "GoToQBK_Action").pair(505, "CustomBK_Action");
  t.pair(507, "GoToNamedBk_Action");
  // Voice toolbar.
  t.cap(1301, "Voice_Label").hint(1302, "EnginesComboBox").cap(1303, "Speed_Label");
  t.hint(1304, "SpeedTrackbar").hint(1305, "SpeedEdit").cap(1306, "Pitch_Label");
  t.hint(1307, "PitchTrackbar").hint(1308, "PitchEdit");
  t.hint(9101, "SpeedUp_Arrow").hint(9102, "SpeedDown_Arrow").hint(9103, "PitchUp_Arrow");
  t.hint(9104, "PitchDown_Arrow");
  // Format toolbar.
  t.hint(1401, "Font_List").hint(1402, "Font_Size").hint(1404, "Format_Bold_Style_Button");
  t.hint(1406, "Format_Italic_Style_Button").hint(1408, "Format_Underline_Style_Button");
  t.hint(1409, "Format_Text_Color_Button").hint(1410, "Format_Background_Color_Button");
  t.hint(1411, "Format_Left_Align_Button").hint(1412, "Format_Center_Align_Button");
  t.hint(1413, "Format_Right_Align_Button");
  // Speech toolbar.
  t.hint(1501, "StartReading_Button").hint(1502, "StopReading_Button");
  t.hint(1503, "ReadFromTheBeginning_Button").hint(1504, "TypeAndRead_Button");
  t.hint(1505, "ReadClipboard_Button").hint(1506, "ReadToFile_Button");
  // Standard toolbar.
  t.hint(1601, "File_New_Button").hint(1602, "File_Open_Button").hint(1603, "File_Save_Button");
  t.hint(1604, "File_Print_Button").hint(1605, "Edit_Cut_Button").hint(1606, "Edit_Copy_Button");
  t.hint(1607, "Edit_Paste_Button").hint(1608, "Edit_Find_Button").hint(1609, "Edit_Replace_Button");
  t.hint(1610, "Edit_Speller_Button").hint(1611, "Bookmarks_JumpToQuick_Button");
  t.hint(1612, "Bookmarks_Named_Button").hint(1613, "Bookmarks_InsertQuick_Button");
  // Help menu.
  t.pair(1801, "HelpContents_Action").pair(1803, "QuickStart_Action").pair(1807, "GetMoreVoices_Action");
  t.pair(1809, "Help_Info_Menu_Item").pair(1811, "About_Action").pair(1813, "Help_BugReport_Menu_Item");
  t.pair(1815, "Help_Plugin_Menu_Item");
  // Information panel.
  t.cap(1901, "Descr_Label").cap(1902, "UsefulLinks_Label").cap(1903, "Link1").cap(1904, "Link2");
  t.cap(1905, "Link3").cap(1906, "Link4").cap(1907, "DoYouKnow_Label").hint(1908, "PrevTip_Button");
  // ReadTip_Button takes hint 1909 and caption 1911.
  t.hint(1909, "ReadTip_Button").hint(1910, "NextTip_Button").cap(1911, "ReadTip_Button");
  t.hint(9108, "InfoPanel_CloseButton").hint(9109, "TipText");
  return t.list;
}

std::vector<TextAssignment> questionMessages() {
  Table t;
  t.msg(2002, 0).msg(2003, 1).msg(2001, 2).msg(2009, 3).msg(2005, 4).msg(2004, 5).msg(2006, 6);
  t.msg(2007, 7).msg(2008, 8);
  return t.list;
}

// The get-more-voices dialog and the Reading menu.
std::vector<TextAssignment> voicesDialogAndReadingMenu() {
  // The window's caption is entry 2101; after in("") the rest belong to the main window's Reading
  // menu.
  Table t("TfrmEngines");
  t.window(2101).cap(2102, "MainText_Label").cap(2103, "Features_Label").cap(2105, "Link_Label");
  t.cap(2104, "Want_Label").cap(2106, "Close_Button").cap(2108, "UACRemark").msg(2107, 19);
  t.in("");
  // The action and its menu item get the same entry, so both show one text.
  t.cap(2201, "Read_Action").cap(2201, "Reading_Read_Menu_Item");
  t.hint(2202, "Read_Action").hint(2202, "Reading_Read_Menu_Item");
  // Stop reading takes its hint from entry 1502, the same entry as the speech toolbar button's
  // hint.
  t.cap(9105, "StopReading_Action").hint(1502, "StopReading_Action");
  t.cap(2203, "Reading_ReadFromBegin_Menu_Item").cap(2203, "ReadBegin_Action");
  t.hint(2204, "Reading_ReadFromBegin_Menu_Item").hint(2204, "ReadBegin_Action");
  t.pair(2205, "Reading_Record_Menu_Item").pair(2207, "MainMenu_TypeAndRead_Action");
  t.pair(2209, "Reading_ReadClipboard_Menu_Item").pair(2211, "MainMenu_VoiceInfo_Action");
  return t.list;
}

// Context menus of the voice list and of links, all on the main window.
std::vector<TextAssignment> voiceListAndLinkMenus() {
  Table t;
  t.pair(2501, "VoicesListMenu_RefreshList_Action").pair(2503, "VoicesListMenu_ShowInList_Menu_Item");
  t.pair(2505, "VoicesListMenu_AllVoices_Action").pair(2507, "VoicesListMenu_SAPI4Only_Action");
  t.pair(2509, "VoicesListMenu_SAPI5Only_Action").pair(2511, "VoicesListMenu_ListSorting_Menu_Item");
  t.pair(2513, "VoicesListMenu_Alphabet_Action").pair(2515, "VoicesListMenu_SAPI4First_Action");
  t.pair(2517, "VoicesListMenu_SAPI5First_Action");
  t.pair(2519, "URLMenu_OpenLink_Action").pair(2521, "URLMenu_CopyLink_Action");
  return t.list;
}

struct DialogList {
  // Lower case because findDialog lowers the asked name before comparing.
  const char *name; // lower case
  const char *window;
  // Called on each lookup, so dialog lists are built anew and not kept.
  std::vector<TextAssignment> (*make)();
};

std::vector<TextAssignment> aboutList() {
  Table t("TfrmAbout");
  t.window(701).cap(702, "Description").cap(703, "Company").cap(704, "ProductLink").cap(705, "SupportLink");
  t.cap(707, "OKBtn").cap(708, "Developer_Label").cap(709, "Producer_Label").hint(710, "FENWOLDLink");
  t.hint(711, "ProductLink").hint(712, "SupportLink").cap(714, "Label1").cap(715, "Label5");
  return t.list;
}

std::vector<TextAssignment> recordList() {
  Table t("TfrmRecord");
  t.window(1001).cap(1002, "StaticText4").cap(1003, "StaticText3").cap(1004, "Label1");
  t.cap(1005, "StaticText5").cap(1006, "Speed_Low").cap(1007, "Speed_High").cap(1008, "StaticText1");
  t.cap(1009, "Record_All_Text").cap(1010, "Record_Selected_Text").cap(1011, "Record_From_Cursor_Text");
  t.cap(1012, "Record_Clipboard_Text").cap(1013, "StaticText2").cap(1014, "Label6").cap(1015, "Label2");
  t.cap(1016, "Label4").cap(1017, "Label3").cap(1018, "Label5").hint(1019, "VoiceHelpBtn");
  t.cap(1020, "Record_Btn").cap(1021, "Cancel_Btn").cap(1022, "Help_Btn");
  t.msg(1023, 11).msg(1024, 12).msg(1025, 13).msg(1026, 14);
  // All three back buttons share entry 1027.
  t.cap(1027, "BackButton1").cap(1027, "BackButton2").cap(1027, "BackButton3");
  t.cap(1028, "TntLabel1").cap(1029, "FormatSettings_Button").cap(1030, "TntLabel2").cap(1031, "TntLabel3");
  t.cap(1032, "TntLabel4").cap(1037, "Link_MP3").cap(1038, "Link_WMA").cap(1039, "Label7");
  t.cap(1040, "MP3Channels_Mono").cap(1041, "MP3Channels_Stereo").cap(1042, "ID3CheckBox");
  t.title(1043, "SaveDialog").cap(1044, "CodecsLoading_Label");
  return t.list;
}

std::vector<TextAssignment> pluginList() {
  Table t("TfrmPlugin");
  t.window(2601).cap(2602, "Label1").cap(2603, "RadioButton1").cap(2604, "RadioButton2");
  t.cap(2605, "btnNext").cap(2606, "Label2").cap(9700, "Label4");
  return t.list;
}

// Messages 15 to 18 come from entries 908 to 911, with 909 and 910 crossed: 910 fills message 16
// and 909 fills message 17.
std::vector<TextAssignment> bookmarksList() {
  Table t("TfrmBookmarks");
  t.window(901).cap(902, "Label1").cap(903, "Go_Button").cap(904, "Delete_Button").cap(905, "Close_Button");
  t.hint(906, "VoiceHelpBtn").cap(907, "DeleteAll_Button");
  t.msg(908, 15).msg(910, 16).msg(909, 17).msg(911, 18);
  return t.list;
}

std::vector<TextAssignment> lngInfoList() {
  Table t("TfrmLngInfo");
  t.window(1101).cap(1102, "Label1").cap(1103, "Label3").cap(1104, "Label4").cap(1105, "Label5");
  t.cap(1106, "Label2").cap(1107, "Close_Button").msg(1108, 50).msg(1109, 51);
  return t.list;
}

std::vector<TextAssignment> voiceInfoList() {
  Table t("TfrmVoiceInfo");
  t.window(1701).hint(1702, "Title_Label").cap(1703, "Name_Label").cap(1704, "Language_Label");
  t.cap(1705, "Style_Label").cap(1706, "Gender_Label").cap(1707, "Product_Label");
  t.cap(1708, "Manufacturer_Label").cap(1709, "Age_Label").hint(1710, "Save_Button").cap(1711, "OK_Button");
  t.msg(1712, 22).msg(1713, 23).msg(1714, 24).msg(1715, 25).title(1716, "SaveInfoDialog");
  return t.list;
}

std::vector<TextAssignment> bugReportList() {
  Table t("TfrmBugReport");
  t.window(2301).cap(2302, "Label1").cap(2303, "Label3").cap(2304, "Label2").cap(2305, "Label5");
  t.cap(2306, "RadioButton2").cap(2307, "Label4").cap(2308, "Label6").cap(2309, "RadioButton1");
  t.cap(2310, "Label7").cap(2311, "RadioButton3").cap(2312, "RadioButton4").cap(2313, "SendBtn");
  // Messages 26 to 30 get the same entries as in stateMessages, so translating this dialog sets
  // them again.
  t.cap(2314, "CancelBtn").msg(2316, 26).msg(2315, 27).msg(2318, 28).msg(2319, 29).msg(2317, 30);
  return t.list;
}

std::vector<TextAssignment> sapi4VoiceList() {
  Table t("TfrmSAPI4Voice");
  // The buttons btnYes and btnNo take the low entries 30 and 31.
  t.window(2010).cap(2011, "Text1").cap(2012, "Text2").cap(2013, "Option1").cap(30, "btnYes");
  t.cap(31, "btnNo");
  return t.list;
}

std::vector<TextAssignment> prefList() {
  Table t("TfrmPref");
  t.window(601);
  // Entry 602 names both tab 0 of OptionsPages and the button that opens it; the same pattern
  // repeats for pages 1 to 3.
  t.page(602, "OptionsPages", 0).cap(602, "Page1_Button");
  t.cap(603, "Toolbars_Label").cap(604, "StandardTB").cap(605, "FormatTB").cap(606, "SpeechTB");
  t.cap(607, "VoiceTB").cap(608, "StatusTB").cap(609, "Language_Label").cap(610, "Lng_Info_Button");
  t.cap(611, "Lng_Load_Button");
  t.page(612, "OptionsPages", 1).cap(612, "Page2_Button");
  t.cap(613, "TextEditor_Label").cap(614, "Font_Button").cap(615, "Color_Button");
  t.cap(616, "Background_Button").cap(617, "Text1").cap(618, "Text2").cap(619, "WordWrap_CheckBox");
  t.cap(620, "DefFont_CheckBox").cap(621, "Position_CheckBox");
  t.page(622, "OptionsPages", 2).cap(622, "Page3_Button");
  t.cap(623, "TypeRead_Label").cap(624, "Word_TR").cap(625, "Sentence_TR").cap(626, "VisualEffects_Label");
  t.cap(627, "HighlightColor_Label").cap(628, "HighlightColor_Button");
  t.page(629, "OptionsPages", 3).cap(629, "Page4_button");
  t.cap(630, "Warning_Label").cap(631, "Dictionaries_Label").cap(632, "Note_Label");
  t.cap(633, "AddDict_Button").cap(634, "AdvSpell_Button").cap(635, "Changes_CheckBox");
  t.cap(636, "Hint_Label").hint(637, "VoiceHelpBtn").cap(638, "OK_Button").cap(639, "Cancel_Button");
  t.cap(640, "Help_Button").title(642, "OpenDicDialog").msg(641, 20).msg(643, 21);
  return t.list;
}

// Only these nine dialogs can be translated by name.
const DialogList kDialogs[] = {
    {"about", "TfrmAbout", aboutList},
    {"record", "TfrmRecord", recordList},
    {"plugin", "TfrmPlugin", pluginList},
    {"bookmarks", "TfrmBookmarks", bookmarksList},
    {"lnginfo", "TfrmLngInfo", lngInfoList},
    {"voiceinfo", "TfrmVoiceInfo", voiceInfoList},
    {"sendbugreport", "TfrmBugReport", bugReportList},
    {"sapi4voice", "TfrmSAPI4Voice", sapi4VoiceList},
    {"pref", "TfrmPref", prefList},
};

// A linear, case-insensitive match on the lower-case names: "SendBugReport" becomes
// "sendbugreport" and matches, while an unknown name gives nullptr.
const DialogList *findDialog(const QString &name) {
  const QString lower = name.toLower();
  for (const DialogList &d : kDialogs)
    if (lower == QLatin1String(d.name))
      return &d;
  return nullptr;
}

// The lists are built once; they are constant for the run.
template <std::vector<TextAssignment> (*Make)()> const std::vector<TextAssignment> &once() {
  // A function-local static for each Make, built on first use; the references returned stay valid
  // for the rest of the run.
  static const std::vector<TextAssignment> list = Make();
  return list;
}

} // namespace

// Language files are looked up under this folder's Languages/ on each call, so setProgramFolder
// changes every later lookup.
LanguageModule::LanguageModule(QString programFolder) : m_programFolder(std::move(programFolder)) {}

// Everything from the first dot on is dropped: "german.lng" gives Languages/tips_german.txt, and a
// name without a dot gives tips_.txt.
QString LanguageModule::tipsFilePath() const {
  const qsizetype dot = LanguageFileName.indexOf(u'.');
  const QString shortName = dot < 0 ? QString() : LanguageFileName.left(dot);
  return languagesFolder() + QStringLiteral("tips_") + shortName + QStringLiteral(".txt");
}

// The file becomes the inspected text of texts; while no current text exists, Lng builds the
// current text from this inspected one.
QString LanguageModule::LoadStartupLanguageFile() {
  if (const Status loaded = texts.LoadLanguageFile(currentLanguagePath()); !loaded)
    return loaded.errorMessage();
  // Messages 5 and 4 get the same entries that questionMessages gives them, here before the first
  // full language load.
  LngElements.setText(5, Lng(2004));
  LngElements.setText(4, Lng(2005));
  return {};
}

// Each entry is looked up through Lng when apply runs; an entry missing from both languages is
// still applied, with empty text.
void LanguageModule::apply(const std::vector<TextAssignment> &list, TranslationTarget &target) {
  for (const TextAssignment &a : list) {
    const QString text = Lng(a.entry);
    if (a.kind == TextAssignment::Message)
      LngElements.setText(a.index, text);
    else
      target.setText(QString::fromLatin1(a.window), QString::fromLatin1(a.control), a.slot, a.index, text);
  }
}

void LanguageModule::LoadLanguage(TranslationTarget &target) {
  // Nothing is applied unless both files were read.
  if (loadBothTexts()) {
    applyToWindows(target);
  } else {
    // The user sees no message; the windows keep their texts.
    target.writeLog(QStringLiteral("Error loading language module."));
  }
  // The menu bar refresh and the raising of the preferences window run after both success and
  // failure.
  target.updateMenuBar();
  target.raisePreferencesIfShowing();
}

// English first: a current language file that cannot be read leaves the current text
// as it was, and the window texts too.
bool LanguageModule::loadBothTexts() {
  // If English cannot be read, neither text changes; if only the current file fails, the English
  // text has already been replaced.
  const Result<QStringList> english = readLanguageLines(languagesFolder() + "english.lng");
  if (!english)
    return false;
  // Lines are joined with CRLF because entries end at the first '\r'.
  texts.setEnglishLanguageText(joinLanguageLines(english.value()));
  const Result<QStringList> current = readLanguageLines(currentLanguagePath());
  if (!current)
    return false;
  texts.setCurrentLanguageText(joinLanguageLines(current.value()));
  return true;
}

// The order of the steps matters, since later steps read message texts that earlier apply calls
// set.
void LanguageModule::applyToWindows(TranslationTarget &target) {
  apply(once<sharedWindowTexts>(), target);
  // The untitled name is compared before the state messages give message 37 its new text.
  if (target.documentName() == LngElements.text(37))
    target.setDocumentName(Lng(18));
  // The caption is redone after the document name, which for an untitled document is now entry 18,
  // the same entry stateMessages then puts into message 37.
  target.updateWindowCaption();
  apply(once<stateMessages>(), target);
  // The style menu's hints come from message 52.
  target.rebuildStyleMenu();
  // BK1 to BK10 take message 49, which stateMessages has just filled from entry 28.
  for (int i = 1; i <= 10; ++i)
    target.setText(QString(), QStringLiteral("BK%1").arg(i), TextSlot::Hint, 0, LngElements.text(49));
  apply(once<menusAndToolbars>(), target);
  apply(once<questionMessages>(), target);
  apply(once<voicesDialogAndReadingMenu>(), target);
  // Twice leaves the panel as it was and reloads the tips of the new language.
  target.toggleInfoPanel();
  target.toggleInfoPanel();
  apply(once<voiceListAndLinkMenus>(), target);
  // Message 31 comes from entry 7 through stateMessages; the target's type-and-read state text is
  // appended to it.
  target.setText(QString(), QStringLiteral("Status_Action"), TextSlot::Caption, 0,
                 LngElements.text(31) + target.typeAndReadStatusText());
}

// The dialog must already exist; for Record its font face is set before any text.
void LanguageModule::TranslateDialog(const QString &name, TranslationTarget &target) {
  const DialogList *d = findDialog(name);
  if (!d || !target.windowExists(QString::fromLatin1(d->window)))
    return;
  // d comes from findDialog, so any letter case of "Record" reaches this comparison of lower-case
  // names.
  if (QLatin1String(d->name) == QLatin1String("record"))
    target.useDialogFontFace(QString::fromLatin1(d->window));
  apply(d->make(), target);
}

// Concatenates the six run-long lists in the order applyToWindows applies them, message
// assignments included; the BKn hints and the Status_Action caption that applyToWindows sets
// directly are not in it.
std::vector<TextAssignment> LanguageModule::loadLanguageAssignments() {
  std::vector<TextAssignment> all;
  for (const auto *list :
       {&once<sharedWindowTexts>(), &once<stateMessages>(), &once<menusAndToolbars>(),
        &once<questionMessages>(), &once<voicesDialogAndReadingMenu>(), &once<voiceListAndLinkMenus>()})
    all.insert(all.end(), list->begin(), list->end());
  return all;
}

std::vector<TextAssignment> LanguageModule::dialogAssignments(const QString &name) {
  const DialogList *d = findDialog(name);
  return d ? d->make() : std::vector<TextAssignment>{};
}

QString LanguageModule::dialogWindowName(const QString &name) {
  const DialogList *d = findDialog(name);
  return d ? QLatin1String(d->window) : QString();
}

} // namespace orlavo
