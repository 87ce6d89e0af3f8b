/*
 * Widget tests for the bug report dialog TfrmBugReport: field validation, posting to a
 * LocalHttpServer, failure handling, declining plain HTTP, the mail alternative, a click puzzle,
 * and the licences window. FakeWindow implements BugReportWindowApi. It records every message
 * dialog, answers Yes/No questions from allowPlain, records opened addresses and help numbers,
 * points BugReportServer at the local server, and supplies a temporary data folder. init builds
 * the window, server and dialog fresh for every test, and cleanup destroys them in the reverse
 * order, dialog first.
 */
#include "support/ui/uBugReport.h"

#include "../LocalHttpServer.h"
#include "AccessibilityCheck.h"
#include "TestEnvironment.h"
#include "base/MessageDialogApi.h"
#include "localisation/MessageList.h"
#include "localisation/TextNumbers.h"
#include "support/ui/BugReportWindowApi.h"
#include "support/ui/uLicences.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

using namespace orlavo;
using orlavo::test::LocalHttpServer;

namespace {

// One call to MessageDialog, with the icon and buttons exactly as they were passed.
struct Shown {
  QString text;
  int icon;
  QString caption;
  int buttons;
};

class FakeWindow : public BugReportWindowApi {
public:
  QList<Shown> shown;
  bool allowPlain = true;
  QList<QUrl> opened;
  QList<int> spoken;
  QString server;
  QTemporaryDir data;

  // Only YesNo questions get the allowPlain answer; every other button set returns Ok.
  int MessageDialog(const QString &text, int icon, const QString &caption, int buttons) override {
    shown << Shown{text, icon, caption, buttons};
    if (buttons == message_buttons::YesNo)
      return allowPlain ? message_result::Yes : message_result::No;
    return message_result::Ok;
  }
  QString messageText(int number) const override { return MessageList::builtInText(number); }
  // Returns "[number] %1", keeping %1 open for whatever the caller fills in.
  QString Lng(int number) const override {
    return QStringLiteral("[%1] %2").arg(number).arg(QStringLiteral("%1"));
  }
  void readHelp(int number) override { spoken << number; }
  QString urlAddress(const QString &key) const override {
    // BugReportServer gets the local server's base address; every other key gets the mailto
    // address.
    return key == QStringLiteral("BugReportServer") ? server : QStringLiteral("mailto:support@fenwold.com");
  }
  void openAddress(const QUrl &url) override { opened << url; }
  QString programFolder() const override { return QStringLiteral("/usr/share/orlavo/"); }
  // The trailing slash lets callers append relative paths such as "Logs".
  QString dataFolder() const override { return data.path() + u'/'; }
};

// The decoded form fields of a request body.
QMap<QString, QString> formFields(const QByteArray &body) {
  QMap<QString, QString> fields;
  for (const QByteArray &pair : body.split('&')) {
    const qsizetype eq = pair.indexOf('=');
    fields.insert(QString::fromUtf8(pair.left(eq)),
                  QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(eq + 1))));
  }
  return fields;
}

} // namespace

class BugReportTest : public QObject {
  Q_OBJECT

  std::unique_ptr<FakeWindow> m_window;
  std::unique_ptr<LocalHttpServer> m_server;
  std::unique_ptr<TfrmBugReport> m_dialog;

  // FormShow runs before show, as it does when the program opens the dialog.
  TfrmBugReport &shownDialog() {
    m_dialog->FormShow();
    m_dialog->show();
    return *m_dialog;
  }
  void fill(TfrmBugReport &d) {
    // The '&' checks the form encoding, and the '\n' is later expected back as CRLF.
    d.Memo2->setPlainText(QStringLiteral("It crashed & burned"));
    d.Memo1->setPlainText(QStringLiteral("1. Open\n2. Press F5"));
    d.Edit1->setText(QStringLiteral("Ann"));
    d.Edit2->setText(QStringLiteral("ann@example.org"));
  }

private Q_SLOTS:
  void init() {
    m_window = std::make_unique<FakeWindow>();
    m_server = std::make_unique<LocalHttpServer>();
    m_window->server = QString::fromLatin1(m_server->base());
    m_dialog = std::make_unique<TfrmBugReport>(*m_window, nullptr);
  }
  void cleanup() {
    m_dialog.reset();
    m_server.reset();
    m_window.reset();
  }

  void showingOffersContactAndAsksForWhatIsMissing() {
    TfrmBugReport &d = shownDialog();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // Contact (RadioButton2) is the default, with both contact fields enabled and neither sending
    // way chosen.
    QVERIFY(d.RadioButton2->isChecked());
    QVERIFY(d.Edit1->isEnabled() && d.Edit2->isEnabled());
    QVERIFY(!d.RadioButton3->isChecked() && !d.RadioButton4->isChecked());
    QVERIFY(!d.AttachLog_CheckBox->isEnabled()); // no log yet
    ORLAVO_VERIFY_ALL_NAMED(&d);

    QTest::mouseClick(d.SendBtn, Qt::LeftButton);
    // Nothing described: exactly one message, with the bug report caption.
    QCOMPARE(m_window->shown.size(), 1);
    QCOMPARE(m_window->shown.last().text, MessageList::builtInText(kMsgBugReportNothingDescribed));
    QCOMPARE(m_window->shown.last().caption, MessageList::builtInText(kMsgBugReportCaption));
    d.Memo2->setPlainText(QStringLiteral("x"));
    d.Edit1->setText(QStringLiteral("Ann"));
    QTest::mouseClick(d.SendBtn, Qt::LeftButton);
    // A description and a name but no e-mail address give the contact-missing message.
    QCOMPARE(m_window->shown.last().text, MessageList::builtInText(kMsgBugReportContactMissing));
    d.RadioButton1->click();
    QVERIFY(!d.Edit1->isEnabled() && !d.Edit2->isEnabled());
    // Neither way chosen: Send does nothing more.
    QTest::mouseClick(d.SendBtn, Qt::LeftButton);
    QCOMPARE(m_window->shown.size(), 2);
    QVERIFY(m_server->requests.isEmpty());
  }

  void aPostReachesTheServerWithTheAgreedLogAndClears() {
    // With a log file under the data folder's Logs, the attach checkbox is enabled once
    // RadioButton3 is chosen.
    QDir().mkpath(m_window->dataFolder() + "Logs");
    QFile log(m_window->dataFolder() + "Logs/log_171226.txt");
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("20:00: started\r\n");
    log.close();
    TfrmBugReport &d = shownDialog();
    fill(d);
    d.RadioButton3->click();
    QVERIFY(d.AttachLog_CheckBox->isEnabled());
    d.AttachLog_CheckBox->setChecked(true);
    QTest::mouseClick(d.SendBtn, Qt::LeftButton);
    // The address is plain HTTP: the user was asked first.
    QCOMPARE(m_window->shown.first().buttons, message_buttons::YesNo);
    // The Yes/No question names the server address it would post to.
    QVERIFY(m_window->shown.first().text.contains(QString::fromLatin1(m_server->base())));
    QTRY_COMPARE(m_server->requests.size(), 1);
    const auto fields = formFields(m_server->requests.first().body);
    QCOMPARE(fields.value("error"), QStringLiteral("It crashed & burned"));
    QCOMPARE(fields.value("steps"), QStringLiteral("1. Open\r\n2. Press F5"));
    QCOMPARE(fields.value("user"), QStringLiteral("Ann"));
    QCOMPARE(fields.value("email"), QStringLiteral("ann@example.org"));
    QCOMPARE(fields.value("log"), QStringLiteral("20:00: started\r\n"));
    // These machine fields vary from system to system, so they are only checked to be non-empty.
    for (const char *key : {"version", "screen", "ram", "windows", "compname", "apppath"})
      QVERIFY2(!fields.value(QLatin1String(key)).isEmpty(), key);
    QTRY_VERIFY(!d.isVisible());
    QCOMPARE(m_window->shown.last().text, MessageList::builtInText(kMsgBugReportSent));
    QVERIFY(d.Memo1->toPlainText().isEmpty() && d.Memo2->toPlainText().isEmpty() &&
            d.Edit1->text().isEmpty());
    // After a successful send, the texts are cleared and the dialog goes back to RadioButton1,
    // with RadioButton3 still chosen.
    QVERIFY(d.RadioButton1->isChecked() && d.RadioButton3->isChecked());
  }

  void aFailureKeepsTheUsersText() {
    m_server->status = 500;
    TfrmBugReport &d = shownDialog();
    fill(d);
    d.RadioButton3->click();
    QTest::mouseClick(d.SendBtn, Qt::LeftButton);
    // Two messages: the plain HTTP question, then the failure, which starts with the failed text
    // and includes status 500.
    QTRY_COMPARE(m_window->shown.size(), 2);
    QVERIFY(m_window->shown.last().text.startsWith(MessageList::builtInText(kMsgBugReportFailed)));
    QVERIFY(m_window->shown.last().text.contains(QStringLiteral("500")));
    QCOMPARE(m_window->shown.last().icon, message_icon::Error);
    QVERIFY(d.isVisible());
    QCOMPARE(d.Memo2->toPlainText(), QStringLiteral("It crashed & burned"));
    QVERIFY(d.SendBtn->isEnabled());
    // No log file exists in this test and the checkbox was never ticked, so the body has no log
    // field.
    QVERIFY(!m_server->requests.first().body.contains("log="));
  }

  void refusingPlainHttpSendsNothing() {
    m_window->allowPlain = false;
    TfrmBugReport &d = shownDialog();
    fill(d);
    d.RadioButton3->click();
    QTest::mouseClick(d.SendBtn, Qt::LeftButton);
    // The 200 ms wait gives a request time to arrive before checking that none did; the declined
    // question is the only message shown.
    QTest::qWait(200);
    QVERIFY(m_server->requests.isEmpty());
    QCOMPARE(m_window->shown.size(), 1);
    QVERIFY(d.isVisible());
  }

  void theMailAlternativeOpensTheMailProgramAndStays() {
    TfrmBugReport &d = shownDialog();
    fill(d);
    d.RadioButton4->click();
    QTest::mouseClick(d.SendBtn, Qt::LeftButton);
    QCOMPARE(m_window->opened.size(), 1);
    const QUrl url = m_window->opened.first();
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QCOMPARE(url.path(), QStringLiteral("support@fenwold.com"));
    // The mail body carries a sender line built from the name and the e-mail address in brackets.
    QVERIFY(
        QUrlQuery(url).queryItemValue("body", QUrl::FullyDecoded).contains("Sender: Ann (ann@example.org)"));
    QVERIFY(d.isVisible());
    QCOMPARE(d.Memo2->toPlainText(), QStringLiteral("It crashed & burned"));
    QVERIFY(m_server->requests.isEmpty());
  }

  void thePuzzleSpeaksAndShowsWithAllThreeModifiers() {
    TfrmBugReport &d = shownDialog();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // The eight clicks in the order 2, 3, 3, 2, 2, 2, 3, 3 bring the state to 8. The ninth click,
    // on Panel2, reads help 8 and returns the state to 0.
    for (ClickArea *area : {d.Panel2, d.Panel3, d.Panel3, d.Panel2, d.Panel2, d.Panel2, d.Panel3, d.Panel3})
      QTest::mouseClick(area, Qt::LeftButton);
    QCOMPARE(d.puzzle().state(), 8);
    QTest::mouseClick(d.Panel2, Qt::LeftButton);
    QCOMPARE(m_window->spoken, QList<int>{8});
    QTRY_COMPARE(d.puzzle().state(), 0);

    // Label8 is shown only while Ctrl, Shift and Alt are held together.
    QTest::keyPress(d.Memo2, Qt::Key_Alt, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    QVERIFY(d.Label8->isVisible());
    QTest::keyRelease(d.Memo2, Qt::Key_Alt, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    QVERIFY(!d.Label8->isVisible());
  }

  void licencesListEveryLibraryAndShowItsTexts() {
    // Uses the shipped Licences folder under the runtime directory. It must list at least 7
    // libraries, with "Qt 6" selected first and its LGPL text shown.
    TfrmLicences licences(orlavo::test::runtimeDir() + "/", nullptr);
    licences.FormShow();
    licences.show();
    QVERIFY(QTest::qWaitForWindowExposed(&licences));
    QVERIFY(licences.Libraries_List->count() >= 7);
    QCOMPARE(licences.Libraries_List->currentItem()->text(), QStringLiteral("Qt 6"));
    QVERIFY(
        licences.Licence_Text->toPlainText().contains(QStringLiteral("GNU LESSER GENERAL PUBLIC LICENSE")));
    ORLAVO_VERIFY_ALL_NAMED(&licences);
    // The label's buddy is the list, so the label's shortcut moves focus to it.
    QCOMPARE(licences.Libraries_Label->buddy(), licences.Libraries_List);

    // A table naming a file that is not there says so instead of showing nothing.
    QTemporaryDir folder;
    QDir().mkpath(folder.filePath("Licences"));
    QFile table(folder.filePath("Licences/licences.ini"));
    QVERIFY(table.open(QIODevice::WriteOnly));
    // The table's Notice names gone.txt, which does not exist.
    table.write("[Lib]\nName=Lib\nNotice=gone.txt\n");
    table.close();
    TfrmLicences broken(folder.path() + "/", nullptr);
    // Replacing lng makes the message predictable: "cannot show: %1", filled in with the file
    // name.
    broken.lng = [](int) { return QStringLiteral("cannot show: %1"); };
    broken.FormShow();
    QVERIFY(broken.Licence_Text->toPlainText().startsWith(QStringLiteral("cannot show: ")));
    QVERIFY(broken.Licence_Text->toPlainText().contains(QStringLiteral("gone.txt")));
  }
};

ORLAVO_WIDGET_TEST_MAIN(BugReportTest)

#include "tst_BugReport.moc"
