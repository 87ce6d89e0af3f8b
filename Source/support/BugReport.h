#pragma once

#include "base/Result.h"
#include "platform/HttpClient.h"

#include <QByteArray>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>

#include <memory>

namespace orlavo {

// The facts about the system that go with every report.
struct SystemFacts {
  QString version;
  QSize screen;
  quint64 memoryBytes = 0;
  QString osName;
  QString osBuild;
  QString computerName;
  QString programFolder; // ends with a separator

  // This machine's facts; the screen comes from the caller, who knows the display.
  static SystemFacts gather(const QString &programVersion, const QString &programFolder, QSize screen);
};

// "%d MB RAM": the whole MiB, plus one.
QString memoryText(quint64 bytes);
// The operating system's name and build, as "name (Build build)".
QString osText(const SystemFacts &facts);

// What the user typed and chose.
struct BugReportContent {
  QString description; // Memo2
  QString steps;       // Memo1
  QString name;        // Edit1, also sent when the user keeps it to themselves
  QString email;       // Edit2
  bool giveContact = false;
  QByteArray log; // sent only when the user agreed to attach it; empty otherwise
};

enum class ReportProblem { None, NothingDescribed, ContactMissing };
// Whether the report may go: something described, and name and address when the user
// chose to give them.
ReportProblem checkReport(const BugReportContent &content);

// The form post's body (application/x-www-form-urlencoded): error, steps, user, email,
// version, screen, ram, windows, compname, apppath in this order, then log when one is
// attached. Every name and value is percent-encoded, line breaks as CR LF.
QByteArray formBody(const BugReportContent &content, const SystemFacts &facts);

// The e-mail alternative as a mailto: address for the user's mail program; supportAddress
// may carry its own "mailto:". The log is not part of it: a mail address has no room.
QUrl mailtoUrl(const QString &supportAddress, const BugReportContent &content, const SystemFacts &facts);

// A reply body that counts as success holds "ok", case-sensitive, anywhere.
bool replyMeansSuccess(const QByteArray &body);

// The server's address (the URL table's BugReportServer) with the fixed path.
inline constexpr const char *kBugReportPath = "/internal/ol_send_bug_report.php";
QUrl bugReportEndpoint(const QString &server);

// How an address would carry the report: encrypted, in the clear (to be asked about),
// or not at all.
enum class EndpointKind { Encrypted, Plain, Invalid };
EndpointKind endpointKind(const QUrl &url);

// The end of a log, at most maxBytes, started at a line; the part left out is named in
// a first line. A missing log gives an empty array.
inline constexpr qint64 kMaxLogBytes = 256 * 1024;
Result<QByteArray> logTail(const QString &fileName, qint64 maxBytes = kMaxLogBytes);
// The newest log file in the data folder's Logs/; empty when there is none.
QString newestLogFile(const QString &dataFolder);

// How a post ended.
struct SendOutcome {
  bool delivered = false; // the server answered, and with "ok"
  QString detail;         // what happened, for the log and the user
};

// Posts one report at a time, without blocking: finished() tells the outcome. Redirects
// are followed only to HTTPS addresses; a reply larger than kMaxReplyBytes is cut off.
class BugReportSender : public QObject {
  Q_OBJECT
public:
  static constexpr qint64 kMaxReplyBytes = 64 * 1024;
  static constexpr int kDefaultTimeoutMs = 30000;

  explicit BugReportSender(QObject *parent = nullptr);
  ~BugReportSender() override;

  void setTimeout(int ms) { m_timeoutMs = ms; }
  // A plain http:// address is refused unless allowPlain is set (the user agreed).
  void send(const QUrl &endpoint, const QByteArray &body, bool allowPlain);
  bool busy() const { return m_transfer != nullptr; }
  void abort();

Q_SIGNALS:
  void finished(const orlavo::SendOutcome &outcome);

private:
  void onFinished();
  void finish(SendOutcome outcome);

  void refuseLater(const QString &why);

  std::unique_ptr<HttpClient> m_network; // made at the first report
  std::unique_ptr<HttpTransfer> m_transfer;
  QString m_refused; // why a redirect was refused
  bool m_tooLong = false;
  int m_timeoutMs = kDefaultTimeoutMs;
};

// The click puzzle behind the two blank areas of the dialog: right, left, left, right,
// right, right, left, left reaches 8; a further right click speaks the hidden text.
// Any click that does not advance starts over.
class ClickPuzzle {
public:
  enum class Area { Right, Left };
  struct Effect {
    bool speakHidden = false;
    bool startedOver = false; // the click did not advance: state 0 after a short wait
  };
  Effect click(Area area);
  int state() const { return m_state; }
  void reset() { m_state = 0; }

private:
  int m_state = 0;
};

} // namespace orlavo

Q_DECLARE_METATYPE(orlavo::SendOutcome)
