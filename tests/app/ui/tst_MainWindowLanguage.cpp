// The language on the real main window: every target exists under its name, the caption
// and the information panel follow the language, and language debug mode shows numbers.
#include "localisation/LanguageModule.h"
#include "localisation/ui/InfoPanelController.h"
#include "localisation/ui/WidgetTranslationTarget.h"

#include "TestEnvironment.h"
#include "app/ui/uMain.h"
#include "base/FileIo.h"
#include "styles/ui/uMessage.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <set>

using namespace orlavo;

// The fixture writes the English and German language files and a German tips file into a temporary
// folder once, and each test builds a fresh main window that reads from that folder.
class MainWindowLanguageTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  // Temporary folder path with a trailing slash, so file names are appended to it directly;
  // initTestCase sets it before any test runs.
  QString folder;

  // Entries of every number the routines read: "E<n>" in English, "D<n>" in German,
  // shorter numbers first so that no key is met inside another.
  static QByteArray languageFile(const char *prefix, const QByteArray &named, int skip = -1) {
    // A std::set removes duplicate entry numbers and keeps them in ascending order, so each number
    // is written once.
    std::set<int> numbers;
    for (const TextAssignment &a : LanguageModule::loadLanguageAssignments())
      numbers.insert(a.entry);
    // Adds numbers the tests read beyond those in the loaded assignments: 18 for the untitled
    // word, 2004 and 2005 for the association questions, 9010 and 9019 for the find dialog.
    numbers.insert({18, 2004, 2005, 9010, 9019});
    QByteArray body = named;
    // Writing one digit count at a time, ascending within each, orders for example {7, 201, 18} as
    // 7, 18, 201, so a shorter key precedes any longer key that starts with it; skip leaves one
    // number out entirely.
    for (int digits = 1; digits <= 4; ++digits)
      for (int n : numbers)
        if (n != skip && QByteArray::number(n).size() == digits)
          body += QByteArray::number(n) + "=" + prefix + QByteArray::number(n) + "\r\n";
    // The header entry passed in as named comes first, ahead of every numbered line.
    return body;
  }

  // The program folder is set right after construction, before any language load, so the window
  // reads the files written here; args reach the window as its command line.
  std::unique_ptr<TNotepad> window(QStringList args = {}) {
    auto w = std::make_unique<TNotepad>(args);
    w->language().setProgramFolder(folder);
    return w;
  }

private Q_SLOTS:
  void initTestCase() {
    folder = dir.path() + "/";
    QVERIFY(QDir().mkpath(folder + "Languages"));
    QVERIFY(
        writeFileAtomically(folder + "Languages/english.lng", languageFile("E", "Name=English\r\n")).ok());
    // German omits entry 1503, so its caption must keep the English text after a switch.
    QByteArray german = languageFile("D", "Name=Deutsch\r\n", 1503);
    // The surrounding line breaks match only the whole line for entry 18; the header always ends
    // with one, so the line before it exists.
    german.replace("\r\n18=D18\r\n", "\r\n18=Unbenannt\r\n");
    QVERIFY(writeFileAtomically(folder + "Languages/german.lng", german).ok());
    QVERIFY(
        writeFileAtomically(folder + "Languages/tips_german.txt", "Erster Tipp\r\nZweiter Tipp\r\n").ok());
  }

  // missing() lists target names that matched no widget, so an empty list means every name exists;
  // with no file chosen the texts come from english.lng.
  void everyTargetOfTheMainWindowExists() {
    auto w = window();
    WidgetTranslationTarget target(w.get(), {});
    w->language().LoadLanguage(target);
    QCOMPARE(target.missing(), QStringList());
    QCOMPARE(w->ui().File_New_Action->text(), QStringLiteral("E201"));
    QCOMPARE(w->ui().ReadFromTheBeginning_Button->toolTip(), QStringLiteral("E1503"));
  }

  void captionShowsTheNewUntitledWordAndFilesKeepTheirName() {
    auto w = window();
    QVERIFY(w->FormCreate());
    w->language().LanguageFileName = QStringLiteral("german.lng");
    w->LoadLanguage();
    // With no file open, the document name becomes the German untitled word, and the caption is
    // that name, a dash and the program name.
    QCOMPARE(w->session().DocFileName(), QStringLiteral("Unbenannt"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Unbenannt \u2014 Orlavo"));
    QCOMPARE(w->ui().File_Menu_Header->title(), QStringLiteral("D101"));
    QCOMPARE(w->ui().ReadFromTheBeginning_Button->toolTip(), QStringLiteral("E1503")); // missing in German
    // The status caption joins entry 7 with entry 9 only when TypeAndReadOn is on.
    QCOMPARE(w->ui().Status_Action->text(), QStringLiteral("D7") + (w->TypeAndReadOn() ? "D9" : ""));

    // Once a real path is set, a language switch must leave it unchanged.
    w->session().setDocFileName(QStringLiteral("/tmp/notes.txt"));
    w->language().LanguageFileName = QStringLiteral("english.lng");
    w->LoadLanguage();
    QCOMPARE(w->session().DocFileName(), QStringLiteral("/tmp/notes.txt"));
    QCOMPARE(w->ui().File_Menu_Header->title(), QStringLiteral("E101"));
  }

  void missingLanguageFileKeepsCaptions() {
    auto w = window();
    QVERIFY(w->FormCreate());
    w->language().LanguageFileName = QStringLiteral("german.lng");
    w->LoadLanguage();
    // A file that does not exist leaves the German captions and title from the previous load in
    // place.
    w->language().LanguageFileName = QStringLiteral("gone.lng");
    w->LoadLanguage();
    QCOMPARE(w->ui().File_Menu_Header->title(), QStringLiteral("D101"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Unbenannt \u2014 Orlavo"));
  }

  void debugModeShowsNumbersAndTheMessageList() {
    // The "-LngDebug" argument turns on debug mode, in which each caption reads "number:text".
    auto w = window({QStringLiteral("-LngDebug")});
    QVERIFY(w->FormCreate()); // before the window is first shown, as at start-up
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->language().LanguageFileName = QStringLiteral("german.lng");
    w->LoadLanguage();
    QVERIFY(w->windowTitle().endsWith(QStringLiteral(" (Language debug mode)")));
    QCOMPARE(w->ui().File_New_Action->text(), QStringLiteral("201:D201"));
    QVERIFY(w->ui().LngElements->isVisible());
    QCOMPARE(w->ui().LngElements->item(31)->text(), QStringLiteral("7:D7"));
    // The message list lies exactly over the editor.
    QCOMPARE(w->ui().LngElements->geometry(), w->ui().TEXT->geometry());
    // The window must be active for the F6 key clicks to reach the editor; each press toggles the
    // list.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(w->ui().TEXT, Qt::Key_F6);
    QVERIFY(!w->ui().LngElements->isVisible());
    QTest::keyClick(w->ui().TEXT, Qt::Key_F6);
    QVERIFY(w->ui().LngElements->isVisible());
  }

  void creationReadsTheLanguageOptionAndTheAssociationQuestions() {
    auto w = window();
    QDir().mkpath(w->folders().dataFolder);
    // The options file names the language in its [Other] section; LngElements positions 5 and 4
    // then hold entries 2004 and 2005.
    QVERIFY(writeFileAtomically(w->folders().optionsFile, "[Other]\r\nLanguage=german.lng\r\n").ok());
    QVERIFY(w->FormCreate());
    QCOMPARE(w->language().LanguageFileName, QStringLiteral("german.lng"));
    QCOMPARE(w->language().LngElements.text(5), QStringLiteral("D2004"));
    QCOMPARE(w->language().LngElements.text(4), QStringLiteral("D2005"));
    // Removed so that later windows in this test start without the option.
    QFile::remove(w->folders().optionsFile);

    // Without the option: english.lng; a missing file keeps the built-in questions.
    auto w2 = window();
    QVERIFY(w2->FormCreate());
    QCOMPARE(w2->language().LanguageFileName, QStringLiteral("english.lng"));
    QCOMPARE(w2->language().LngElements.text(5), QStringLiteral("E2004"));
    // An unknown file name leaves the built-in texts in place.
    QVERIFY(writeFileAtomically(w2->folders().optionsFile, "[Other]\r\nLanguage=klingon.lng\r\n").ok());
    auto w3 = window();
    QVERIFY(w3->FormCreate());
    QCOMPARE(w3->language().LngElements.text(5), MessageList::builtInText(5));
    QFile::remove(w3->folders().optionsFile);
  }

  void messageDialogIsTheStyledDialogInTheCurrentLanguage() {
    auto w = window();
    QVERIFY(w->FormCreate());
    w->CreateMessageDialog();
    w->language().LanguageFileName = QStringLiteral("german.lng");
    w->LoadLanguage();
    QCOMPARE(w->messageDialog()->Yes_Button->text(), QStringLiteral("D2"));
    QCOMPARE(w->messageDialog()->Cancel_Button->text(), QStringLiteral("D4"));
    QString seenText;
    // The timer fires inside the modal dialog's event loop, records its text and closes it with
    // Escape, so the blocking call below returns.
    QTimer::singleShot(0, w.get(), [&] {
      QTRY_VERIFY(QApplication::activeModalWidget() == w->messageDialog());
      seenText = w->messageDialog()->Text->text();
      QTest::keyClick(w->messageDialog()->focusWidget(), Qt::Key_Escape);
    });
    // Closed by Escape, the call returns 992, and MessageText(2) was shown as German entry 2001.
    QCOMPARE(w->MessageDialog(w->MessageText(2), 2, QStringLiteral("Orlavo"), 2), 992);
    QCOMPARE(seenText, QStringLiteral("D2001"));
  }

  void ownDialogsAndTheToolkitsTextsFollowTheLanguage() {
    auto w = window();
    QVERIFY(w->FormCreate());
    w->show();
    w->language().LanguageFileName = QStringLiteral("german.lng");
    w->LoadLanguage();
    w->ui().Edit_Find_Action->trigger();
    auto *find = w->findChild<QDialog *>(QStringLiteral("FindDialog"));
    QVERIFY(find);
    QCOMPARE(find->windowTitle(), QStringLiteral("D9010"));
    QCOMPARE(find->findChild<QPushButton *>(QStringLiteral("FindNext_Button"))->text(),
             QStringLiteral("D9019"));
    // The toolkit's own texts (standard buttons, file and colour dialogs) from its catalogue.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    find->close();

    w->language().LanguageFileName = QStringLiteral("english.lng");
    w->LoadLanguage();
    w->ui().Edit_Find_Action->trigger();
    // The same dialog object is reused by the second trigger and now carries the English title.
    QCOMPARE(find->windowTitle(), QStringLiteral("E9010"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    find->close();
  }

  void f6DoesNothingOutsideDebugMode() {
    auto w = window();
    w->show();
    QVERIFY(w->FormCreate());
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Without the debug argument, F6 leaves the message list hidden.
    QTest::keyClick(w->ui().TEXT, Qt::Key_F6);
    QVERIFY(!w->ui().LngElements->isVisible());
  }

  void languageChangeKeepsThePanelAndShowsNewTips() {
    auto w = window();
    QVERIFY(w->FormCreate());
    // The panel starts collapsed at width 6; a language change keeps whatever width it has.
    QCOMPARE(w->ui().InfoPanel->width(), 6);
    w->language().LanguageFileName = QStringLiteral("german.lng");
    w->LoadLanguage();
    QCOMPARE(w->ui().InfoPanel->width(), 6);
    w->ui().Help_Info_Menu_Item->trigger();
    QCOMPARE(w->ui().InfoPanel->width(), 169);
    QVERIFY(w->ui().Help_Info_Menu_Item->isChecked());
    QVERIFY(w->ui().TipText->toPlainText().endsWith(QStringLiteral("Tipp")));
    w->language().LanguageFileName = QStringLiteral("english.lng"); // no tips file for English here
    w->LoadLanguage();
    QCOMPARE(w->ui().InfoPanel->width(), 169);
    // With no English tips file, the tip area shows entry 22 instead.
    QCOMPARE(w->ui().TipText->toPlainText(), QStringLiteral("E22"));
  }
};

// The macro supplies the main function that runs this test object.
ORLAVO_WIDGET_TEST_MAIN(MainWindowLanguageTest)
#include "tst_MainWindowLanguage.moc"
