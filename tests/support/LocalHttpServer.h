/*
 * Each connection's bytes are buffered until the header block and the number of body bytes given
 * by Content-Length have arrived. The request is then parsed into a RecordedRequest, appended to
 * requests, and answered at once. The reply uses answer, status, replyBody and redirectTo as they
 * stand at that moment, so a test can change them between requests.
 */
#pragma once

// A small HTTP server on 127.0.0.1 for the tests of the bug report's post: it records
// each request and answers the way the test asks, including not at all.

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

namespace orlavo::test {

struct RecordedRequest {
  QByteArray method;
  QByteArray path;
  QList<std::pair<QByteArray, QByteArray>> headers; // names in lower case
  QByteArray body;
  // Compares names exactly, so callers must pass them in lower case. Returns the first match, or
  // an empty array when the header is absent.
  QByteArray header(const QByteArray &name) const {
    for (const auto &[n, v] : headers)
      if (n == name)
        return v;
    return {};
  }
};

class LocalHttpServer : public QObject {
public:
  // Text sends status and replyBody; Silence writes nothing and leaves the connection open;
  // Garbage sends bytes with no status line; Redirect sends a 307 pointing at redirectTo.
  enum class Answer { Text, Silence, Garbage, Redirect };
  Answer answer = Answer::Text;
  int status = 200;
  QByteArray replyBody = "report ok";
  QByteArray redirectTo;
  QList<RecordedRequest> requests;

  LocalHttpServer() {
    // Port 0 lets the system choose a free port; listening() reports whether that worked.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket *s = m_server.nextPendingConnection()) {
        // Parented to the server, so every socket is deleted along with it.
        s->setParent(this);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { onData(s); });
      }
    });
  }
  bool listening() const { return m_server.isListening(); }
  QByteArray base() const { return "http://127.0.0.1:" + QByteArray::number(m_server.serverPort()); }

private:
  // Lines are split on '\n' and trimmed, which also drops the '\r'. The body starts 4 bytes after
  // the header end: with the end at 100 and a Content-Length of 11, the method waits until the
  // buffer holds 115 bytes. Without Content-Length the body is empty.
  void onData(QTcpSocket *s) {
    QByteArray &buffer = m_buffers[s];
    buffer += s->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
      return;
    RecordedRequest r;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> first = lines.first().trimmed().split(' ');
    r.method = first.value(0);
    r.path = first.value(1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const qsizetype colon = lines[i].indexOf(':');
      const QByteArray name = lines[i].left(colon).trimmed().toLower();
      const QByteArray value = lines[i].mid(colon + 1).trimmed();
      r.headers.append({name, value});
      if (name == "content-length")
        length = value.toLongLong();
    }
    if (buffer.size() < end + 4 + length)
      return;
    r.body = buffer.mid(end + 4, length);
    // Clearing lets a later request on the same socket start afresh; any bytes past the body are
    // discarded.
    buffer.clear();
    requests << r;
    respond(s);
  }

  void respond(QTcpSocket *s) {
    switch (answer) {
    case Answer::Silence:
      return;
    case Answer::Garbage: {
      static const char garbage[] = "\x00\xff\x13garbage\x01\x02 without any status line\r\n\r\n";
      s->write(QByteArray(garbage, sizeof garbage - 1));
    } break;
    case Answer::Redirect:
      s->write("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + redirectTo +
               "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      break;
    case Answer::Text:
      s->write("HTTP/1.1 " + QByteArray::number(status) +
               " X\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(replyBody.size()) +
               "\r\nConnection: close\r\n\r\n" + replyBody);
      break;
    }
    // Flushes before disconnectFromHost so the reply is written before the close.
    s->flush();
    s->disconnectFromHost();
  }

  QTcpServer m_server;
  QHash<QTcpSocket *, QByteArray> m_buffers;
};

} // namespace orlavo::test
