/*
 * Builds and sends bug reports. gather collects system facts, checkReport validates the form,
 * formBody builds a form-encoded POST body, mailtoUrl builds a mail link instead, and logTail cuts
 * the log down to a size limit. BugReportSender posts the body through HttpClient. It refuses
 * invalid addresses and, unless allowed, plain http, and it follows redirects only to https. Every
 * outcome, refusals included, arrives later through the finished signal; a new send or destruction
 * drops the transfer in flight. ClickPuzzle is a small state machine driven by clicks.
 */
#include "support/BugReport.h"

#include "base/FileIo.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <unistd.h>

namespace orlavo {

namespace {

QByteArray encoded(const QString &text) {
  QString crlf = text;
  // CRLF is collapsed to LF first and each LF is then expanded, so existing CRLFs are not doubled.
  // Percent-encoding also encodes "&" and "=", so no value can split a field.
  crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
  return crlf.toUtf8().toPercentEncoding();
}

quint64 physicalMemory() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  // sysconf returns −1 on failure; 0 then stands for an unknown size.
  return pages > 0 && pageSize > 0 ? quint64(pages) * quint64(pageSize) : 0;
}

} // namespace

SystemFacts SystemFacts::gather(const QString &programVersion, const QString &programFolder, QSize screen) {
  SystemFacts f;
  f.version = programVersion;
  f.screen = screen;
  f.memoryBytes = physicalMemory();
  f.osName = QSysInfo::prettyProductName();
  f.osBuild = QSysInfo::kernelVersion();
  f.computerName = QSysInfo::machineHostName();
  f.programFolder = programFolder;
  return f;
}

QString memoryText(quint64 bytes) {
  // Whole megabytes plus one: 8192 MB of memory gives "8193 MB RAM", and 0 bytes gives "1 MB RAM".
  return QStringLiteral("%1 MB RAM").arg(bytes / (1024 * 1024) + 1);
}

QString osText(const SystemFacts &facts) {
  return facts.osName + QStringLiteral(" (Build ") + facts.osBuild + u')';
}

ReportProblem checkReport(const BugReportContent &content) {
  // Either text is enough. Name and email are required only when the user chose to give contact
  // details.
  if (content.description.isEmpty() && content.steps.isEmpty())
    return ReportProblem::NothingDescribed;
  if (content.giveContact && (content.name.isEmpty() || content.email.isEmpty()))
    return ReportProblem::ContactMissing;
  return ReportProblem::None;
}

QByteArray formBody(const BugReportContent &content, const SystemFacts &facts) {
  // Fields appear in this order, and each is sent even when empty, as "name=".
  const std::pair<const char *, QString> fields[] = {
      {"error", content.description},
      {"steps", content.steps},
      {"user", content.name},
      {"email", content.email},
      {"version", facts.version},
      {"screen", QStringLiteral("%1x%2").arg(facts.screen.width()).arg(facts.screen.height())},
      {"ram", memoryText(facts.memoryBytes)},
      {"windows", osText(facts)},
      {"compname", facts.computerName},
      {"apppath", facts.programFolder},
  };
  QByteArray body;
  for (const auto &[name, value] : fields) {
    if (!body.isEmpty())
      body += '&';
    body += QByteArray(name) + '=' + encoded(value);
  }
  // The log goes last and only when it is non-empty; its bytes are read as UTF-8.
  if (!content.log.isEmpty())
    body += "&log=" + encoded(QString::fromUtf8(content.log));
  return body;
}

QUrl mailtoUrl(const QString &supportAddress, const BugReportContent &content, const SystemFacts &facts) {
  QString address = supportAddress.trimmed();
  // Drops a "mailto:" prefix in any letter case, so it is not doubled.
  if (address.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive))
    address = address.mid(7);
  const QString crlf = QStringLiteral("\r\n");
  QString body = QStringLiteral("Hello, Orlavo developers,") + crlf;
  body += QStringLiteral("I'm using Orlavo version ") + facts.version +
          QStringLiteral(" and want to inform you about error.") + crlf;
  body += QStringLiteral("Error description:") + crlf + content.description + crlf;
  body += QStringLiteral("Reproducing error by steps:") + crlf + content.steps + crlf;
  if (content.giveContact)
    body += QStringLiteral("Sender: ") + content.name + QStringLiteral(" (") + content.email + u')' + crlf;
  body += QStringLiteral("OS: ") + osText(facts);
  // Built by hand: QUrlQuery would leave "&", "+" and "=" of the text unencoded.
  const QByteArray query = "subject=" + QByteArray("Orlavo - Bug report").toPercentEncoding() +
                           "&body=" + body.toUtf8().toPercentEncoding();
  QUrl url(QStringLiteral("mailto:") + address);
  // StrictMode takes the query as already encoded, so the hand-made encoding stays as it is.
  url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
  return url;
}

bool replyMeansSuccess(const QByteArray &body) {
  // Any "ok" anywhere in the reply counts, in lower case only.
  return body.contains("ok");
}

QUrl bugReportEndpoint(const QString &server) {
  // Keeps only the scheme, host and port: the path becomes kBugReportPath, and the query and
  // fragment are dropped. An address that parses without a host gives an empty URL.
  QUrl url(server.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty())
    return {};
  url.setPath(QString::fromLatin1(kBugReportPath));
  url.setQuery(QString());
  url.setFragment(QString());
  return url;
}

EndpointKind endpointKind(const QUrl &url) {
  if (!url.isValid() || url.host().isEmpty())
    return EndpointKind::Invalid;
  if (url.scheme() == QStringLiteral("https"))
    return EndpointKind::Encrypted;
  if (url.scheme() == QStringLiteral("http"))
    return EndpointKind::Plain;
  return EndpointKind::Invalid;
}

Result<QByteArray> logTail(const QString &fileName, qint64 maxBytes) {
  bool exists = false;
  Result<QByteArray> all = readWholeFile(fileName, &exists);
  // A read error or a missing file is passed back unchanged.
  if (!all || !exists)
    return all;
  QByteArray bytes = std::move(all).value();
  if (bytes.size() <= maxBytes)
    return bytes;
  // With 1000 bytes and a maximum of 300, the tail holds the last 300. If its first newline is at
  // offset 40, 41 bytes go, leaving 259, and the note says 741 bytes are left out. The note itself
  // adds to the size.
  const qint64 dropped = bytes.size() - maxBytes;
  QByteArray tail = bytes.mid(dropped);
  // Start at a whole line, so that no character is cut in half.
  if (const qsizetype nl = tail.indexOf('\n'); nl >= 0 && nl + 1 < tail.size())
    tail.remove(0, nl + 1);
  const qint64 left = bytes.size() - tail.size();
  return QByteArray("[the first ") + QByteArray::number(left) + " bytes of the log are left out]\r\n" + tail;
}

QString newestLogFile(const QString &dataFolder) {
  const QFileInfoList logs = QDir(dataFolder + QStringLiteral("Logs"))
                                 .entryInfoList({QStringLiteral("log_*.txt")}, QDir::Files, QDir::Time);
  return logs.isEmpty() ? QString() : logs.first().absoluteFilePath();
}

BugReportSender::BugReportSender(QObject *parent) : QObject(parent) {}

BugReportSender::~BugReportSender() {
  abort();
}

void BugReportSender::abort() {
  // Releases the current transfer; send calls this first and the destructor calls it too, so at
  // most one transfer is held.
  m_transfer.reset();
}

void BugReportSender::refuseLater(const QString &why) {
  // Asynchronously like every other outcome, so that callers have one path.
  QMetaObject::invokeMethod(
      this,
      [this, why] {
        Q_EMIT finished({false, why});
      },
      Qt::QueuedConnection);
}

void BugReportSender::send(const QUrl &endpoint, const QByteArray &body, bool allowPlain) {
  abort();
  const EndpointKind kind = endpointKind(endpoint);
  if (kind == EndpointKind::Invalid || (kind == EndpointKind::Plain && !allowPlain)) {
    const QString why = kind == EndpointKind::Invalid
                            ? QStringLiteral("The address \"%1\" is no web address the report can go to.")
                            : QStringLiteral("The address \"%1\" is not encrypted; the report was not sent.");
    refuseLater(why.arg(endpoint.toDisplayString()));
    return;
  }
  // The network client is created on first use; a failure is reported the same queued way.
  if (Status network = HttpClient::ensure(m_network); !network) {
    refuseLater(network.errorMessage());
    return;
  }
  HttpRequest request;
  request.url = endpoint;
  request.post = true;
  request.body = body;
  request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", "text/html, */*"}};
  request.cookies = false;
  request.timeoutMs = m_timeoutMs;
  // Reset for each send, so an earlier send's refusal or overflow does not carry over.
  m_refused.clear();
  m_tooLong = false;
  HttpHandlers handlers;
  // Returning false refuses the redirect. The reason is kept in m_refused, which onFinished
  // reports before anything else.
  handlers.redirect = [this](const QUrl &to) {
    if (endpointKind(to) == EndpointKind::Encrypted)
      return true;
    m_refused = QStringLiteral("The server sent the report on to \"%1\", which is not encrypted; it was not "
                               "sent there.")
                    .arg(to.toDisplayString());
    return false;
  };
  // A reply larger than any answer the server gives is cut off instead of filling memory.
  handlers.progress = [this](qint64 received, qint64) {
    if (received > kMaxReplyBytes && m_transfer) {
      m_tooLong = true;
      m_transfer->abort();
    }
  };
  handlers.finished = [this] { onFinished(); };
  m_transfer = m_network->start(request, std::move(handlers));
}

void BugReportSender::onFinished() {
  // Taking ownership empties m_transfer and destroys the transfer on return; when it was already
  // empty, nothing is emitted.
  const std::unique_ptr<HttpTransfer> transfer = std::move(m_transfer);
  if (!transfer)
    return;
  if (!m_refused.isEmpty())
    return finish({false, m_refused});
  const int status = transfer->status();
  // Checked before the Canceled test, because the overflow abort also ends the transfer and would
  // otherwise be reported as a timeout.
  if (m_tooLong)
    return finish({false, QStringLiteral("The server's answer was too long to be one.")});
  if (transfer->ending() == HttpTransfer::Ending::Canceled)
    return finish({false, QStringLiteral("The server did not answer in time.")});
  if (transfer->ending() != HttpTransfer::Ending::Complete)
    return finish({false, status ? QStringLiteral("HTTP %1: %2").arg(status).arg(transfer->errorString())
                                 : transfer->errorString()});
  // Reads at most kMaxReplyBytes of the reply.
  const QByteArray answer = transfer->read(kMaxReplyBytes);
  if (!replyMeansSuccess(answer))
    return finish(
        {false, QStringLiteral("The server answered without accepting the report (HTTP %1).").arg(status)});
  finish({true, QStringLiteral("HTTP %1").arg(status)});
}

void BugReportSender::finish(SendOutcome outcome) {
  Q_EMIT finished(outcome);
}

ClickPuzzle::Effect ClickPuzzle::click(Area area) {
  const int before = m_state;
  Effect effect;
  if (area == Area::Right) {
    // Right advances from states 0, 3, 4 and 5; any other area advances from 1, 2, 6 and 7. So
    // Right, other, other, Right, Right, Right, other, other leads to 8, where Right speaks and
    // the state stays.
    if (m_state == 8)
      effect.speakHidden = true;
    else if (m_state == 5 || m_state == 4 || m_state == 0 || m_state == 3)
      ++m_state;
  } else if (m_state == 7 || m_state == 6 || m_state == 2 || m_state == 1) {
    ++m_state;
  }
  // True whenever the click did not advance the state, including the click at 8 that speaks;
  // m_state itself is left as it was.
  effect.startedOver = m_state == before;
  return effect;
}

} // namespace orlavo
