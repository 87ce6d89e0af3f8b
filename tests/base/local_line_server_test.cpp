#include "base/ConverterProtocol.h"
#include "base/LocalLineServer.h"

#include "FileFixtures.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace orlavo {
namespace {

// A client end, as plain as the converter's.
class Client {
public:
  explicit Client(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()) + 1);
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    m_connected = ::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
  }
  ~Client() { ::close(m_fd); }
  Client(const Client &) = delete;
  Client &operator=(const Client &) = delete;
  bool connected() const { return m_connected; }
  void send(const QByteArray &bytes) {
    ASSERT_EQ(::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL), bytes.size());
  }
  // True when the server has ended this connection.
  bool endedByServer() {
    char c;
    return ::recv(m_fd, &c, 1, MSG_DONTWAIT) == 0;
  }

private:
  int m_fd = -1;
  bool m_connected = false;
};

class LocalLineServerTest : public ::testing::Test {
protected:
  QString path() const { return m_dir.filePath(QStringLiteral("orlavo-test-socket")); }
  // What the server has handed on, one entry a line.
  QList<QByteArray> lines(const QSignalSpy &spy) const {
    QList<QByteArray> out;
    for (const QList<QVariant> &args : spy)
      out << args.first().toByteArray();
    return out;
  }

  QTemporaryDir m_dir;
  LocalLineServer server;
};

// Lines come whole however they are cut on the way, from every connection, without their
// breaks; a piece the other side ends without a break is no line.
TEST_F(LocalLineServerTest, LinesComeWholeFromEveryConnection) {
  ASSERT_TRUE(server.listen(path()).ok());
  QSignalSpy spy(&server, &LocalLineServer::lineReceived);
  Client a(path());
  Client b(path());
  ASSERT_TRUE(a.connected() && b.connected());
  a.send("1");
  b.send("-1\r\nsecond");
  QTest::qWait(50);
  a.send("2\nthree\n");
  b.send(" line\n");
  QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 4, 5000);
  const QList<QByteArray> got = lines(spy);
  EXPECT_EQ(got.count("12"), 1);
  EXPECT_EQ(got.count("three"), 1);
  EXPECT_EQ(got.count("-1"), 1);
  EXPECT_EQ(got.count("second line"), 1);
  EXPECT_LT(got.indexOf("12"), got.indexOf("three"));
  {
    Client c(path());
    c.send("unfinished");
  }
  QTest::qWait(100);
  EXPECT_EQ(spy.count(), 4);
}

// The socket is this user's alone whatever the umask, a file left at its place is
// replaced, and closing removes it.
TEST_F(LocalLineServerTest, TheSocketIsPrivateAndCleansUp) {
  test::writeFile(path(), "left by a run that crashed");
  const mode_t before = ::umask(0);
  const Status listening = server.listen(path());
  ::umask(before);
  ASSERT_TRUE(listening.ok()) << listening.errorMessage().toStdString();
  struct stat st {};
  ASSERT_EQ(::lstat(QFile::encodeName(path()).constData(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, mode_t(0600));
  EXPECT_EQ(st.st_uid, ::getuid());
  // Nothing else is left in the folder (the private folder it was bound in is gone).
  EXPECT_EQ(
      QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
      QStringList{QStringLiteral("orlavo-test-socket")});
  EXPECT_TRUE(server.isListening());
  server.close();
  EXPECT_FALSE(server.isListening());
  EXPECT_FALSE(QFileInfo::exists(path()));
  EXPECT_FALSE(Client(path()).connected());
}

TEST_F(LocalLineServerTest, FailuresNameThePathAndTheReason) {
  const QString tooLong = m_dir.filePath(QString(120, u'x'));
  const Status s = server.listen(tooLong);
  ASSERT_FALSE(s.ok());
  EXPECT_TRUE(s.errorMessage().contains(tooLong)) << s.errorMessage().toStdString();
  EXPECT_TRUE(s.errorMessage().contains(QString::fromLocal8Bit(std::strerror(ENAMETOOLONG))));
  const QString nowhere = m_dir.filePath(QStringLiteral("no folder/socket"));
  const Status missing = server.listen(nowhere);
  ASSERT_FALSE(missing.ok());
  EXPECT_TRUE(missing.errorMessage().contains(nowhere)) << missing.errorMessage().toStdString();
  EXPECT_FALSE(server.isListening());
}

// A line longer than any message ends its connection; the others go on.
TEST_F(LocalLineServerTest, AnEndlessLineEndsItsConnection) {
  ASSERT_TRUE(server.listen(path()).ok());
  QSignalSpy spy(&server, &LocalLineServer::lineReceived);
  Client flood(path());
  Client fine(path());
  flood.send(QByteArray(LocalLineServer::kMaxLineBytes + 10, 'x'));
  QTRY_VERIFY_WITH_TIMEOUT(flood.endedByServer(), 5000);
  fine.send("1\n");
  QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 5000);
  EXPECT_EQ(spy.first().first().toByteArray(), QByteArray("1"));
}

// The receiver may close the server, or destroy it, inside its handler: what else came
// on the connection is not handed on.
TEST_F(LocalLineServerTest, TheReceiverMayCloseOrDestroyTheServer) {
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "closed");
    auto own = std::make_unique<LocalLineServer>();
    ASSERT_TRUE(own->listen(path()).ok());
    int handed = 0;
    QObject::connect(own.get(), &LocalLineServer::lineReceived, [&] {
      ++handed;
      if (destroy)
        own.reset();
      else
        own->close();
    });
    Client c(path());
    c.send("1\n2\n3\n");
    QTRY_COMPARE_WITH_TIMEOUT(handed, 1, 5000);
    QTest::qWait(50);
    EXPECT_EQ(handed, 1);
    EXPECT_FALSE(QFileInfo::exists(path()));
  }
}

// The converter's own message, sent where the protocol puts a handle's socket, arrives.
TEST_F(LocalLineServerTest, TheConvertersMessageArrives) {
  const std::string handle = "orlavo-line-server-test-" + std::to_string(::getpid());
  ASSERT_TRUE(
      server.listen(QFile::decodeName(QByteArray::fromStdString(converter::socketPath(handle)))).ok());
  QSignalSpy spy(&server, &LocalLineServer::lineReceived);
  ASSERT_TRUE(converter::sendCompletionMessage(handle, false));
  ASSERT_TRUE(spy.wait(5000));
  EXPECT_EQ(spy.first().first().toByteArray(), QByteArray("-1"));
}

} // namespace
} // namespace orlavo
