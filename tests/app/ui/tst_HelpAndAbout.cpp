// The Help menu's commands in the main window: F1 and the help items open their topics,
// the preferences' and the record dialog's Help buttons open their own, and the about box
// speaks the language.
#include "AccessibilityCheck.h"
#include "TestEnvironment.h"

#include "ShownMainWindow.h"
#include "app/ui/uMain.h"
#include "localisation/LanguageModule.h"
#include "preferences/ui/uPref.h"
#include "recording/ui/uRecord.h"
#include "shell/ui/uHelp.h"
#include "support/ui/uAbout.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace orlavo;

class tst_HelpAndAbout : public QObject {
  Q_OBJECT

  static std::unique_ptr<TNotepad> shownWindow() { return orlavo::test::shownMainWindow(); }

private Q_SLOTS:
  // F1 goes to the window itself; QTRY_VERIFY waits because the help window may appear only after
  // the key event is handled.
  void f1AndTheHelpItemsOpenTheirTopics() {
    auto w = shownWindow();
    QVERIFY(w);
    QTest::keyClick(w.get(), Qt::Key_F1);
    QTRY_VERIFY(w->helpWindow() && w->helpWindow()->isVisible());
    THelpWindow *help = w->helpWindow();
    QCOMPARE(help->Browser->documentTitle(), QStringLiteral("Overview"));
    w->ui().QuickStart_Action->trigger();
    QCOMPARE(help->Browser->documentTitle(), QStringLiteral("Reading text aloud"));
    ORLAVO_VERIFY_ALL_NAMED(help);

    // The preferences' Help button shows the preferences topic.
    QTimer::singleShot(0, w.get(), [&w] {
      if (TfrmPref *pref = w->preferences()) {
        pref->Help_Button->click();
        pref->reject();
      }
    });
    // The preferences dialog is modal, so this call returns only when it closes; the zero-delay
    // lambda queued above runs inside its event loop, clicks Help, then rejects the dialog.
    w->Preferences_ActionExecute();
    QCOMPARE(help->Browser->documentTitle(), QStringLiteral("Preferences dialog"));

    // The record dialog's Help button and its F1 show the recording topic.
    QStringList titles;
    QTimer::singleShot(0, w.get(), [&] {
      TfrmRecord *record = w->recordDialog();
      record->Help_Btn->click();
      titles << help->Browser->documentTitle();
      // The quick-start topic is shown between the two checks so that the F1 below must bring the
      // recording topic back by itself; otherwise the second title would match even if F1 did
      // nothing.
      w->ui().QuickStart_Action->trigger();
      QTest::keyClick(record, Qt::Key_F1);
      titles << help->Browser->documentTitle();
      record->Cancel_Btn->click();
    });
    // The lambda queued above runs while this call shows the record dialog; its Cancel click is
    // what lets the call return.
    w->ReadToFile_ButtonClick();
    QCOMPARE(titles, QStringList(2, QStringLiteral("Recording speech to file")));
  }

  void theAboutBoxTakesTheLanguageAndCloses() {
    auto w = shownWindow();
    QVERIFY(w);
    // Each pair is a language file and the about box's title in that language; English comes last
    // so the window ends the test in its default language.
    for (const auto &[file, title] : {std::pair{"german.lng", "\u00dcber Orlavo"},
                                      {"french.lng", "\u00c0 propos d'Orlavo"},
                                      {"english.lng", "About Orlavo"}}) {
      w->language().LanguageFileName = QString::fromLatin1(file);
      w->LoadLanguage();
      QString shownTitle, company;
      QTimer::singleShot(0, w.get(), [&] {
        TfrmAbout *about = w->aboutBox();
        QVERIFY(about && about->isVisible());
        shownTitle = about->windowTitle();
        company = about->Company->text();
        about->OKBtn->click();
      });
      w->ui().About_Action->trigger();
      QCOMPARE(shownTitle, QString::fromUtf8(title));
      // The company line has a year placeholder that must be replaced by the current year.
      QVERIFY(!company.contains(QStringLiteral("YEAR")));
      QVERIFY(company.contains(QString::number(QDate::currentDate().year())));
      // OK hides the box but keeps it, since aboutBox() still returns it after the click.
      QVERIFY(!w->aboutBox()->isVisible());
    }
  }
};

ORLAVO_WIDGET_TEST_MAIN(tst_HelpAndAbout)
#include "tst_HelpAndAbout.moc"
