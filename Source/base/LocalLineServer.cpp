#include "base/LocalLineServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace orlavo {

// One accepted connection; a child of the server, so that closing the server ends it.
class LocalLineServer::Connection : public QObject {
public:
  Connection(int fd, LocalLineServer *server)
      : QObject(server), m_fd(fd), m_notifier(fd, QSocketNotifier::Read, this) {}
  ~Connection() override { end(); }

  // Ends the connection at once; the object goes later, since this may run inside its
  // own notifier's signal.
  void end() {
    if (m_fd < 0)
      return;
    m_notifier.setEnabled(false);
    ::close(m_fd);
    m_fd = -1;
  }
  bool ended() const { return m_fd < 0; }
  int fd() const { return m_fd; }
  QSocketNotifier &notifier() { return m_notifier; }
  QByteArray buffer;

private:
  int m_fd;
  QSocketNotifier m_notifier;
};

namespace {

bool fillAddress(sockaddr_un &address, const QByteArray &path) {
  address.sun_family = AF_UNIX;
  if (path.size() + 1 > qsizetype(sizeof address.sun_path))
    return false;
  std::memcpy(address.sun_path, path.constData(), size_t(path.size()) + 1);
  return true;
}

Error failure(const QString &path, const char *what, int error) {
  return Error{QStringLiteral("Cannot %1 the local socket \"%2\": %3")
                   .arg(QString::fromLatin1(what), QDir::toNativeSeparators(path),
                        QString::fromLocal8Bit(std::strerror(error)))};
}

} // namespace

LocalLineServer::LocalLineServer(QObject *parent) : QObject(parent) {}

LocalLineServer::~LocalLineServer() {
  close();
}

Status LocalLineServer::listen(const QString &path) {
  close();
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un address{};
  if (!fillAddress(address, name))
    return failure(path, "create", ENAMETOOLONG);
  ::unlink(name.constData());
  // The socket is bound in a folder only this user can enter, made private there and then
  // moved to its name: at no moment can anyone else connect, whatever the umask.
  QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath()) + "/.olXXXXXX";
  if (!::mkdtemp(folder.data()))
    return failure(path, "create", errno);
  const QByteArray bound = folder + "/s";
  sockaddr_un temporary{};
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  int error = fd < 0 ? errno : 0;
  if (error == 0 && !fillAddress(temporary, bound))
    error = ENAMETOOLONG;
  if (error == 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&temporary), sizeof temporary) != 0)
    error = errno;
  if (error == 0 && ::chmod(bound.constData(), S_IRUSR | S_IWUSR) != 0)
    error = errno;
  if (error == 0 && ::listen(fd, 16) != 0)
    error = errno;
  if (error == 0 && ::rename(bound.constData(), name.constData()) != 0)
    error = errno;
  ::unlink(bound.constData()); // left only when something failed
  ::rmdir(folder.constData());
  if (error != 0) {
    if (fd >= 0)
      ::close(fd);
    return failure(path, "create", error);
  }
  m_fd = fd;
  m_path = path;
  m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  connect(m_notifier.get(), &QSocketNotifier::activated, this, &LocalLineServer::accept);
  return {};
}

void LocalLineServer::close() {
  for (Connection *c : findChildren<Connection *>(Qt::FindDirectChildrenOnly)) {
    c->end();
    c->deleteLater();
  }
  if (m_fd < 0)
    return;
  m_notifier.reset();
  ::close(m_fd);
  m_fd = -1;
  ::unlink(QFile::encodeName(m_path).constData());
}

void LocalLineServer::accept() {
  while (m_fd >= 0) {
    const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
      return; // EAGAIN: nobody else waiting; anything else: the next one may fare better
    auto *connection = new Connection(fd, this);
    connect(&connection->notifier(), &QSocketNotifier::activated, this,
            [this, connection] { read(connection); });
  }
}

void LocalLineServer::read(Connection *connection) {
  const QPointer<LocalLineServer> alive(this);
  char chunk[512];
  ssize_t n = 0;
  while ((n = ::read(connection->fd(), chunk, sizeof chunk)) > 0) {
    connection->buffer.append(chunk, n);
    qsizetype end = 0;
    while ((end = connection->buffer.indexOf('\n')) >= 0) {
      QByteArray line = connection->buffer.left(end);
      connection->buffer.remove(0, end + 1);
      if (line.endsWith('\r'))
        line.chop(1);
      // The receiver may close the server, and with it this connection, or destroy it.
      Q_EMIT lineReceived(line);
      if (!alive || connection->ended())
        return;
    }
    if (connection->buffer.size() > kMaxLineBytes)
      return drop(connection);
  }
  // A line the other side ended without its break is no message.
  if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
    drop(connection);
}

void LocalLineServer::drop(Connection *connection) {
  connection->end();
  connection->deleteLater();
}

} // namespace orlavo
