// The main window's command surface: every named control exists once with its kind,
// keys and starting state, and the keys reach exactly their own command.
#include "TestEnvironment.h"

#include "app/ui/uMain.h"
#include "spell/ui/SpellCommands.h"
#include "widgets/ActionLink.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>
#include <set>

using namespace orlavo;

namespace {

struct Entry {
  // Object name, looked up both by findChildren and by ui().control().
  const char *name;
  // Checked with inherits(), so a subclass passes; the window's own widget types carry their
  // namespace as the meta-object names them.
  const char *className;
  const char *keys; // shortcuts in portable text, ", " between several; empty for none
  bool enabled;     // enabled when the window is built
};

// The whole surface of the main window.
const Entry kSurface[] = {
    // Client area.
    {"TEXT", "QTextEdit", "", true},
    {"LngElements", "QListWidget", "", true},
    {"SetTextFocusButton", "QPushButton", "", true},
    // Main menu.
    {"ProgramMenu", "QMenuBar", "", true},
    {"File_Menu_Header", "QMenu", "", true},
    {"Edit_Menu_Header", "QMenu", "", true},
    {"View_Menu_Header", "QMenu", "", true},
    {"Format_Menu_Header", "QMenu", "", true},
    {"Bookmarks_Menu_Header", "QMenu", "", true},
    {"Reading_Menu_Header", "QMenu", "", true},
    {"Help_Menu_Header", "QMenu", "", true},
    // File.
    {"File_New_Action", "QAction", "Ctrl+N", false},
    {"File_Open_Action", "QAction", "Ctrl+O", false},
    {"File_Save_Action", "QAction", "Ctrl+S", false},
    {"File_SaveAs_Action", "QAction", "", false},
    {"PageSetup_Action", "QAction", "", false},
    {"File_Print_Action", "QAction", "Ctrl+P", false},
    {"Preferences_Action", "QAction", "", true},
    {"Recent1_Action", "QAction", "", false},
    {"Recent2_Action", "QAction", "", false},
    {"Recent3_Action", "QAction", "", false},
    {"Recent4_Action", "QAction", "", false},
    {"Recent5_Action", "QAction", "", false},
    {"N7", "QAction", "", false},
    {"RecentItem_1", "QAction", "", false},
    {"RecentItem_2", "QAction", "", false},
    {"RecentItem_3", "QAction", "", false},
    {"RecentItem_4", "QAction", "", false},
    {"RecentItem_5", "QAction", "", false},
    {"Exit_Action", "QAction", "Alt+F4", true},
    // Edit.
    {"Undo_Action", "QAction", "Ctrl+Z", false},
    {"Edit_Cut_Action", "QAction", "Ctrl+X", false},
    {"Edit_Copy_Action", "QAction", "Ctrl+C", false},
    {"Edit_Paste_Action", "QAction", "Ctrl+V", false},
    {"Delete_Action", "QAction", "Ctrl+Del", false},
    {"Edit_Find_Action", "QAction", "Ctrl+F", false},
    {"FindNext_Action", "QAction", "F3", false},
    {"Edit_Replace_Action", "QAction", "Ctrl+H", false},
    {"GoToLine_Action", "QAction", "Ctrl+G", false},
    {"SelectAll_Action", "QAction", "Ctrl+A", false},
    {"DateTime_Action", "QAction", "F5", false},
    {"Edit_Speller_Action", "QAction", "F7", true},
    // View.
    {"StandardToolbar_Action", "QAction", "", true},
    {"FormatToolBar_Action", "QAction", "", true},
    {"SpeechToolbar_Action", "QAction", "", true},
    {"VoiceToolbar_Action", "QAction", "", true},
    {"View_Status_Menu_Item", "QAction", "", true},
    {"View_VisualStyle_Menu_Item", "QMenu", "", false},
    // Format.
    {"TextAlign_Action", "QAction", "", true},
    {"LeftAlign_Action", "QAction", "", false},
    {"CenterAlign_Action", "QAction", "", false},
    {"RightAlign_Action", "QAction", "", false},
    {"WordWrap_Action", "QAction", "", false},
    {"Format_FontStyles_Menu_Item", "QMenu", "", true},
    {"Bold_Font_Style", "QAction", "Ctrl+B", false},
    {"Italic_Font_Style", "QAction", "Ctrl+I", false},
    {"Underline_Font_Style", "QAction", "Ctrl+U", false},
    {"Format_UnderlineStyle_Menu_Item", "QAction", "Ctrl+U", false},
    {"Font_Action", "QAction", "", false},
    {"Format_TextColor_Menu_Item", "QAction", "", false},
    {"Format_BackgroundColor_Menu_Item", "QAction", "", false},
    {"Left_", "QAction", "", false},
    {"Center_", "QAction", "", false},
    {"Right_", "QAction", "", false},
    // Bookmarks.
    {"InsertQBK_Action", "QAction", "Ctrl+Alt+Q", false},
    {"GoToQBK_Action", "QAction", "Ctrl+Q", false},
    {"CustomBK_Action", "QAction", "Ctrl+F4", false},
    {"GoToNamedBk_Action", "QAction", "Shift+F4", false},
    // Reading.
    {"Read_Action", "QAction", "F9, Ctrl+1", true},
    {"StopReading_Action", "QAction", "Esc", false},
    {"ReadBegin_Action", "QAction", "F10", true},
    {"ReadCliboard_Action", "QAction", "F12", true},
    {"ReadToFile_Action", "QAction", "Ctrl+Alt+R", false},
    {"MainMenu_TypeAndRead_Action", "QAction", "F11", true},
    {"MainMenu_VoiceInfo_Action", "QAction", "Alt+I", false},
    {"Reading_Read_Menu_Item", "QAction", "F9, Ctrl+1", true},
    {"Reading_ReadFromBegin_Menu_Item", "QAction", "F10", true},
    {"Reading_ReadClipboard_Menu_Item", "QAction", "F12", true},
    {"Reading_Record_Menu_Item", "QAction", "Ctrl+Alt+R", false},
    // Help.
    {"HelpContents_Action", "QAction", "F1", false},
    {"QuickStart_Action", "QAction", "", false},
    {"GetMoreVoices_Action", "QAction", "", false},
    {"Help_Info_Menu_Item", "QAction", "", false},
    {"Help_BugReport_Menu_Item", "QAction", "", false},
    {"Help_Plugin_Menu_Item", "QAction", "", false},
    {"About_Action", "QAction", "", false},
    // Pop-up menus.
    {"TextPopupMenu", "QMenu", "", true},
    {"BookmarksMenu", "QMenu", "", true},
    {"BK1", "QAction", "", false},
    {"BK2", "QAction", "", false},
    {"BK3", "QAction", "", false},
    {"BK4", "QAction", "", false},
    {"BK5", "QAction", "", false},
    {"BK6", "QAction", "", false},
    {"BK7", "QAction", "", false},
    {"BK8", "QAction", "", false},
    {"BK9", "QAction", "", false},
    {"BK10", "QAction", "", false},
    {"VoicesListMenu", "QMenu", "", true},
    {"VoicesListMenu_RefreshList_Action", "QAction", "", true},
    {"VoicesListMenu_ShowInList_Menu_Item", "QMenu", "", true},
    {"VoicesListMenu_AllVoices_Action", "QAction", "", true},
    {"VoicesListMenu_SAPI5Only_Action", "QAction", "", true},
    {"VoicesListMenu_SAPI4Only_Action", "QAction", "", true},
    {"VoicesListMenu_ListSorting_Menu_Item", "QMenu", "", true},
    {"VoicesListMenu_Alphabet_Action", "QAction", "", true},
    {"VoicesListMenu_SAPI4First_Action", "QAction", "", true},
    {"VoicesListMenu_SAPI5First_Action", "QAction", "", true},
    {"URLMenu", "QMenu", "", true},
    {"URLMenu_OpenLink_Action", "QAction", "", false},
    {"URLMenu_CopyLink_Action", "QAction", "", false},
    // Toolbars.
    {"ToolBars", "QScrollArea", "", true},
    {"TopToolbarsPanel", "QWidget", "", true},
    {"Speech_Toolbar", "QToolBar", "", true},
    {"StartReading_Button", "QToolButton", "", true},
    {"StopReading_Button", "QToolButton", "", true},
    {"ReadFromTheBeginning_Button", "QToolButton", "", true},
    {"TypeAndRead_Button", "QToolButton", "", true},
    {"ReadClipboard_Button", "QToolButton", "", true},
    {"ReadToFile_Button", "QToolButton", "", false},
    {"Standard_Toolbar", "QToolBar", "", true},
    {"File_New_Button", "QToolButton", "", false},
    {"File_Open_Button", "QToolButton", "", false},
    {"File_Save_Button", "QToolButton", "", false},
    {"File_Print_Button", "QToolButton", "", false},
    {"Edit_Cut_Button", "QToolButton", "", false},
    {"Edit_Copy_Button", "QToolButton", "", false},
    {"Edit_Paste_Button", "QToolButton", "", false},
    {"Edit_Find_Button", "QToolButton", "", false},
    {"Edit_Replace_Button", "QToolButton", "", false},
    {"Edit_Speller_Button", "QToolButton", "", true},
    {"Bookmarks_InsertQuick_Button", "QToolButton", "", false},
    {"Bookmarks_JumpToQuick_Button", "QToolButton", "", false},
    {"Bookmarks_Named_Button", "QToolButton", "", false},
    {"Format_ToolBar", "QToolBar", "", true},
    {"Font_List", "orlavo::FontFamilyBox", "", false},
    {"Font_Size", "QComboBox", "", false},
    {"Format_Bold_Style_Button", "QToolButton", "", false},
    {"Format_Italic_Style_Button", "QToolButton", "", false},
    {"Format_Underline_Style_Button", "QToolButton", "", false},
    {"Format_Text_Color_Button", "QToolButton", "", false},
    {"Format_Background_Color_Button", "QToolButton", "", false},
    {"Format_Left_Align_Button", "QToolButton", "", false},
    {"Format_Center_Align_Button", "QToolButton", "", false},
    {"Format_Right_Align_Button", "QToolButton", "", false},
    {"Voice_ToolBar", "QToolBar", "", true},
    {"Voice_Label", "QLabel", "", true},
    {"EnginesComboBox", "QComboBox", "", false},
    {"Label1", "QLabel", "", true},
    {"Speed_Label", "QLabel", "", true},
    {"SpeedTrackbar", "QSlider", "", false},
    {"SpeedEdit", "QLineEdit", "", false},
    {"SpeedUpDown", "orlavo::UpDown", "", false},
    {"SpeedUp_Arrow", "QToolButton", "", false},
    {"SpeedDown_Arrow", "QToolButton", "", false},
    {"Pitch_Label", "QLabel", "", true},
    {"PitchTrackbar", "QSlider", "", false},
    {"PitchEdit", "QLineEdit", "", false},
    {"PitchUpDown", "orlavo::UpDown", "", false},
    {"PitchUp_Arrow", "QToolButton", "", false},
    {"PitchDown_Arrow", "QToolButton", "", false},
    // Information panel.
    {"InfoPanel", "QFrame", "", true},
    {"RightPanel", "QWidget", "", true},
    {"InfoPanel_CloseButton", "QToolButton", "", false},
    {"Descr_Label", "QLabel", "", true},
    {"UsefulLinks_Label", "QLabel", "", true},
    {"Link1", "QLabel", "", true},
    {"Link2", "QLabel", "", true},
    {"Link3", "QLabel", "", true},
    {"Link4", "QLabel", "", true},
    {"DoYouKnow_Label", "QLabel", "", true},
    {"Shape14", "QFrame", "", true},
    {"TipText", "QPlainTextEdit", "", true},
    {"PrevTip_Button", "QToolButton", "", false},
    {"ReadTip_Button", "QPushButton", "", true},
    {"NextTip_Button", "QToolButton", "", false},
    // Status bar.
    {"ProgramStatusBar", "QStatusBar", "", true},
    {"StatusBar_MainText", "QLabel", "", true},
    {"Status_Action", "QLabel", "", true},
    {"Status_Cursor_Pos", "QLabel", "", true},
    {"Image_Doc_Status", "QLabel", "", true},
    {"Status_Reading_Progress", "QWidget", "", true},
    {"ReadProgress", "QProgressBar", "", true},
};

// Example: "F9, Ctrl+1" gives F9 then Ctrl+1, in that order, because QAction::shortcuts() is
// compared as an ordered list. An empty text gives an empty list, matching an action with no keys.
QList<QKeySequence> keysOf(const char *text) {
  QList<QKeySequence> keys;
  const QString all = QString::fromLatin1(text);
  if (all.isEmpty())
    return keys;
  for (const QString &part : all.split(QStringLiteral(", ")))
    keys.append(QKeySequence::fromString(part, QKeySequence::PortableText));
  return keys;
}

// QMenu is a QWidget, so it must be tested before the widget case. A menu counts as enabled only
// when both its menu action and the widget are enabled, since either can disable it. Anything else
// counts as disabled.
bool isEnabled(QObject *object) {
  if (auto *action = qobject_cast<QAction *>(object))
    return action->isEnabled();
  if (auto *menu = qobject_cast<QMenu *>(object))
    return menu->menuAction()->isEnabled() && menu->isEnabled();
  if (auto *widget = qobject_cast<QWidget *>(object))
    return widget->isEnabled();
  return false;
}

} // namespace

class tst_MainWindowUi : public QObject {
  Q_OBJECT

private:
  // A new window per test, built but with FormCreate() never called, so the table's enabled states
  // are those of a freshly built window.
  std::unique_ptr<TNotepad> m_window;

  // Null when no control has that name; action() also gives null when the control is not a
  // QAction.
  QObject *find(const char *name) const { return m_window->ui().control(QString::fromLatin1(name)); }
  QAction *action(const char *name) const { return qobject_cast<QAction *>(find(name)); }

private Q_SLOTS:
  void init() { m_window = std::make_unique<TNotepad>(QStringList{}); }
  void cleanup() { m_window.reset(); }

  void surface_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("enabled");
    // Each table row becomes one data row named after its control, so a failure names the control.
    for (const Entry &e : kSurface)
      QTest::newRow(e.name) << QString::fromLatin1(e.name) << QString::fromLatin1(e.className)
                            << QString::fromLatin1(e.keys) << e.enabled;
  }

  // Each control exists exactly once in the window, of its kind, with its keys and state.
  void surface() {
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, keys);
    QFETCH(bool, enabled);
    // findChildren searches all descendants, so a second object with the same name anywhere in the
    // window fails here.
    const QList<QObject *> found = m_window->findChildren<QObject *>(name);
    QCOMPARE(found.size(), 1);
    QObject *object = found.first();
    QVERIFY2(object->inherits(className.toLatin1().constData()), object->metaObject()->className());
    QCOMPARE(object->objectName(), name);
    // The name registry must hand out the very object found in the tree.
    QCOMPARE(m_window->ui().control(name), object);
    if (auto *a = qobject_cast<QAction *>(object)) {
      // Order counts: the first shortcut is the one a menu shows.
      QCOMPARE(a->shortcuts(), keysOf(keys.toLatin1().constData()));
      QVERIFY(m_window->ui().allActions().contains(a));
      // Recent*, RecentItem_* and BK* entries get captions only when filled, as a file name is
      // given later, so they are exempt from the caption rule.
      if (!a->isSeparator())
        QVERIFY2(!a->text().isEmpty() || a->objectName().startsWith(QStringLiteral("Recent")) ||
                     a->objectName().startsWith(QStringLiteral("BK")),
                 "a command without a caption");
    } else {
      // Only actions carry keys; a non-action row with keys is a table error.
      QVERIFY(keys.isEmpty());
    }
    QCOMPARE(isEnabled(object), enabled);
  }

  // Nothing named exists beyond the table, so the table is the whole surface.
  void tableIsTheWholeSurface() {
    std::set<QString> table;
    for (const Entry &e : kSurface)
      QVERIFY2(table.insert(QString::fromLatin1(e.name)).second, e.name);
    for (QObject *object : m_window->ui().controls())
      QVERIFY2(table.count(object->objectName()) == 1, qPrintable(object->objectName()));
    // With a duplicate-free table and every control's name in it, equal sizes leave no table row
    // without a control. Two controls sharing a name are caught by surface().
    QCOMPARE(m_window->ui().controls().size(), static_cast<qsizetype>(table.size()));
  }

  // A key belongs to one command; menu items that stand for a command only show its keys.
  void shortcutsAreUnique() {
    std::map<QKeySequence, QStringList> owners;
    for (QAction *a : m_window->ui().allActions()) {
      // Widget-context actions are menu items standing for a command through an ActionLink. Their
      // keys only show the command's keys, so Reading_Read_Menu_Item may share F9 with
      // Read_Action, and Format_UnderlineStyle_Menu_Item may share Ctrl+U.
      if (a->shortcutContext() == Qt::WidgetShortcut) {
        QVERIFY2(a->findChild<ActionLink *>() != nullptr, qPrintable(a->objectName()));
        continue;
      }
      for (const QKeySequence &key : a->shortcuts())
        owners[key].append(a->objectName());
    }
    // The lower bound keeps the check from passing on an empty or shrunken action list.
    QVERIFY(owners.size() >= 30);
    for (const auto &[key, names] : owners)
      QVERIFY2(names.size() == 1, qPrintable(key.toString() + QStringLiteral(": ") + names.join(u' ')));
  }

  // Pressed in the window, every key runs its own command once and nothing else.
  void shortcutsReachTheirCommand() {
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    const QList<QAction *> actions = m_window->ui().allActions();
    // Disabled actions ignore their shortcuts, so every action is enabled first.
    for (QAction *a : actions)
      a->setEnabled(true);
    QList<QAction *> withKeys;
    for (QAction *a : actions)
      if (a != m_window->ui().Exit_Action && a->shortcutContext() != Qt::WidgetShortcut &&
          !a->shortcuts().isEmpty())
        withKeys.append(a);
    QVERIFY(withKeys.size() >= 29);
    // An ambiguous key runs nothing and is only reported as a warning.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("[Aa]mbiguous")));
    std::map<QAction *, std::unique_ptr<QSignalSpy>> triggered;
    for (QAction *a : actions)
      triggered[a] = std::make_unique<QSignalSpy>(a, &QAction::triggered);
    for (QAction *target : withKeys) {
      for (const QKeySequence &key : target->shortcuts()) {
        // Keys pressed in the window itself, not in the editor, which keeps some keys for itself.
        if (QWidget *focus = QApplication::focusWidget())
          focus->clearFocus();
        // Spies are reset for each key, so counts hold only that key's effect.
        for (auto &[a, spy] : triggered)
          spy->clear();
        QTest::keySequence(m_window.get(), key);
        for (QAction *a : actions) {
          // The target must fire exactly once and every other action not at all, so a key reaching
          // two commands, or none, fails.
          const int expected = (a == target) ? 1 : 0;
          QVERIFY2(triggered[a]->count() == expected,
                   qPrintable(key.toString() + QStringLiteral(" -> ") + a->objectName()));
        }
      }
    }
  }

  // After a menu was opened and closed with Esc the menu bar keeps the focus: the reading
  // keys still run their command, and the menu items that show them take no part.
  void readingKeysWorkAfterAMenuWasClosed() {
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("[Aa]mbiguous")));
    MainWindowUi &ui = m_window->ui();
    const struct {
      QAction *command;
      Qt::Key key;
    } rows[] = {{ui.Read_Action, Qt::Key_F9},
                {ui.ReadBegin_Action, Qt::Key_F10},
                {ui.ReadCliboard_Action, Qt::Key_F12}};
    for (const auto &row : rows) {
      // Only the command under test is enabled; the rest keep their built state.
      row.command->setEnabled(true);
      QMenu *menu = ui.Reading_Menu_Header;
      // Opens the Reading menu as the menu bar would, then closes it with Esc, leaving focus on
      // the menu bar.
      ui.ProgramMenu->setActiveAction(menu->menuAction());
      QTRY_VERIFY(menu->isVisible());
      QTest::keyClick(menu, Qt::Key_Escape);
      QTRY_VERIFY(!menu->isVisible());
      QSignalSpy spy(row.command, &QAction::triggered);
      QWidget *focus = QApplication::focusWidget();
      // The key goes to whichever widget holds the focus, or to the window if none does.
      QTest::keyClick(focus ? focus : m_window.get(), row.key);
      // One trigger means the linked menu item showing the same key did not run the command a
      // second time.
      QCOMPARE(spy.count(), 1);
    }
  }

  // A menu item follows its command, runs it, and keeps a caption given to it alone.
  void linkedMenuItemFollowsItsCommand() {
    QAction *read = action("Read_Action");
    QAction *item = action("Reading_Read_Menu_Item");
    QCOMPARE(item->text(), read->text());
    // A widget-context shortcut keeps the item's copy of F9 from clashing with the command's.
    QCOMPARE(item->shortcutContext(), Qt::WidgetShortcut);
    read->setEnabled(true);
    QVERIFY(item->isEnabled());
    read->setText(QStringLiteral("Pause"));
    QCOMPARE(item->text(), QStringLiteral("Pause"));
    QSignalSpy spy(read, &QAction::triggered);
    item->trigger();
    QCOMPARE(spy.count(), 1);

    QAction *underline = action("Underline_Font_Style");
    QAction *underlineItem = action("Format_UnderlineStyle_Menu_Item");
    // The item's own caption is set before the command changes, and must survive them.
    underlineItem->setText(QStringLiteral("&Souligné"));
    underline->setEnabled(true);
    underline->setChecked(true);
    QVERIFY(underlineItem->isEnabled());
    QVERIFY(underlineItem->isChecked());
    QCOMPARE(underlineItem->text(), QStringLiteral("&Souligné"));
    // Triggering the item toggles the command once, and the item's checked state follows the
    // command.
    underlineItem->trigger(); // unchecks through the command
    QVERIFY(!underline->isChecked());
    QVERIFY(!underlineItem->isChecked());

    QAction *recent = action("Recent2_Action");
    QAction *recentItem = action("RecentItem_2");
    // The recent item is hidden while its command is hidden, and takes the command's text when
    // shown.
    QVERIFY(!recentItem->isVisible());
    recent->setText(QStringLiteral("/home/user/notes.txt"));
    recent->setVisible(true);
    QVERIFY(recentItem->isVisible());
    QCOMPARE(recentItem->text(), QStringLiteral("/home/user/notes.txt"));
  }

  // Toolbar buttons of a command are enabled with it and run it.
  void toolbarButtonRunsItsCommand() {
    const std::pair<const char *, const char *> links[] = {
        {"File_New_Button", "File_New_Action"},
        {"File_Open_Button", "File_Open_Action"},
        {"File_Save_Button", "File_Save_Action"},
        {"File_Print_Button", "File_Print_Action"},
        {"Edit_Cut_Button", "Edit_Cut_Action"},
        {"Edit_Copy_Button", "Edit_Copy_Action"},
        {"Edit_Paste_Button", "Edit_Paste_Action"},
        {"Edit_Find_Button", "Edit_Find_Action"},
        {"Edit_Replace_Button", "Edit_Replace_Action"},
        {"Edit_Speller_Button", "Edit_Speller_Action"},
        {"Bookmarks_InsertQuick_Button", "InsertQBK_Action"},
        {"Bookmarks_JumpToQuick_Button", "GoToQBK_Action"},
        {"Bookmarks_Named_Button", "CustomBK_Action"},
        {"Format_Background_Color_Button", "Format_BackgroundColor_Menu_Item"},
        {"Format_Left_Align_Button", "Left_"},
        {"Format_Center_Align_Button", "Center_"},
        {"Format_Right_Align_Button", "Right_"}};
    // Only the click's arrival at the command is checked here: a real check would end
    // in a modal message.
    QObject::disconnect(action("Edit_Speller_Action"), &QAction::triggered, &m_window->spelling(), nullptr);
    // Each button must follow its command's enabled state both ways, then trigger it exactly once
    // on click.
    for (const auto &[buttonName, actionName] : links) {
      auto *button = qobject_cast<QToolButton *>(find(buttonName));
      QAction *command = action(actionName);
      QVERIFY2(button && command, buttonName);
      command->setEnabled(false); // the button follows its command's state
      QVERIFY(!button->isEnabled());
      command->setEnabled(true);
      QVERIFY2(button->isEnabled(), buttonName);
      QSignalSpy spy(command, &QAction::triggered);
      button->click();
      QVERIFY2(spy.count() == 1, buttonName);
    }
    auto *named = qobject_cast<QToolButton *>(find("Bookmarks_Named_Button"));
    // The named-bookmark button also drops down the bookmarks pop-up menu.
    QCOMPARE(named->menu(), m_window->ui().BookmarksMenu);
  }

  // Menus in the order a user expects, every command reachable from a menu or a button.
  void menusAndReachability() {
    QStringList headers;
    for (QAction *a : m_window->ui().ProgramMenu->actions())
      headers << a->menu()->objectName();
    QCOMPARE(headers,
             QStringList({"File_Menu_Header", "Edit_Menu_Header", "View_Menu_Header", "Format_Menu_Header",
                          "Bookmarks_Menu_Header", "Reading_Menu_Header", "Help_Menu_Header"}));
    QCOMPARE(m_window->ui().File_Menu_Header->actions().last(), m_window->ui().Exit_Action);
    QVERIFY(m_window->ui().View_Menu_Header->actions().contains(
        m_window->ui().View_VisualStyle_Menu_Item->menuAction()));

    std::set<QAction *> linkedFromButtons;
    for (ActionLink *link : m_window->findChildren<ActionLink *>())
      linkedFromButtons.insert(link->action());
    for (QAction *a : m_window->ui().allActions()) {
      bool inMenu = false;
      // associatedObjects() lists the menus and widgets the action was added to; one QMenu among
      // them is enough.
      for (QObject *o : a->associatedObjects())
        inMenu = inMenu || qobject_cast<QMenu *>(o) != nullptr;
      // An action in no menu must be reached through exactly one ActionLink on a button.
      QVERIFY2(inMenu || linkedFromButtons.count(a) == 1, qPrintable(a->objectName()));
    }
    // Menu items that stand for a command sit in a menu while the command need not.
    QVERIFY(m_window->ui().Reading_Menu_Header->actions().contains(m_window->ui().Reading_Read_Menu_Item));
    // The editor's pop-up menu holds the Read command itself, not its menu item.
    QVERIFY(m_window->ui().TextPopupMenu->actions().contains(m_window->ui().Read_Action));
  }

  void startingLayout() {
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(m_window->ui().InfoPanel->width(), MainWindowUi::kInfoPanelClosedWidth);
    // The speech toolbar spans both rows, 59 px. The standard bar sits at y 0 with height 30 and
    // the format bar at y 29, so they overlap by one pixel, and 29 + 30 = 59 is the panel height.
    QCOMPARE(m_window->ui().Speech_Toolbar->geometry(), QRect(2, 0, 344, 59));
    QCOMPARE(m_window->ui().Standard_Toolbar->geometry(), QRect(348, 0, 438, 30));
    QCOMPARE(m_window->ui().Format_ToolBar->geometry(), QRect(348, 29, 434, 30));
    QCOMPARE(m_window->ui().TopToolbarsPanel->height(), 59);
    QCOMPARE(m_window->ui().Voice_ToolBar->height(), 30);
    QVERIFY(m_window->ui().Voice_ToolBar->y() >= m_window->ui().TopToolbarsPanel->geometry().bottom());
    // The toolbar strip shows all of both rows.
    QVERIFY(m_window->ui().ToolBars->height() >= 59 + 30);
    QVERIFY(m_window->ui().TEXT->isVisible());
    QVERIFY(!m_window->ui().LngElements->isVisible());
    QVERIFY(!m_window->ui().SetTextFocusButton->isVisible());
    QVERIFY(m_window->ui().LeftAlign_Action->isChecked());
    QVERIFY(m_window->ui().WordWrap_Action->isChecked());
    QCOMPARE(m_window->ui().Font_Size->currentText(), QStringLiteral("10"));
    // 16 sizes with 10 chosen.
    QCOMPARE(m_window->ui().Font_Size->count(), 16);
    // Bookmark slots stay hidden until a bookmark fills them.
    for (const char *bk : {"BK1", "BK5", "BK10"})
      QVERIFY(!action(bk)->isVisible());
    QCOMPARE(m_window->ui().TEXT->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(m_window->ui().TEXT->font().pixelSize(), 13);
  }

  // A window narrower than the toolbars scrolls them sideways; the scroll bar sits below
  // the voice toolbar instead of covering it.
  void narrowWindowScrollsTheToolbars() {
    m_window->resize(1000, 500);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    const int wideHeight = m_window->ui().ToolBars->height();
    // At 1000 px the toolbars fit, so the strip is exactly as tall as its content asks.
    QCOMPARE(wideHeight, m_window->ui().ToolBars->widget()->sizeHint().height());
    m_window->resize(500, 500);
    QTRY_VERIFY(m_window->ui().ToolBars->horizontalScrollBar()->isVisible());
    // When narrowed, a horizontal scroll bar appears and the strip grows taller, so the bar adds
    // height instead of covering content.
    QTRY_VERIFY(m_window->ui().ToolBars->height() > wideHeight);
    const QRect viewport = m_window->ui().ToolBars->viewport()->rect();
    const QRect voiceBar(
        m_window->ui().Voice_ToolBar->mapTo(m_window->ui().ToolBars->viewport(), QPoint(0, 0)),
        m_window->ui().Voice_ToolBar->size());
    // The voice toolbar must lie wholly inside the visible viewport, above the scroll bar.
    QVERIFY(viewport.top() <= voiceBar.top());
    QVERIFY(voiceBar.bottom() <= viewport.bottom());
    m_window->resize(1000, 500);
    // Widening again removes the scroll bar and restores the original height.
    QTRY_COMPARE(m_window->ui().ToolBars->height(), wideHeight);
  }

  void statusBarItemTogglesTheStatusBar() {
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(m_window->ui().ProgramStatusBar->isVisible());
    m_window->ui().View_Status_Menu_Item->trigger();
    // Triggering unchecks the item and hides the bar; a second trigger shows it again.
    QVERIFY(!m_window->ui().View_Status_Menu_Item->isChecked());
    QVERIFY(!m_window->ui().ProgramStatusBar->isVisible());
    m_window->ui().View_Status_Menu_Item->trigger();
    QVERIFY(m_window->ui().ProgramStatusBar->isVisible());
  }

  void exitClosesTheWindow() {
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->ui().Exit_Action->trigger();
    // Exit closes the window, which leaves it hidden.
    QVERIFY(!m_window->isVisible());
  }

  void upDownStepsWithinItsRange() {
    // A free-standing pair: the window's own arrows are driven by the voice controls.
    auto owned = std::make_unique<UpDown>();
    UpDown *arrows = owned.get();
    // With range 0 to 2, the second up click at the top leaves the position at 2.
    arrows->setRange(0, 2);
    arrows->setPosition(1);
    QSignalSpy spy(arrows, &UpDown::clicked);
    arrows->upButton()->click();
    arrows->upButton()->click(); // stays at the top
    QCOMPARE(arrows->position(), 2);
    arrows->downButton()->click();
    QCOMPARE(arrows->position(), 1);
    // A click at the limit still emits clicked: two up clicks and one down click make three
    // emissions.
    QCOMPARE(spy.count(), 3);
    // The third emission carries the Down button.
    QCOMPARE(spy.at(2).at(0).value<UpDown::Button>(), UpDown::Button::Down);
    arrows->setPosition(-5);
    // A position below the range is clamped to its lowest value.
    QCOMPARE(arrows->position(), 0);
  }
};

ORLAVO_WIDGET_TEST_MAIN(tst_MainWindowUi)
#include "tst_MainWindowUi.moc"
