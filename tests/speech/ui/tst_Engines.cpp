/*
 * Drives the engines dialog, TfrmEngines, against a fake main window that records which links it
 * opens and how often it speaks the welcome. DoFirstRun shows the dialog only on a normal first
 * start and marks that start in the options file. A start with -REG shows nothing and leaves the
 * file untouched. The tests also check that Escape closes the dialog as accepted, that links open
 * their table entries and underline on hover, that captions follow the window's language on each
 * showing, and that every control is named and reachable with Tab.
 */
#include "AccessibilityCheck.h"
#include "TestEnvironment.h"
#include "base/ProfileIni.h"
#include "localisation/TextNumbers.h"
#include "speech/ui/EnginesWindowApi.h"
#include "speech/ui/uEngines.h"
#include "widgets/HyperLabel.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace orlavo;

namespace {

// The main window as the dialog sees it: what it was asked to open and speak.
class FakeWindow : public EnginesWindowApi {
public:
  // Records each request as "section/key", so a test can compare the exact table entry that each
  // click asked for.
  void openUrlTableLink(const QString &section, const QString &key) override {
    opened << section + '/' + key;
  }
  QString Lng(int n) const override { return german ? germanTexts.value(n) : QString(); }
  void SpeakWelcome() override { ++welcomes; }

  QStringList opened;
  int welcomes = 0;
  bool german = false;
  QHash<int, QString> germanTexts{{kLngMoreVoicesLanguageFirst, "Amerikanisches Englisch"},
                                  {kLngMoreVoicesLanguageFirst + 4, "Deutsch"},
                                  {kLngTranslatorsLink, "Schreiben Sie uns"}};
};

// Closes the dialog with its button once it shows; counts the showings.
void closeWhenShown(TfrmEngines &d, int &shown) {
  // A zero-delay timer fires only once an event loop runs, here inside the dialog's own exec. If
  // the dialog is not the active modal widget at that moment, it is neither counted nor clicked.
  QTimer::singleShot(0, &d, [&d, &shown] {
    if (QApplication::activeModalWidget() == &d) {
      ++shown;
      d.Close_Button->click();
    }
  });
}

} // namespace

class tst_Engines : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void firstRunShowsOnceWithTheWelcome() {
    QTemporaryDir dir;
    const QString options = dir.filePath("options.ini");
    FakeWindow window;
    TfrmEngines d(window);
    int shown = 0;
    closeWhenShown(d, shown);
    // The timer armed just above closes the modal dialog that this call opens, so the call can
    // return.
    QVERIFY(d.DoFirstRun({"/usr/bin/orlavo"}, options));
    QCOMPARE(shown, 1);
    QCOMPARE(window.welcomes, 1);
    // The "absent" default tells a missing key apart from a written one; after a first run the key
    // holds "0".
    QCOMPARE(TProfileIni(options).ReadString("Other", "FirstRun", "absent"), QStringLiteral("0"));
    // The next start shows nothing.
    closeWhenShown(d, shown);
    QVERIFY(d.DoFirstRun({"/usr/bin/orlavo"}, options));
    // Runs the event loop long enough for the timer to fire, so an unexpected second showing would
    // be counted.
    QTest::qWait(20);
    QCOMPARE(shown, 1);
  }

  void registrationRunShowsNothingAndKeepsTheFirstRun() {
    QTemporaryDir dir;
    const QString options = dir.filePath("options.ini");
    FakeWindow window;
    TfrmEngines d(window);
    int shown = 0;
    closeWhenShown(d, shown);
    // With "-REG" among the arguments, nothing is shown and no welcome is spoken.
    QVERIFY(d.DoFirstRun({"/usr/bin/orlavo", "-REG"}, options));
    QTest::qWait(20);
    QCOMPARE(shown, 0);
    QCOMPARE(window.welcomes, 0);
    // The key is never written, so the next normal start still counts as the first run.
    QCOMPARE(TProfileIni(options).ReadString("Other", "FirstRun", "absent"), QStringLiteral("absent"));
  }

  void menuShowingSpeaksNothingAndEscClosesWithOk() {
    FakeWindow window;
    TfrmEngines d(window);
    d.SpeakWelcome = false;
    // The key press is queued, so it reaches the dialog while exec below is running.
    QTimer::singleShot(0, &d, [&d] { QTest::keyClick(&d, Qt::Key_Escape); });
    // Escape ends the dialog as Accepted, the same result as the Close button.
    QCOMPARE(d.exec(), int(QDialog::Accepted));
    QCOMPARE(window.welcomes, 0);
  }

  void linksOpenTheirAddressesAndUnderlineOnHover() {
    FakeWindow window;
    TfrmEngines d(window);
    d.SpeakWelcome = false;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto *spanish = d.findChild<HyperLabel *>("HyperLabel5");
    QVERIFY(spanish);
    // Tag 4 is the link's position among the language links, and it selects the "Spanish" key
    // opened below.
    QCOMPARE(spanish->tag(), 4);
    QTest::mouseClick(spanish, Qt::LeftButton);
    d.HyperLabel1->setFocus();
    QTest::keyClick(d.HyperLabel1, Qt::Key_Space);
    // Lists the mouse click first and the Space key second, in the order they happened.
    QCOMPARE(window.opened, (QStringList{"AdditionalVoices/Spanish", "URLs/ManagerEmail"}));
    QVERIFY(!spanish->underlined());
    // Only enter and leave events change the underline; clicking does not.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(spanish, &enter);
    QVERIFY(spanish->underlined());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(spanish, &leave);
    QVERIFY(!spanish->underlined());
  }

  void captionsFollowTheLanguageAndEveryControlIsNamed() {
    FakeWindow window;
    TfrmEngines d(window);
    d.SpeakWelcome = false;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.LanguageLinks.size(), 11);
    QCOMPARE(d.LanguageLinks.first()->text(), QStringLiteral("American English"));
    ORLAVO_VERIFY_ALL_NAMED(&d);
    // Captions are read again on each showing, so after the language switch the dialog is hidden
    // and shown once more.
    d.hide();
    window.german = true;
    d.show();
    QCOMPARE(d.LanguageLinks.first()->text(), QStringLiteral("Amerikanisches Englisch"));
    QCOMPARE(d.LanguageLinks.at(4)->text(), QStringLiteral("Deutsch"));
    QCOMPARE(d.LanguageLinks.at(1)->text(), QStringLiteral("British English")); // no translation: English
    QCOMPARE(d.HyperLabel1->text(), QStringLiteral("Schreiben Sie uns"));
    ORLAVO_VERIFY_ALL_NAMED(&d);
    // Every link is a Tab stop the user can see.
    const QStringList outside = test::tabStopsOutsideWindow(&d, test::tabCycle(&d));
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join("; ")));
  }
};

ORLAVO_WIDGET_TEST_MAIN(tst_Engines)
#include "tst_Engines.moc"
