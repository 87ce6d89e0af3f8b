/*
 * Tests the bug report path: building the form body from the user's content and system facts,
 * checking that content, the mail fallback, choosing the endpoint, trimming the log, the click
 * puzzle, and sending through BugReportSender to a local HTTP server. facts() and content() give
 * fixed inputs full of form-reserved characters, line breaks and non-ASCII text, so encoding shows
 * in the results. post() blocks on the finished signal and turns a missing signal into a failed
 * outcome, so every send test reads a SendOutcome. SendTest gives each test a fresh listening
 * server and sender, and tests read server.requests to see what arrived.
 */
#include "support/BugReport.h"

#include "FileFixtures.h"
#include "LocalHttpServer.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace orlavo;
using orlavo::test::LocalHttpServer;

namespace {

SystemFacts facts() {
  SystemFacts f;
  f.version = "5.0.0.1";
  f.screen = QSize(1280, 900);
  // One byte short of 2048 MiB still shows as 2048 MB. memoryText maps 0 to 1 MB and 1 MiB to 2
  // MB, so 2047 whole MiB plus one gives 2048.
  f.memoryBytes = 2048ull * 1024 * 1024 - 1;
  f.osName = "Debian GNU/Linux 12 (bookworm)";
  f.osBuild = "6.1.0-18-amd64";
  f.computerName = "desk";
  f.programFolder = "/usr/share/orlavo/";
  return f;
}

BugReportContent content() {
  BugReportContent c;
  // Holds &, %, =, quotes and a newline, each of which must survive form encoding.
  c.description = "Crash & burn: 100% = \"bad\"\nsecond line";
  c.steps = QString::fromUtf8("Open Ünïcode.txt\nPress F5+F6");
  c.name = "Ann";
  c.email = "ann@example.org";
  c.giveContact = true;
  return c;
}

// The fields of a form body, decoded, in their order.
QList<std::pair<QString, QString>> fields(const QByteArray &body) {
  QList<std::pair<QString, QString>> out;
  // Splits on '&' and then at the first '='. fromPercentEncoding leaves '+' as it is, which is why
  // the form test separately checks that no '+' appears.
  for (const QByteArray &pair : body.split('&')) {
    const qsizetype eq = pair.indexOf('=');
    out.append({QString::fromUtf8(pair.left(eq)),
                QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(eq + 1)))});
  }
  return out;
}

// Sends and waits for the outcome.
SendOutcome post(BugReportSender &sender, const QUrl &url, const QByteArray &body, bool allowPlain = true) {
  QSignalSpy spy(&sender, &BugReportSender::finished);
  sender.send(url, body, allowPlain);
  // Waits at most 20 s, so a sender that never signals fails the test with "no outcome" instead of
  // hanging it. The outcome is the first argument of the first emission.
  if (!spy.wait(20000))
    return {false, "no outcome"};
  return spy.first().first().value<SendOutcome>();
}

TEST(BugReportTest, FormCarriesEveryFieldInOrderAndEncoded) {
  const auto f = fields(formBody(content(), facts()));
  // Newlines in values arrive as CRLF, the screen is written as WxH, and the OS name and build are
  // joined in one field.
  const QList<std::pair<QString, QString>> expected = {
      {"error", "Crash & burn: 100% = \"bad\"\r\nsecond line"},
      {"steps", QString::fromUtf8("Open Ünïcode.txt\r\nPress F5+F6")},
      {"user", "Ann"},
      {"email", "ann@example.org"},
      {"version", "5.0.0.1"},
      {"screen", "1280x900"},
      {"ram", "2048 MB RAM"},
      {"windows", "Debian GNU/Linux 12 (bookworm) (Build 6.1.0-18-amd64)"},
      {"compname", "desk"},
      {"apppath", "/usr/share/orlavo/"}};
  EXPECT_EQ(f, expected);
  // Nothing the form's syntax uses is left bare in a value.
  const QByteArray body = formBody(content(), facts());
  // Ten fields need exactly nine '&' and ten '=', so any '&' or '=' inside a value must be
  // percent-encoded, and spaces must not become '+'.
  EXPECT_EQ(body.count('&'), 9);
  EXPECT_EQ(body.count('='), 10);
  EXPECT_FALSE(body.contains('+'));
  EXPECT_FALSE(body.contains(' '));

  BugReportContent withLog = content();
  withLog.log = "line 1\nline 2";
  const auto g = fields(formBody(withLog, facts()));
  // A log adds an eleventh field, placed last.
  ASSERT_EQ(g.size(), 11);
  EXPECT_EQ(g.last(), std::make_pair(QString("log"), QString("line 1\r\nline 2")));
}

TEST(BugReportTest, ChecksAndReplies) {
  BugReportContent c = content();
  // A missing address matters only while giveContact is set. The report is empty only when both
  // description and steps are empty.
  EXPECT_EQ(checkReport(c), ReportProblem::None);
  c.email.clear();
  EXPECT_EQ(checkReport(c), ReportProblem::ContactMissing);
  c.giveContact = false;
  EXPECT_EQ(checkReport(c), ReportProblem::None);
  c.description.clear();
  c.steps.clear();
  EXPECT_EQ(checkReport(c), ReportProblem::NothingDescribed);

  // Case matters and an empty reply fails, yet an HTML page counts as success.
  EXPECT_TRUE(replyMeansSuccess("ok"));
  EXPECT_TRUE(replyMeansSuccess("<html>broken</html>"));
  EXPECT_FALSE(replyMeansSuccess("OK"));
  EXPECT_FALSE(replyMeansSuccess(""));
  EXPECT_EQ(memoryText(0), "1 MB RAM");
  EXPECT_EQ(memoryText(1024 * 1024), "2 MB RAM");
}

TEST(BugReportTest, MailHoldsTheLinesAndOnlyAgreedContact) {
  // The mail separates its own lines with CRLF but keeps the user's LF inside fields. The name and
  // address appear only when contact is agreed.
  const QUrl url = mailtoUrl("mailto:support@fenwold.com", content(), facts());
  EXPECT_EQ(url.scheme(), "mailto");
  EXPECT_EQ(url.path(), "support@fenwold.com");
  const QUrlQuery query(url);
  EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Orlavo - Bug report");
  const QString body = query.queryItemValue("body", QUrl::FullyDecoded);
  EXPECT_EQ(body, QString::fromUtf8("Hello, Orlavo developers,\r\n"
                                    "I'm using Orlavo version 5.0.0.1 and want to inform you about error.\r\n"
                                    "Error description:\r\nCrash & burn: 100% = \"bad\"\nsecond line\r\n"
                                    "Reproducing error by steps:\r\nOpen Ünïcode.txt\nPress F5+F6\r\n"
                                    "Sender: Ann (ann@example.org)\r\n"
                                    "OS: Debian GNU/Linux 12 (bookworm) (Build 6.1.0-18-amd64)"));
  BugReportContent anonymous = content();
  anonymous.giveContact = false;
  // Also given without the mailto: prefix, an anonymous report must not carry the name.
  EXPECT_FALSE(mailtoUrl("support@fenwold.com", anonymous, facts()).toString().contains("Ann"));
}

TEST(BugReportTest, EndpointsAndTheirSafety) {
  // The fixed script path replaces the base's path and query. The scheme, host and port are kept,
  // and an empty base gives an invalid URL.
  EXPECT_EQ(bugReportEndpoint("https://www.fenwold.com").toString(),
            "https://www.fenwold.com/internal/ol_send_bug_report.php");
  EXPECT_EQ(bugReportEndpoint("http://127.0.0.1:8080/x?y").toString(),
            "http://127.0.0.1:8080/internal/ol_send_bug_report.php");
  EXPECT_FALSE(bugReportEndpoint("").isValid());
  EXPECT_EQ(endpointKind(bugReportEndpoint("https://a.example")), EndpointKind::Encrypted);
  EXPECT_EQ(endpointKind(bugReportEndpoint("http://a.example")), EndpointKind::Plain);
  EXPECT_EQ(endpointKind(QUrl("ftp://a.example/x")), EndpointKind::Invalid);
  EXPECT_EQ(endpointKind(QUrl("not a url")), EndpointKind::Invalid);
}

// Builds a log of about 10 MB from CRLF lines, far above kMaxLogBytes.
TEST(BugReportTest, LogTailIsBoundedAndStartsAtALine) {
  QTemporaryDir dir;
  const QString log = dir.filePath("Logs/log_171226.txt");
  QDir().mkpath(dir.filePath("Logs"));
  QByteArray big;
  for (int i = 0; big.size() < 10 * 1024 * 1024; ++i)
    big += "line " + QByteArray::number(i) + " of a long log\r\n";
  orlavo::test::writeFile(log, big);
  const Result<QByteArray> tail = logTail(log);
  ASSERT_TRUE(tail.ok());
  // The tail may exceed kMaxLogBytes by a leading note line of up to 100 bytes, which begins "[the
  // first ". After that note it is an exact suffix of the file that starts on a line boundary.
  EXPECT_LE(tail.value().size(), kMaxLogBytes + 100);
  EXPECT_TRUE(tail.value().startsWith("[the first "));
  EXPECT_TRUE(big.endsWith(tail.value().mid(tail.value().indexOf('\n') + 1)));
  EXPECT_TRUE(tail.value().mid(tail.value().indexOf('\n') + 1).startsWith("line "));
  // Finds the log inside the Logs subfolder of the folder it is given.
  EXPECT_EQ(newestLogFile(dir.path() + "/"), QFileInfo(log).absoluteFilePath());
  // A missing file is not an error. valueOr returns the empty value rather than "x".
  EXPECT_EQ(logTail(dir.filePath("none.txt")).valueOr("x"), QByteArray());
  // A 1 GiB limit returns the whole file, unchanged and without a note.
  EXPECT_EQ(logTail(log, 1ll << 30).valueOr({}), big);
}

TEST(BugReportTest, PuzzleReachesTheHiddenTextAndWrongClicksStartOver) {
  using A = ClickPuzzle::Area;
  ClickPuzzle p;
  // Eight correct clicks move the state to 8 with no effect, and a ninth Right both speaks the
  // hidden text and starts over.
  for (A a : {A::Right, A::Left, A::Left, A::Right, A::Right, A::Right, A::Left, A::Left}) {
    const ClickPuzzle::Effect e = p.click(a);
    EXPECT_FALSE(e.startedOver || e.speakHidden) << p.state();
  }
  EXPECT_EQ(p.state(), 8);
  ClickPuzzle::Effect e = p.click(A::Right);
  EXPECT_TRUE(e.speakHidden);
  EXPECT_TRUE(e.startedOver);
  p.reset();
  // The sequence begins with Right, so a Left first is wrong, and a Right right after the first
  // Right is wrong too.
  EXPECT_TRUE(p.click(A::Left).startedOver);
  p.click(A::Right);
  EXPECT_TRUE(p.click(A::Right).startedOver);
  EXPECT_EQ(p.state(), 1); // the wait before starting over is the dialog's
}

class SendTest : public ::testing::Test {
protected:
  LocalHttpServer server;
  BugReportSender sender;
  // The server's base is plain http, so sends to it go through only while plain addresses are
  // allowed.
  QUrl endpoint() const { return bugReportEndpoint(QString::fromLatin1(server.base())); }
  // A failed assertion in SetUp stops the test before any send when the server could not listen.
  void SetUp() override { ASSERT_TRUE(server.listening()); }
};

TEST_F(SendTest, TheReportReachesTheServerWithEveryField) {
  // A 10 MB log goes as its last part.
  QTemporaryDir dir;
  QByteArray big;
  for (int i = 0; big.size() < 10 * 1024 * 1024; ++i)
    big += "entry " + QByteArray::number(i) + "\r\n";
  orlavo::test::writeFile(dir.filePath("log.txt"), big);
  BugReportContent c = content();
  // Only the bounded tail goes into the form, and the sender must pass the body on byte for byte.
  c.log = logTail(dir.filePath("log.txt")).valueOr({});
  const QByteArray body = formBody(c, facts());
  const SendOutcome outcome = post(sender, endpoint(), body);
  EXPECT_TRUE(outcome.delivered) << outcome.detail.toStdString();
  ASSERT_EQ(server.requests.size(), 1);
  const auto &r = server.requests.first();
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/internal/ol_send_bug_report.php");
  EXPECT_EQ(r.header("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(r.header("accept"), "text/html, */*");
  // The request must carry no cookies.
  EXPECT_TRUE(r.header("cookie").isEmpty());
  EXPECT_EQ(r.body, body);
  const auto received = fields(r.body);
  ASSERT_EQ(received.size(), 11);
  EXPECT_LE(received.last().second.size(), kMaxLogBytes + 100);
  // The tail ends with the file's last 40 bytes, so trimming cuts only from the front.
  EXPECT_TRUE(received.last().second.endsWith(QString::fromLatin1(big.right(40))));
}

TEST_F(SendTest, FailuresComeBackAsOutcomes) {
  struct Case {
    const char *name;
    std::function<void()> arrange;
    const char *detail;
  };
  // Each case arranges one fault. The loop restores the normal reply and default timeout first, so
  // no fault carries into the next case.
  const Case cases[] = {
      {"server error", [&] { server.status = 500; }, "HTTP 500"},
      {"answer without ok", [&] { server.replyBody = "REJECTED"; }, "without accepting"},
      {"garbage body", [&] { server.replyBody = QByteArray("\x00\x9f\xfe<?", 5).repeated(100); },
       "without accepting"},
      // No HTTP at all: Qt's transport may send the request again on such a connection.
      {"not HTTP", [&] { server.answer = LocalHttpServer::Answer::Garbage; }, ""},
      {"timeout",
       [&] {
         server.answer = LocalHttpServer::Answer::Silence;
         // A 300 ms limit makes the silent server fail quickly, with a detail mentioning "in
         // time".
         sender.setTimeout(300);
       },
       "in time"},
      {"redirect to plain HTTP",
       [&] {
         server.answer = LocalHttpServer::Answer::Redirect;
         server.redirectTo = server.base() + "/elsewhere";
       },
       "not encrypted"},
      {"huge answer", [&] { server.replyBody = QByteArray(4 * 1024 * 1024, 'k'); }, "too long"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    server.answer = LocalHttpServer::Answer::Text;
    server.status = 200;
    server.replyBody = "ok";
    server.requests.clear();
    sender.setTimeout(BugReportSender::kDefaultTimeoutMs);
    c.arrange();
    // Every case must fail with a non-empty detail. The "not HTTP" case expects an empty fragment,
    // which any detail contains.
    const SendOutcome outcome = post(sender, endpoint(), "error=x");
    EXPECT_FALSE(outcome.delivered);
    EXPECT_FALSE(outcome.detail.isEmpty());
    EXPECT_TRUE(outcome.detail.contains(QLatin1String(c.detail))) << outcome.detail.toStdString();
    // Only the first request reached the server: nothing followed the redirect.
    if (QByteArray(c.name) != "not HTTP") {
      EXPECT_EQ(server.requests.size(), 1);
    }
  }
}

// The network is reached through a module loaded at the first report: one that cannot be
// loaded fails the report with the module's name, and a later report tries again.
TEST_F(SendTest, AMissingNetworkModuleFailsTheReportByName) {
  QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("orlavo_network.so"));
  // Points the module at a file in an empty temporary folder, then clears the variable right after
  // the first send so the second report loads normally.
  qputenv("ORLAVO_NETWORK_MODULE", QFile::encodeName(missing));
  const SendOutcome failed = post(sender, endpoint(), "error=x");
  qunsetenv("ORLAVO_NETWORK_MODULE");
  EXPECT_FALSE(failed.delivered);
  EXPECT_TRUE(failed.detail.contains(missing)) << failed.detail.toStdString();
  // Nothing reached the server, since the failure happens before any connection.
  EXPECT_TRUE(server.requests.isEmpty());

  const SendOutcome sent = post(sender, endpoint(), "error=x");
  EXPECT_TRUE(sent.delivered) << sent.detail.toStdString();
  EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(SendTest, NoNetworkAndPlainAddressesSendNothing) {
  // A port nobody listens on.
  QTcpServer closed;
  // Port 0 lets the system pick a free port, and closing the listener leaves it with no one behind
  // it, so connecting is refused.
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const quint16 port = closed.serverPort();
  closed.close();
  const SendOutcome refused =
      post(sender, bugReportEndpoint(QStringLiteral("http://127.0.0.1:%1").arg(port)), "error=x");
  EXPECT_FALSE(refused.delivered);
  EXPECT_TRUE(refused.detail.contains("refused", Qt::CaseInsensitive)) << refused.detail.toStdString();

  // With plain addresses disallowed and with an ftp URL, the sender refuses before sending, as the
  // still-empty request list confirms.
  const SendOutcome plain = post(sender, endpoint(), "error=x", false);
  EXPECT_FALSE(plain.delivered);
  EXPECT_TRUE(plain.detail.contains("not encrypted"));
  const SendOutcome invalid = post(sender, QUrl("ftp://127.0.0.1/x"), "error=x");
  EXPECT_FALSE(invalid.delivered);
  EXPECT_TRUE(server.requests.isEmpty());
}

} // namespace
