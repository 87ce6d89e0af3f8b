/*
 * Runs VisualStyles on a StyledWindow whose widgets carry the object names the styles look for,
 * and checks menus, colours, button pictures, toolbar placement, hints and dialog styling.
 * initTestCase copies the Gray and Graphite folders from the runtime Styles folder into a
 * temporary program folder and adds a colours-only folder and an underscored one. init builds a
 * fresh window and a VisualStyles whose Services record log lines, errors, status texts and
 * restyled style names, and then builds the style menu. Expected colours and pictures come from
 * loading the same folder again with loadStylePackage.
 */
#include "styles/StylePackage.h"
#include "styles/ui/MenuStyle.h"
#include "styles/ui/SkinnedButton.h"
#include "styles/ui/StyleDialogs.h"
#include "styles/ui/VisualStyles.h"
#include "styles/ui/uWaiting.h"

#include "TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSlider>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace orlavo;

namespace {

// A window with the controls the styles drive, named as the main window names them.
class StyledWindow : public QMainWindow {
public:
  // The toolbars sit where alignToolbars puts them when all three are shown. Speech is at x 2 and
  // 344 wide; standard and format are at x 348 with tops 0 and 29, in a 59-pixel panel. The View
  // menu's toolbar actions start checked, so the first trigger hides a toolbar.
  StyledWindow() {
    auto *bar = new QMenuBar(this);
    bar->setObjectName("ProgramMenu");
    setMenuBar(bar);
    file = bar->addMenu("&File");
    file->setObjectName("File_Menu_Header");
    file->menuAction()->setProperty("Tag", 777);
    save = file->addAction("&Save");
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    save->setProperty("HelpContext", 3);
    file->addSeparator();
    QMenu *view = bar->addMenu("&View");
    view->setObjectName("View_Menu_Header");
    view->menuAction()->setProperty("Tag", 777);
    for (const char *name :
         {"StandardToolbar_Action", "FormatToolBar_Action", "SpeechToolbar_Action", "VoiceToolbar_Action"}) {
      auto *a = view->addAction(name);
      a->setObjectName(name);
      a->setCheckable(true);
      a->setChecked(true);
    }
    // BuildStyleMenu fills this submenu, which item() finds by its object name.
    QMenu *styles = view->addMenu("Visual style");
    styles->setObjectName("View_VisualStyle_Menu_Item");
    auto *popup = new QMenu(this);
    popup->setObjectName("TextPopupMenu");

    auto *client = new QWidget(this);
    auto *layout = new QVBoxLayout(client);
    panel = new QWidget(client);
    panel->setObjectName("TopToolbarsPanel");
    layout->addWidget(panel);
    speech = toolbar(panel, "Speech_Toolbar", QRect(2, 0, 344, 59));
    standard = toolbar(panel, "Standard_Toolbar", QRect(348, 0, 438, 30));
    format = toolbar(panel, "Format_ToolBar", QRect(348, 29, 434, 30));
    voice = toolbar(client, "Voice_ToolBar", QRect());
    layout->addWidget(voice);
    start = button(speech, "StartReading_Button");
    saveButton = button(standard, "File_Save_Button");
    left = button(format, "Format_Left_Align_Button");
    left->setCheckable(true);
    bold = button(format, "Format_Bold_Style_Button");
    bold->setCheckable(true);
    slider = new QSlider(Qt::Horizontal, voice);
    slider->setObjectName("SpeedTrackbar");
    setCentralWidget(client);
    auto *status = new QStatusBar(this);
    status->setObjectName("ProgramStatusBar");
    setStatusBar(status);
    auto *action = new QLabel(status);
    action->setObjectName("Status_Action");
    status->addWidget(action);
    auto *progress = new QProgressBar(status);
    progress->setObjectName("ReadProgress");
    status->addWidget(progress);
    tipFrame = new QFrame(client);
    tipFrame->setObjectName("Shape14");
    tipText = new QPlainTextEdit(tipFrame);
    tipText->setObjectName("TipText");
    docStatus = new QLabel(status);
    docStatus->setObjectName("Image_Doc_Status");
    status->addWidget(docStatus);
    resize(900, 400);
  }
  // A null rectangle leaves the toolbar's geometry to the layout, as for the voice toolbar.
  static QToolBar *toolbar(QWidget *parent, const char *name, QRect geometry) {
    auto *bar = new QToolBar(parent);
    bar->setObjectName(name);
    if (!geometry.isNull())
      bar->setGeometry(geometry);
    return bar;
  }
  // The accessible name copies the object name.
  static QToolButton *button(QToolBar *bar, const char *name) {
    auto *b = new QToolButton(bar);
    b->setObjectName(name);
    b->setAccessibleName(QString::fromLatin1(name));
    bar->addWidget(b);
    return b;
  }
  QMenu *file;
  QAction *save;
  QWidget *panel;
  QToolBar *speech, *standard, *format, *voice;
  QToolButton *start, *saveButton, *left, *bold;
  QSlider *slider;
  QLabel *docStatus;
  QFrame *tipFrame;
  QPlainTextEdit *tipText;
};

// Copies only the files of one folder, not its subfolders, and does not report a failed copy.
void copyFolder(const QString &from, const QString &to) {
  QDir().mkpath(to);
  for (const QString &name : QDir(from).entryList(QDir::Files))
    QFile::copy(from + u'/' + name, to + u'/' + name);
}

} // namespace

class VisualStylesTest : public QObject {
  Q_OBJECT

private:
  // The temporary program folder lives as long as the test object, so files written by one test
  // remain for the next. The test that edits style.ini restores it.
  QTemporaryDir m_program;
  std::unique_ptr<StyledWindow> w;
  VisualStyles *styles = nullptr;
  QStringList log, statusTexts, errors;
  // The names passed to restyleDialogs, in order, one per load.
  QList<QString> restyled;

  QString stylesDir() const { return m_program.path() + QStringLiteral("/Styles/"); }
  // The expected result: the same folder loaded again directly, with the application palette.
  LoadedStyle shipped(const QString &name) const {
    return loadStylePackage(name, stylesDir() + name + u'/', {}, QApplication::palette()).style;
  }
  // The style menu item with exactly this text, or null.
  QAction *item(const QString &name) const {
    for (QAction *a : w->findChild<QMenu *>("View_VisualStyle_Menu_Item")->actions())
      if (a->text() == name)
        return a;
    return nullptr;
  }
  // The status bar's background, which takes the style's BgColor.
  QColor statusColor() const {
    return w->findChild<QStatusBar *>("ProgramStatusBar")->palette().color(QPalette::Window);
  }
  // The picture currently shown by the SkinnedButton attached to the tool button, in ARGB32.
  static QImage shownOf(QToolButton *b) {
    return SkinnedButton::find(b)->shownPicture().toImage().convertToFormat(QImage::Format_ARGB32);
  }
  static QImage argb(const QImage &img) { return img.convertToFormat(QImage::Format_ARGB32); }

private Q_SLOTS:
  void initTestCase() {
    const QString shippedDir = test::runtimeDir() + QStringLiteral("/Styles/");
    for (const char *name : {"Gray", "Graphite"})
      copyFolder(shippedDir + name, stylesDir() + name);
    // ColoursOnly has only a style.ini, whose BgColor $0000FF reads as red. _Hidden must not
    // appear in the menu.
    QDir().mkpath(stylesDir() + "ColoursOnly");
    QFile ini(stylesDir() + "ColoursOnly/style.ini");
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Colors]\nBgColor=$0000FF\n");
    ini.close();
    QDir().mkpath(stylesDir() + "_Hidden");
  }

  void init() {
    w = std::make_unique<StyledWindow>();
    log.clear();
    statusTexts.clear();
    errors.clear();
    restyled.clear();
    VisualStyles::Services s;
    // Only message 52 is answered, with the hint template the menu items use; any other number
    // gives an empty string.
    s.messageText = [](int n) { return n == 52 ? QStringLiteral("Apply '%STYLE%' style") : QString(); };
    s.languageText = [](int) { return QStringLiteral("Please wait..."); };
    s.writeLog = [this](const QString &line) { log << line; };
    s.reportError = [this](const QString &m) { errors << m; };
    s.setStatusText = [this](const QString &t) { statusTexts << t; };
    s.restyleDialogs = [this](const LoadedStyle &style) { restyled << style.name; };
    styles = new VisualStyles(w.get(), m_program.path() + u'/', s);
    styles->BuildStyleMenu();
  }
  // Destroys the window so that the next init builds a new one.
  void cleanup() { w.reset(); }

  // There are three items, named Style_0 onward in StyleNames order, each with its hint filled in.
  // Building the menu again replaces the items instead of adding three more.
  void menuListsTheStyleFoldersWithTheirHints() {
    QStringList names = styles->StyleNames;
    names.sort();
    QCOMPARE(names, QStringList({"ColoursOnly", "Graphite", "Gray"}));
    for (int i = 0; i < styles->StyleNames.size(); ++i) {
      auto *a = w->findChild<QAction *>(QStringLiteral("Style_%1").arg(i));
      QVERIFY(a);
      QCOMPARE(a->text(), styles->StyleNames.at(i));
      QCOMPARE(a->statusTip(), QStringLiteral("Apply '%1' style").arg(a->text()));
    }
    styles->BuildStyleMenu();
    QCOMPARE(w->findChild<QMenu *>("View_VisualStyle_Menu_Item")->actions().size(), 3);
  }

  // Folder lookup ignores letter case, but CurrentStyleName keeps the name as asked. A startup
  // load neither shows the waiting window nor leaves the startup marker set. Choosing the Gray
  // item loads the style again because the names differ exactly; choosing it a second time does
  // not.
  void startupFindsTheFolderWhateverTheLetterCase() {
    styles->StartupStyleName = "gray";
    QVERIFY(styles->StartupLoadStyle(true));
    QCOMPARE(styles->CurrentStyleName, QStringLiteral("gray"));
    QVERIFY(item("Gray")->isChecked());
    const LoadedStyle gray = shipped("Gray");
    QCOMPARE(statusColor(), gray.values.BgColor);
    QCOMPARE(shownOf(w->start), argb(gray.pictures.buttons.value("StartReading_Button").normal));
    QVERIFY(!styles->waitingShownDuringLastLoad());
    QVERIFY(!styles->startupMarkerSet());
    // The item "Gray" is another name than "gray": choosing it loads again.
    restyled.clear();
    item("Gray")->trigger();
    QCOMPARE(styles->CurrentStyleName, QStringLiteral("Gray"));
    QCOMPARE(restyled, QList<QString>({"Gray"}));
    item("Gray")->trigger();
    QCOMPARE(restyled.size(), 1);
  }

  // A prefetched startup style must give the same window as a direct load, and restyleDialogs
  // receives the name as asked, "gray". A prefetch for ColoursOnly must not carry into a later
  // menu load of Graphite.
  void aStartupStyleReadAheadLoadsAsAStyleReadAtOnce() {
    styles->StartupStyleName = "gray";
    styles->PrefetchStartupStyle();
    QVERIFY(styles->StartupLoadStyle(true));
    QVERIFY(item("Gray")->isChecked());
    const LoadedStyle gray = shipped("Gray");
    QCOMPARE(styles->current().folder, gray.folder);
    QCOMPARE(statusColor(), gray.values.BgColor);
    QCOMPARE(shownOf(w->start), argb(gray.pictures.buttons.value("StartReading_Button").normal));
    QCOMPARE(argb(w->docStatus->pixmap().toImage()),
             argb(gray.pictures.single.value("Image_Doc_NotChanged")));
    QCOMPARE(restyled, QList<QString>({"gray"}));
    // A read ahead for another style than the one chosen is not what the window shows.
    styles->StartupStyleName = "ColoursOnly";
    styles->PrefetchStartupStyle();
    item("Graphite")->trigger();
    const LoadedStyle graphite = shipped("Graphite");
    QCOMPARE(statusColor(), graphite.values.BgColor);
    QCOMPARE(shownOf(w->saveButton), argb(graphite.pictures.buttons.value("File_Save_Button").normal));
    QVERIFY(errors.isEmpty());
  }

  // A missing folder makes the startup load fail with one log line naming the style.
  void startupWithAMissingStyleFails() {
    styles->StartupStyleName = "Nope";
    QVERIFY(!styles->StartupLoadStyle(true));
    QCOMPARE(log.size(), 1);
    QVERIFY(log.first().startsWith("Unable to load visual style: Nope"));
  }

  // A menu switch shows the waiting window during the load and hides it afterwards. ColoursOnly
  // then turns the status bar red but leaves Graphite's button pictures in place.
  void switchingFromTheMenuChangesColoursAndPicturesAtOnce() {
    styles->StartupStyleName = "Gray";
    QVERIFY(styles->StartupLoadStyle(true));
    item("Graphite")->trigger();
    QVERIFY(styles->waitingShownDuringLastLoad());
    QVERIFY(!styles->waitingWindow()->isVisible());
    const LoadedStyle graphite = shipped("Graphite");
    QCOMPARE(statusColor(), graphite.values.BgColor);
    QCOMPARE(shownOf(w->saveButton), argb(graphite.pictures.buttons.value("File_Save_Button").normal));
    QCOMPARE(styles->current().values.menu.MenuColor, graphite.values.menu.MenuColor);
    // The tip's frame takes the border colour; the tip's text inside it keeps its own.
    QCOMPARE(w->tipFrame->palette().color(QPalette::WindowText), graphite.values.BorderColor);
    QCOMPARE(w->tipText->palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
    QCOMPARE(w->menuBar()->palette().color(QPalette::Window), graphite.values.menu.MenuColor);
    QCOMPARE(argb(w->docStatus->pixmap().toImage()),
             argb(graphite.pictures.single.value("Image_Doc_NotChanged")));
    // A folder with only style.ini: colours change, pictures stay.
    item("ColoursOnly")->trigger();
    QCOMPARE(statusColor(), QColor(255, 0, 0));
    QCOMPARE(shownOf(w->saveButton), argb(graphite.pictures.buttons.value("File_Save_Button").normal));
    QCOMPARE(restyled, QList<QString>({"Gray", "Graphite", "ColoursOnly"}));
    QVERIFY(errors.isEmpty());
  }

  // Gone is cleared, created empty, listed in the menu and then deleted before it is chosen. The
  // load then gives the default colours without calling reportError, and the buttons keep their
  // Gray pictures.
  void aStyleFolderDeletedWhileInUseGivesDefaultsWithoutError() {
    styles->StartupStyleName = "Gray";
    QVERIFY(styles->StartupLoadStyle(true));
    QDir(stylesDir() + "Gone").removeRecursively();
    QDir().mkpath(stylesDir() + "Gone");
    styles->BuildStyleMenu();
    QAction *gone = item("Gone");
    QVERIFY(gone);
    QDir(stylesDir() + "Gone").removeRecursively();
    gone->trigger();
    QVERIFY(errors.isEmpty());
    QCOMPARE(statusColor(), StyleValues::defaults().BgColor);
    QVERIFY2(SkinnedButton::find(w->start)->hasPictures(), "pictures stay as they were");
  }

  // Entering, pressing, releasing and leaving step the Save button through its hot, pressed and
  // normal pictures. The events are sent straight to the button, so the pointer's real position
  // does not matter.
  void buttonsFollowPointerAndLastingStates() {
    styles->StartupStyleName = "Gray";
    QVERIFY(styles->StartupLoadStyle(true));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const ButtonPictures save = shipped("Gray").pictures.buttons.value("File_Save_Button");
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QApplication::sendEvent(w->saveButton, &enter);
    QCOMPARE(shownOf(w->saveButton), argb(save.hot));
    QTest::mousePress(w->saveButton, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(shownOf(w->saveButton), argb(save.pressed));
    QTest::mouseRelease(w->saveButton, Qt::LeftButton, {}, QPoint(3, 3));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w->saveButton, &leave);
    QCOMPARE(shownOf(w->saveButton), argb(save.normal));

    // Bold on: the on picture at rest, hot under the pointer, the on picture again after.
    const ButtonPictures bold = shipped("Gray").pictures.buttons.value("Format_Bold_Style_Button");
    w->bold->setChecked(true);
    QCOMPARE(shownOf(w->bold), argb(bold.pressed));
    QApplication::sendEvent(w->bold, &enter);
    QCOMPARE(shownOf(w->bold), argb(bold.hot));
    QApplication::sendEvent(w->bold, &leave);
    QCOMPARE(shownOf(w->bold), argb(bold.pressed));
    // An alignment held twice stays held; released, it shows its normal picture.
    styles->SetDownState(w->left, true);
    styles->SetDownState(w->left, true);
    QCOMPARE(SkinnedButton::find(w->left)->look(), ButtonLook::Pressed);
    styles->SetDownState(w->left, false);
    QCOMPARE(SkinnedButton::find(w->left)->look(), ButtonLook::Normal);
  }

  // Runs without a loaded style, and each trigger toggles a checked action. Hiding speech moves
  // standard and format to x 2. Hiding standard as well makes the panel 30 high with format at top
  // 0. Hiding format hides the panel, and showing speech brings back the 59-pixel panel.
  void toolbarCommandsArrangeTheTopPanel() {
    auto trigger = [this](const char *name) { w->findChild<QAction *>(name)->trigger(); };
    trigger("SpeechToolbar_Action");
    QVERIFY(w->speech->isHidden());
    QCOMPARE(w->standard->pos(), QPoint(2, 0));
    QCOMPARE(w->format->pos(), QPoint(2, 29));
    QCOMPARE(w->panel->height(), 59);
    trigger("StandardToolbar_Action");
    QCOMPARE(w->panel->height(), 30);
    QCOMPARE(w->format->pos(), QPoint(2, 0));
    trigger("FormatToolBar_Action");
    QVERIFY(w->panel->isHidden());
    trigger("SpeechToolbar_Action");
    QVERIFY(!w->panel->isHidden());
    QCOMPARE(w->panel->height(), 59);
    trigger("VoiceToolbar_Action");
    QVERIFY(w->voice->isHidden());
  }

  // With Gray loaded, menu bar items are 18 high and as wide as the caption with two spaces on
  // each side. Popup items are 18 high and at least 50 pixels wider than the caption and shortcut
  // together.
  void menusAreOwnerDrawnAndMeasured() {
    styles->StartupStyleName = "Gray";
    QVERIFY(styles->StartupLoadStyle(true));
    QCOMPARE(w->file->style(), static_cast<QStyle *>(styles->menuStyle()));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(w->menuBar()->actionGeometry(w->file->menuAction()).height(), 18);
    const QFontMetrics m(w->menuBar()->font());
    QCOMPARE(w->menuBar()->actionGeometry(w->file->menuAction()).width(),
             m.horizontalAdvance(QStringLiteral("  &File  ")));
    w->file->popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(w->file));
    QCOMPARE(w->file->actionGeometry(w->save).height(), 18);
    const QString shortcut = w->save->shortcut().toString(QKeySequence::NativeText);
    QVERIFY(w->file->actionGeometry(w->save).width() >=
            m.horizontalAdvance(QStringLiteral("&Save")) + m.horizontalAdvance(shortcut) + 50);
    // The selected item shows the gradient from its left edge.
    w->file->setActiveAction(w->save);
    const QImage shot = w->file->grab().toImage();
    const QRect r = w->file->actionGeometry(w->save);
    // Samples the pixel one row below the item's top, at its left edge.
    QCOMPARE(shot.pixelColor(r.left(), r.top() + 1), styles->current().values.menu.GradientStart);
    w->file->hide();
  }

  // The filter counts StyleChange events on the menu bar, which these checks take as the sign that
  // the bar is measured again.
  void theMenuBarIsMeasuredAgainOnlyWhenItsMenusOrStyleChange() {
    struct StyleChanges : QObject {
      int count = 0;
      bool eventFilter(QObject *, QEvent *e) override {
        count += e->type() == QEvent::StyleChange;
        return false;
      }
    } changes;
    w->menuBar()->installEventFilter(&changes);
    styles->StartupStyleName = "Gray";
    QVERIFY(styles->StartupLoadStyle(true));
    QVERIFY(changes.count >= 1);
    // Asked again with nothing changed: nothing to do.
    int before = changes.count;
    styles->UpdateMenuBar();
    styles->UpdateMenuBar();
    QCOMPARE(changes.count, before);
    // A menu added since takes the look and colour, and the bar is measured again.
    QMenu *added = w->menuBar()->addMenu("&Added");
    styles->UpdateMenuBar();
    QCOMPARE(added->style(), static_cast<QStyle *>(styles->menuStyle()));
    QCOMPARE(added->palette().color(QPalette::Window), styles->current().values.menu.MenuColor);
    QVERIFY(changes.count > before);
    // Another style is measured anew, even where its menu colour is the same.
    QFile ini(stylesDir() + "ColoursOnly/style.ini");
    // Because the file is opened read-write after readAll, the write appends a Menu section.
    // $F9F8F7 is read with red in the low byte, and the check expects it to equal Gray's menu
    // colour, so only the change of style can cause the new measuring.
    QVERIFY(ini.open(QIODevice::ReadWrite));
    const QByteArray kept = ini.readAll();
    ini.write("\n[Menu]\nMenuColor=$F9F8F7\n");
    ini.close();
    before = changes.count;
    item("ColoursOnly")->trigger();
    // The original content is written back right after the load, before any check can end the test
    // early.
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(kept);
    ini.close();
    QCOMPARE(styles->current().name, QStringLiteral("ColoursOnly"));
    QCOMPARE(styles->current().values.menu.MenuColor, shipped("Gray").values.menu.MenuColor);
    QVERIFY(changes.count > before);
  }

  // The status part of the hint reaches setStatusText with one leading space.
  void hintsSplitAtTheBar() {
    QStatusTipEvent tip(QStringLiteral("Open|Open an existing document"));
    QApplication::sendEvent(w.get(), &tip);
    QCOMPARE(statusTexts, QStringList({" Open an existing document"}));
  }

  // A dialog created after a load is marked. StyleDialog styles it, clears the mark and returns
  // true, and a second call without the mark does nothing. The dialog name is matched in either
  // letter case.
  void dialogsTakeTheStyleOnceWhileMarked() {
    const LoadedStyle gray = shipped("Gray");
    QDialog bookmarks;
    bookmarks.setObjectName("frmBookmarks");
    auto *label = new QLabel("Bookmarks", &bookmarks);
    QVERIFY2(restyleMarked(&bookmarks), "created after the load: marked");
    QVERIFY(StyleDialog(&bookmarks, "bookmarks", gray));
    QVERIFY(!restyleMarked(&bookmarks));
    QCOMPARE(label->palette().color(QPalette::WindowText), gray.values.TextColor);
    QVERIFY2(!StyleDialog(&bookmarks, "Bookmarks", gray), "no mark: nothing set again");
    setRestyleMark(&bookmarks, true);
    QVERIFY(StyleDialog(&bookmarks, "Bookmarks", shipped("Graphite")));
    QCOMPARE(label->palette().color(QPalette::WindowText), shipped("Graphite").values.TextColor);

    // TfrmSAPI4Voice maps to the SAPI4Voice row and stays marked after styling, so it is styled at
    // every opening; its window takes MessageBottomEnd. An unknown name styles nothing, and a
    // dialog without a row gives null.
    QDialog sapi4;
    sapi4.setObjectName("TfrmSAPI4Voice");
    QCOMPARE(QString::fromLatin1(dialogStyleRowOf(&sapi4)->name), QStringLiteral("SAPI4Voice"));
    QVERIFY(StyleDialog(&sapi4, "SAPI4Voice", gray));
    QVERIFY2(restyleMarked(&sapi4), "restyled at every opening");
    QCOMPARE(sapi4.palette().color(QPalette::Window), gray.values.MessageBottomEnd);
    QVERIFY(!StyleDialog(&sapi4, "Unknown", gray));
    QDialog other;
    other.setObjectName("frmSomething");
    QVERIFY(!dialogStyleRowOf(&other));

    // Shown by its opener: the styler applies the current style right before it shows.
    DialogStyler styler([&gray]() -> const LoadedStyle & { return gray; }, nullptr);
    // Showing the dialog is what makes the styler apply the style and clear the mark.
    QDialog opened;
    opened.setObjectName("frmBookmarks");
    auto *prompt = new QLabel("Name", &opened);
    opened.show();
    QCOMPARE(prompt->palette().color(QPalette::WindowText), gray.values.TextColor);
    QVERIFY(!restyleMarked(&opened));
    opened.hide();

    // messageStyleOf copies the style's message colours into a MessageStyle.
    const MessageStyle message = messageStyleOf(gray.values);
    QCOMPARE(message.topStart, gray.values.MessageTopStart);
    QCOMPARE(message.text, gray.values.MessagesTextColor);
  }

  // The waiting window is 204 by 67, frameless and on top, with its 16-pixel label at (64, 24).
  // Its background is E5E5E5 at the corner and grows lighter towards the centre, both across and
  // down.
  void waitingWindowLayout() {
    TfrmWaiting waiting;
    QCOMPARE(waiting.size(), QSize(204, 67));
    QCOMPARE(waiting.PleaseWaitLabel->pos(), QPoint(64, 24));
    QCOMPARE(waiting.PleaseWaitLabel->font().pixelSize(), 16);
    QVERIFY(waiting.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(waiting.windowFlags() & Qt::FramelessWindowHint);
    const QImage shot = waiting.grab().toImage();
    QCOMPARE(shot.pixelColor(0, 0), QColor(0xE5, 0xE5, 0xE5));
    // Lighter towards the centre.
    QVERIFY(shot.pixelColor(100, 60).red() > shot.pixelColor(4, 60).red());
    QVERIFY(shot.pixelColor(100, 2).red() > shot.pixelColor(100, 0).red());
  }
};

ORLAVO_WIDGET_TEST_MAIN(VisualStylesTest)
#include "tst_visualstyles.moc"
