#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

namespace orlavo {

// Listens on a Unix socket that only this user can reach (the socket file is made private
// before it gets its name, whatever the umask) and hands on each line that arrives on any
// connection, without its line break. Qt Core only, so that the program starts without a
// network library.
class LocalLineServer : public QObject {
  Q_OBJECT
public:
  // A line longer than this ends its connection: no message of ours is near it.
  static constexpr qsizetype kMaxLineBytes = 4096;

  explicit LocalLineServer(QObject *parent = nullptr);
  ~LocalLineServer() override;

  // Listens at path. A file left there (by a run that ended without closing) is replaced.
  // The error names the path and the system's reason.
  Status listen(const QString &path);
  // Stops listening, ends every connection and removes the socket file. Lines already
  // received but not handed on are dropped.
  void close();
  bool isListening() const { return m_fd >= 0; }
  const QString &path() const { return m_path; }

Q_SIGNALS:
  void lineReceived(const QByteArray &line);

private:
  class Connection;
  void accept();
  void read(Connection *connection);
  void drop(Connection *connection);

  int m_fd = -1;
  QString m_path;
  std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace orlavo
