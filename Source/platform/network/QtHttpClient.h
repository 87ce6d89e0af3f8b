#pragma once

#include "platform/HttpClient.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QPointer>

class QNetworkReply;

namespace orlavo {

// The program's HTTP through Qt Network. Built into a module of its own (see HttpClient)
// so that the program starts without Qt Network and the libraries it pulls in.
class QtHttpClient : public HttpClient {
public:
  std::unique_ptr<HttpTransfer> start(const HttpRequest &request, HttpHandlers handlers) override;

private:
  QNetworkAccessManager m_manager;
};

class QtHttpTransfer : public HttpTransfer {
public:
  QtHttpTransfer(QNetworkReply *reply, HttpHandlers handlers);
  ~QtHttpTransfer() override;
  QUrl url() const override;
  QByteArray read(qint64 maxBytes) override;
  void abort() override;
  Ending ending() const override;
  QString errorString() const override;
  int status() const override;
  qint64 contentLength() const override;

private:
  QPointer<QNetworkReply> m_reply;
  HttpHandlers m_handlers;
  QList<QMetaObject::Connection> m_connections;
};

} // namespace orlavo

// The module's entry point, found by name when it is loaded.
extern "C" {
// A new client the caller owns.
Q_DECL_EXPORT orlavo::HttpClient *orlavo_network_create();
}
