/*
 * Checks that LanguageModule, through a WidgetTranslationTarget, writes texts from .lng files into
 * controls it finds by object name. It does this in a small main window and in dialogs that exist
 * at the time. initTestCase writes an English and a German file of numbered entries once for all
 * tests. Each test builds a fresh Window whose hooks count caption, info panel and menu bar
 * updates and collect log lines. The debug test also drives MessageListView, which mirrors the
 * module's messages in a QListWidget laid over the editor.
 */
#include "localisation/LanguageModule.h"
#include "localisation/ui/MessageListView.h"
#include "localisation/ui/WidgetTranslationTarget.h"
#include "styles/ui/uMessage.h"

#include "TestEnvironment.h"
#include "base/FileIo.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace testdialogs {

// A dialog as its own subsystem builds it: found by its class name.
class TfrmPref : public QDialog {
  Q_OBJECT
public:
  // Tab order matters: the test expects entry 602 on tab 0 and entry 629 on tab 3. OK_Button
  // should get entry 638 even though the main window later holds a button of the same name.
  explicit TfrmPref(QWidget *parent) : QDialog(parent) {
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("OptionsPages"));
    for (int i = 0; i < 4; ++i)
      tabs->addTab(new QWidget(tabs), QStringLiteral("page"));
    auto *ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("OK_Button"));
  }
};

} // namespace testdialogs

using namespace orlavo;
using testdialogs::TfrmPref;

class LanguageWindowTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  // The temporary folder's path with a trailing slash, given to the module as its root; language
  // files go in its Languages subfolder.
  QString folder;

  // A main window with a handful of the real controls.
  struct Window {
    QMainWindow main;
    QMenu *file;
    QAction *newAction;
    QLabel *voiceLabel;
    QLabel *status;
    QTextEdit *editor;
    QListWidget *lngElements;
    QString docName = QStringLiteral("Untitled");
    int captions = 0;
    int toggles = 0;
    int menuBars = 0;
    QStringList log;
    // Object names are those the module looks up; File_New_Action, for example, takes entry 201 as
    // its text and entry 202 as its tooltip.
    Window() {
      main.setObjectName(QStringLiteral("Notepad"));
      file = main.menuBar()->addMenu(QStringLiteral("&File"));
      file->setObjectName(QStringLiteral("File_Menu_Header"));
      newAction = file->addAction(QStringLiteral("&New"));
      newAction->setObjectName(QStringLiteral("File_New_Action"));
      voiceLabel = new QLabel(&main);
      voiceLabel->setObjectName(QStringLiteral("Voice_Label"));
      status = new QLabel(&main);
      status->setObjectName(QStringLiteral("Status_Action"));
      editor = new QTextEdit(&main);
      editor->setObjectName(QStringLiteral("TEXT"));
      main.setCentralWidget(editor);
      lngElements = new QListWidget(&main);
      lngElements->setObjectName(QStringLiteral("LngElements"));
      // Stays hidden until MessageListView shows it.
      lngElements->hide();
    }
    // Each call builds a new target over the same window and hooks, so a test can take one per
    // load and read that load's missing() list.
    WidgetTranslationTarget target() {
      WidgetTranslationTarget::Hooks h;
      h.documentName = [this] { return docName; };
      h.setDocumentName = [this](const QString &n) { docName = n; };
      h.updateWindowCaption = [this] { ++captions; };
      h.toggleInfoPanel = [this] { ++toggles; };
      h.updateMenuBar = [this] { ++menuBars; };
      h.writeLog = [this](const QString &l) { log << l; };
      return WidgetTranslationTarget(&main, h);
    }
  };

  // On failure QVERIFY returns only from this helper, so initTestCase carries on, but the failure
  // is still recorded.
  void writeLanguage(const QString &name, const QByteArray &body) {
    QVERIFY(writeFileAtomically(folder + "Languages/" + name, body).ok());
  }

private Q_SLOTS:
  void initTestCase() {
    folder = dir.path() + "/";
    QVERIFY(QDir().mkpath(folder + "Languages"));
    writeLanguage("english.lng", "Name=English\r\n1=OK\r\n5=Open file\r\n7=Editor\r\n18=Untitled\r\n"
                                 "101=&File\r\n201=&New\r\n202=Creates a new document\r\n602=General\r\n"
                                 "629=Spelling\r\n638=OK\r\n1301=Voice:\r\n");
    // The literal is split after the hex escape so the letters that follow are not read as more
    // hex digits.
    writeLanguage("german.lng", "Name=Deutsch\r\n1=OK\r\n5=Datei \xC3\xB6"
                                "ffnen\r\n7=Editor\r\n18=Unbenannt\r\n"
                                "101=&Datei\r\n201=&Neu\r\n202=Neues Dokument\r\n602=Allgemein\r\n"
                                "629=Rechtschreibung\r\n638=Einverstanden\r\n1301=Stimme:\r\n");
  }

  void appliesTextsToControlsFoundByName() {
    Window w;
    // A message dialog that exists before the load gets its OK_Button text from entry 1.
    auto *message = new TfrmMessage(&w.main);
    LanguageModule module(folder);
    module.LanguageFileName = QStringLiteral("german.lng");
    WidgetTranslationTarget t = w.target();
    module.LoadLanguage(t);
    QCOMPARE(w.file->title(), QStringLiteral("&Datei"));
    QCOMPARE(w.newAction->text(), QStringLiteral("&Neu"));
    QCOMPARE(w.newAction->toolTip(), QStringLiteral("Neues Dokument"));
    QCOMPARE(w.voiceLabel->text(), QStringLiteral("Stimme:"));
    // The label named Status_Action takes entry 7.
    QCOMPARE(w.status->text(), QStringLiteral("Editor"));
    QCOMPARE(message->OK_Button->text(), QStringLiteral("OK"));
    QCOMPARE(w.docName, QStringLiteral("Unbenannt"));
    QCOMPARE(w.captions, 1);
    // Two toggles per load: an even count leaves the panel open or closed as it was before.
    QCOMPARE(w.toggles, 2);
    QCOMPARE(w.menuBars, 1);
    QVERIFY(w.log.isEmpty());
    // A file dialog that does not exist yet finds its title on the window.
    QCOMPARE(w.main.property("OpenDialogTitle").toString(), QString::fromUtf8("Datei \xC3\xB6"
                                                                              "ffnen"));
    // Controls this small window lacks are skipped and listed.
    QVERIFY(t.missing().contains("Edit_Menu_Header"));
    QVERIFY(!t.missing().contains("File_New_Action"));
  }

  void dialogsAreTranslatedOnlyWhenTheyExistAndKeepToTheirOwnControls() {
    Window w;
    LanguageModule module(folder);
    module.LanguageFileName = QStringLiteral("german.lng");
    WidgetTranslationTarget t = w.target();
    module.LoadLanguage(t);
    module.TranslateDialog(QStringLiteral("Pref"), t); // not created yet: nothing happens
    // Entry 20 still holding its built-in text shows the call changed nothing.
    QCOMPARE(module.LngElements.text(20), MessageList::builtInText(20));

    auto *pref = new TfrmPref(&w.main);
    auto *mainOk = new QPushButton(&w.main);
    mainOk->setObjectName(QStringLiteral("OK_Button"));
    mainOk->setText(QStringLiteral("main"));
    // The dialog now exists and is found, although the name's case differs from the earlier call.
    WidgetTranslationTarget t2 = w.target();
    module.TranslateDialog(QStringLiteral("PREF"), t2);
    QCOMPARE(pref->windowTitle(), QString()); // entry 601 is in neither file
    auto *tabs = pref->findChild<QTabWidget *>("OptionsPages");
    QCOMPARE(tabs->tabText(0), QStringLiteral("Allgemein"));
    QCOMPARE(tabs->tabText(3), QStringLiteral("Rechtschreibung"));
    QCOMPARE(pref->findChild<QPushButton *>("OK_Button")->text(), QStringLiteral("Einverstanden"));
    // The main window's own OK_Button keeps its text, so only the dialog's children are
    // translated.
    QCOMPARE(mainOk->text(), QStringLiteral("main"));
  }

  void missingLanguageFileKeepsEveryCaption() {
    Window w;
    LanguageModule module(folder);
    module.LanguageFileName = QStringLiteral("german.lng");
    WidgetTranslationTarget t = w.target();
    module.LoadLanguage(t);
    // For a file that does not exist, captions from the German load stay and one error line is
    // logged. The menu bar hook still runs, giving two calls across both loads.
    module.LanguageFileName = QStringLiteral("missing.lng");
    WidgetTranslationTarget t2 = w.target();
    module.LoadLanguage(t2);
    QCOMPARE(w.newAction->text(), QStringLiteral("&Neu"));
    QCOMPARE(w.log, QStringList{"Error loading language module."});
    QCOMPARE(w.menuBars, 2);
  }

  void debugListFollowsTheMessagesOverTheClientArea() {
    Window w;
    w.main.resize(600, 400);
    w.main.show();
    LanguageModule module(folder);
    // In debug mode the list shows every entry, and translated captions get their entry number in
    // front, as in "201:&New".
    module.texts.LanguageDebugMode = true;
    MessageListView view(w.lngElements, module.LngElements, w.editor);
    // 53 items before any file is loaded; item 37 holds the built-in "Untitled".
    QCOMPARE(w.lngElements->count(), 53);
    QCOMPARE(w.lngElements->item(37)->text(), QStringLiteral("Untitled"));
    view.showOverClient();
    QVERIFY(w.lngElements->isVisible());
    // showOverClient gives the list the editor's geometry.
    QCOMPARE(w.lngElements->geometry(), w.editor->geometry());
    WidgetTranslationTarget t = w.target();
    module.LoadLanguage(t);
    QCOMPARE(w.lngElements->item(31)->text(), QStringLiteral("7:Editor"));
    QCOMPARE(w.newAction->text(), QStringLiteral("201:&New"));
    view.toggle();
    QVERIFY(!w.lngElements->isVisible());
    view.toggle();
    QVERIFY(w.lngElements->isVisible());
    w.main.resize(700, 500);
    // processEvents lets the resize reach the layout, after which the list still matches the
    // editor.
    QCoreApplication::processEvents();
    QCOMPARE(w.lngElements->geometry(), w.editor->geometry());
  }
};

ORLAVO_WIDGET_TEST_MAIN(LanguageWindowTest)
#include "tst_languagewindow.moc"
