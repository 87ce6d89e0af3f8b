/*
 * Widget tests for the About window TfrmAbout, built around a FakeWindow that implements
 * AboutWindowApi. FakeWindow records which link keys are opened and reports a program folder that
 * does not exist. Each test builds its own window and dialog, opens it with FormShow then show,
 * drives it with mouse and keys, and reads its state through fadeSteps, iconMoves, gradientEnd and
 * secret.
 */
#include "support/ui/uAbout.h"

#include "AccessibilityCheck.h"
#include "TestEnvironment.h"
#include "base/AppFolders.h"
#include "support/ui/AboutWindowApi.h"

#include <QDate>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace orlavo;

namespace {

class FakeWindow : public AboutWindowApi {
public:
  // lookedUp starts true and is ANDed with each call's flag, so it stays true only if every call
  // asked for a lookup.
  void OpenWebLink(const QString &key, bool lookUp) override {
    opened << key;
    lookedUp = lookedUp && lookUp;
  }
  QString programFolder() const override { return folder; }
  void showLicences() override { opened << QStringLiteral("licences"); }
  QStringList opened;
  bool lookedUp = true;
  QString folder = QStringLiteral("/nonexistent/");
};

} // namespace

class AboutTest : public QObject {
  Q_OBJECT

  static void closeWithOk(TfrmAbout &about) {
    QTest::mouseClick(about.OKBtn, Qt::LeftButton);
    QTRY_VERIFY(!about.isVisible());
  }

private Q_SLOTS:
  void showsTheYearVersionAndANamedBorderlessWindow() {
    FakeWindow window;
    TfrmAbout about(window, nullptr);
    QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(about.size(), QSize(220, 306));
    const QString year = QString::number(QDate::currentDate().year());
    // Runs twice, so the second pass checks the window as it stands after a close.
    for (int showing = 0; showing < 2; ++showing) {
      about.FormShow();
      about.show();
      QVERIFY(QTest::qWaitForWindowExposed(&about));
      // The range ends at the current year, so the expected text is built at run time.
      QCOMPARE(about.Company->text(), QStringLiteral("\u00a9 2003-") + year + QStringLiteral(" Fenwold"));
      // The label shows the first three characters of the version, and the tooltip adds the full
      // version in brackets: "4.0" with "4.0 (4.07.1)", for instance.
      QCOMPARE(about.ProgramVersionLabel->text(), programVersion().left(3));
      QCOMPARE(about.ProgramVersionLabel->toolTip(),
               programVersion().left(3) + QStringLiteral(" (") + programVersion() + u')');
      QCOMPARE(about.windowOpacity(), 1.0);
      ORLAVO_VERIFY_ALL_NAMED(&about);
      // Tabbing must never move focus to a widget outside this window.
      QVERIFY(orlavo::test::tabStopsOutsideWindow(&about, orlavo::test::tabCycle(&about)).isEmpty());
      closeWithOk(about);
    }
  }

  void linksOpenTheirUrlTableKeysByMouseAndKey() {
    FakeWindow window;
    TfrmAbout about(window, nullptr);
    about.FormShow();
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::mouseClick(about.FENWOLDLink, Qt::LeftButton);
    QTest::mouseClick(about.ProductLink, Qt::LeftButton);
    about.SupportLink->setFocus();
    QTest::keyClick(about.SupportLink, Qt::Key_Return);
    QTest::mouseClick(about.LicencesLink, Qt::LeftButton);
    // The keys arrive in click order; Return on the focused SupportLink acts as a click.
    QCOMPARE(window.opened, (QStringList{"CompanyPage", "ProductPage", "SupportEmail", "licences"}));
    QVERIFY(window.lookedUp);
    QVERIFY(about.isVisible());
  }

  // The first close fades from 252 in steps of 3; the next one starts from opaque (255).
  void closingFadesOutWithOkAndEsc() {
    FakeWindow window;
    TfrmAbout about(window, nullptr);
    about.FormShow();
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    closeWithOk(about);
    // 252 / 3 = 84 steps to reach an opacity of 0.
    QCOMPARE(about.fadeSteps(), 84);
    QCOMPARE(about.windowOpacity(), 0.0);
    about.FormShow();
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.windowOpacity(), 1.0);
    QTest::keyClick(&about, Qt::Key_Escape);
    QTRY_VERIFY(!about.isVisible());
    // 255 / 3 = 85, so fadeSteps counts only the last fade, not a running total.
    QCOMPARE(about.fadeSteps(), 85);
  }

  void theColourEffectStartsOnThe102ndMoveAndStopsOnShowing() {
    FakeWindow window;
    TfrmAbout about(window, nullptr);
    about.FormShow();
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QColor plain = about.ProgramName->palette().color(QPalette::WindowText);
    // Consecutive points differ in both x and y, so each of the 101 calls is a real move.
    for (int i = 0; i < 101; ++i)
      QTest::mouseMove(about.ProgramIcon, QPoint(4 + i % 20, 4 + i % 2));
    QTRY_COMPARE(about.iconMoves(), 101);
    QVERIFY(!about.Timer1.isActive());
    QTest::mouseMove(about.ProgramIcon, QPoint(10, 20));
    QTRY_COMPARE(about.iconMoves(), 102);
    QVERIFY(about.Timer1.isActive());
    // Waits up to 3 s for the timer to move the colour off its resting value E3DFE0. Each
    // component must then lie in 100..249, and both labels must take that colour.
    QTRY_VERIFY_WITH_TIMEOUT(about.gradientEnd() != QColor(0xE3, 0xDF, 0xE0), 3000);
    const QColor c = about.gradientEnd();
    for (int part : {c.red(), c.green(), c.blue()})
      QVERIFY(part >= 100 && part <= 249);
    QCOMPARE(about.ProgramName->palette().color(QPalette::WindowText), c);
    QCOMPARE(about.Label4->palette().color(QPalette::WindowText), c);
    // Showing again stops the timer and restores both the resting colour and the original label
    // colour.
    about.FormShow();
    QVERIFY(!about.Timer1.isActive());
    QCOMPARE(about.gradientEnd(), QColor(0xE3, 0xDF, 0xE0));
    QCOMPARE(about.ProgramName->palette().color(QPalette::WindowText), plain);
  }

  void theCaretOpensTheSplashWhichScrollsAndCloses() {
    FakeWindow window;
    TfrmAbout about(window, nullptr);
    about.FormShow();
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // A click at (1, 1) on Label4 hides the About window and opens the window that secret()
    // returns.
    QTest::mouseClick(about.Label4, Qt::LeftButton, {}, QPoint(1, 1));
    QTRY_VERIFY(!about.isVisible());
    TfrmSecret *secret = about.secret();
    QVERIFY(secret);
    QVERIFY(secret->isVisible());
    QCOMPARE(secret->size(), QSize(392, 366));
    QCOMPARE(secret->StartTimer.interval(), 3000);
    QCOMPARE(secret->ThanksLabel->text().size(), 30);
    const QString first = secret->ThanksLabel->text();
    // Restarting StartTimer at 1 ms instead of 3000 starts the scrolling at once. The text stays
    // 30 characters long, shifted left by position: its first 30 - position characters equal the
    // original from position onward.
    secret->StartTimer.start(1);
    QTRY_VERIFY(secret->scrollPosition() >= 2);
    const int position = secret->scrollPosition();
    QVERIFY(position < 30);
    QCOMPARE(secret->ThanksLabel->text().size(), 30);
    QCOMPARE(secret->ThanksLabel->text().left(30 - position), first.mid(position));
    QTest::mouseClick(secret->WebLink, Qt::LeftButton);
    // The web link uses the same CompanyPage key as the About window's company link.
    QCOMPARE(window.opened, QStringList{"CompanyPage"});
    QTest::keyClick(secret, Qt::Key_Escape);
    QVERIFY(!secret->isVisible());
    QVERIFY(!secret->ScrollTimer.isActive());
  }
};

ORLAVO_WIDGET_TEST_MAIN(AboutTest)
#include "tst_About.moc"
