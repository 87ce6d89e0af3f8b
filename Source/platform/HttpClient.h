#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <functional>
#include <memory>
#include <utility>

namespace orlavo {

// One request over HTTP (or file:), as the program's downloads and posts make them.
struct HttpRequest {
  QUrl url;
  // Posted when set (even when empty); otherwise the request is a GET.
  bool post = false;
  QByteArray body;
  QList<std::pair<QByteArray, QByteArray>> headers;
  // False: no cookie is sent or kept.
  bool cookies = true;
  // Milliseconds without progress after which the transfer ends as canceled; 0: the
  // default of the network library.
  int timeoutMs = 0;
};

// What a transfer tells its owner. Every handler may destroy the transfer; none is called
// once the transfer is destroyed.
struct HttpHandlers {
  // More of the answer can be read.
  std::function<void()> readyRead;
  // Bytes of the answer received so far, and its size (0 when unknown).
  std::function<void(qint64 received, qint64 total)> progress;
  // Set: every redirect is asked about, and followed only when it answers true. Unset:
  // redirects are followed unless they lead from HTTPS to plain HTTP.
  std::function<bool(const QUrl &to)> redirect;
  // The transfer has ended, completed or not; called once.
  std::function<void()> finished;
};

// One request on its way. Destroying it ends it.
class HttpTransfer {
public:
  enum class Ending {
    Running,  // not finished yet
    Complete, // the server answered with success
    Canceled, // aborted, or timed out
    Failed,   // any other failure (see errorString)
  };
  virtual ~HttpTransfer() = default;
  // The address last asked (after redirects).
  virtual QUrl url() const = 0;
  // Up to maxBytes (all when negative) of the answer received and not read yet.
  virtual QByteArray read(qint64 maxBytes = -1) = 0;
  // Ends the transfer at once: finished is called before this returns, unless it was
  // finished already.
  virtual void abort() = 0;
  virtual Ending ending() const = 0;
  // The network library's description of the failure.
  virtual QString errorString() const = 0;
  // The HTTP status; 0 before the headers came or when there was no answer.
  virtual int status() const = 0;
  // The size the server gave for the answer; 0 when it gave none.
  virtual qint64 contentLength() const = 0;
};

// Makes transfers, which share its connections. Lives in the network module: the
// network library and what it pulls in (Kerberos, the proxy resolver) are loaded when the
// program first goes to the network, not at its start.
class HttpClient {
public:
  virtual ~HttpClient() = default;
  // Transfers end before their client.
  virtual std::unique_ptr<HttpTransfer> start(const HttpRequest &request, HttpHandlers handlers) = 0;

  // A client from the network module; the error names the module and why it could not be
  // loaded.
  static Result<std::unique_ptr<HttpClient>> create();
  // Puts a client from create() into client when it holds none yet.
  static Status ensure(std::unique_ptr<HttpClient> &client);
};

} // namespace orlavo
