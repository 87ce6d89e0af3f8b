/*
 * Adapts the HttpClient interface to Qt's network access manager: start turns an HttpRequest into
 * a QNetworkRequest, sends it as a GET or a POST, and wraps the reply in a QtHttpTransfer. The
 * transfer forwards the reply's signals to the caller's handlers and reports its state, status and
 * length from the reply. Destroying the transfer disconnects it, aborts a running reply and
 * deletes the reply later.
 */
#include "platform/network/QtHttpClient.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace orlavo {

std::unique_ptr<HttpTransfer> QtHttpClient::start(const HttpRequest &request, HttpHandlers handlers) {
  QNetworkRequest r(request.url);
  for (const auto &[name, value] : request.headers)
    r.setRawHeader(name, value);
  // With both set to manual, the manager's cookie jar is neither read nor filled for this request.
  if (!request.cookies) {
    r.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    r.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  }
  // With a redirect handler, each redirect waits for the handler's answer; without one, Qt follows
  // only redirects that do not go from HTTPS to HTTP.
  r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, handlers.redirect
                                                               ? QNetworkRequest::UserVerifiedRedirectPolicy
                                                               : QNetworkRequest::NoLessSafeRedirectPolicy);
  // A timeout of zero or less leaves the request's transfer timeout unset.
  if (request.timeoutMs > 0)
    r.setTransferTimeout(request.timeoutMs);
  QNetworkReply *reply = request.post ? m_manager.post(r, request.body) : m_manager.get(r);
  return std::make_unique<QtHttpTransfer>(reply, std::move(handlers));
}

QtHttpTransfer::QtHttpTransfer(QNetworkReply *reply, HttpHandlers handlers)
    : m_reply(reply), m_handlers(std::move(handlers)) {
  // Each handler is copied before it is called: it may destroy this transfer, and with it
  // the handlers.
  if (m_handlers.readyRead)
    m_connections << QObject::connect(reply, &QNetworkReply::readyRead, reply, [this] {
      const auto handler = m_handlers.readyRead;
      handler();
    });
  if (m_handlers.progress)
    m_connections << QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                                      [this](qint64 received, qint64 total) {
                                        const auto handler = m_handlers.progress;
                                        // An unknown total, which Qt reports as negative, is
                                        // passed on as 0.
                                        handler(received, total < 0 ? 0 : total);
                                      });
  if (m_handlers.redirect)
    m_connections << QObject::connect(reply, &QNetworkReply::redirected, reply,
                                      [this, reply](const QUrl &to) {
                                        const auto handler = m_handlers.redirect;
                                        // Under the user-verified policy the reply follows only
                                        // after redirectAllowed; a refusal aborts it, so it ends
                                        // as canceled.
                                        if (handler(to))
                                          Q_EMIT reply->redirectAllowed();
                                        else
                                          reply->abort();
                                      });
  m_connections << QObject::connect(reply, &QNetworkReply::finished, reply, [this] {
    const auto handler = m_handlers.finished;
    if (handler)
      handler();
  });
}

QtHttpTransfer::~QtHttpTransfer() {
  // Disconnecting first means the abort below cannot call handlers of a transfer that is being
  // destroyed.
  for (const QMetaObject::Connection &c : std::as_const(m_connections))
    QObject::disconnect(c);
  if (QNetworkReply *reply = m_reply) {
    if (reply->isRunning())
      reply->abort();
    // Later: this may run inside one of the reply's own signals.
    reply->deleteLater();
  }
}

QUrl QtHttpTransfer::url() const {
  return m_reply ? m_reply->url() : QUrl();
}

QByteArray QtHttpTransfer::read(qint64 maxBytes) {
  if (!m_reply)
    return {};
  // A negative maxBytes reads everything available.
  return maxBytes < 0 ? m_reply->readAll() : m_reply->read(maxBytes);
}

void QtHttpTransfer::abort() {
  // The finished handler may destroy this transfer: nothing of it is touched afterwards.
  if (QNetworkReply *reply = m_reply)
    reply->abort();
}

HttpTransfer::Ending QtHttpTransfer::ending() const {
  if (!m_reply)
    return Ending::Canceled;
  if (!m_reply->isFinished())
    return Ending::Running;
  // A cancelled reply, such as one from abort or a refused redirect, reports
  // OperationCanceledError; every other error counts as a failure.
  switch (m_reply->error()) {
  case QNetworkReply::NoError:
    return Ending::Complete;
  case QNetworkReply::OperationCanceledError:
    return Ending::Canceled;
  default:
    return Ending::Failed;
  }
}

QString QtHttpTransfer::errorString() const {
  return m_reply ? m_reply->errorString() : QString();
}

int QtHttpTransfer::status() const {
  // Before any headers arrive the attribute is empty, and its toInt gives 0.
  return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

qint64 QtHttpTransfer::contentLength() const {
  return m_reply ? m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() : 0;
}

} // namespace orlavo

orlavo::HttpClient *orlavo_network_create() {
  return new orlavo::QtHttpClient();
}
