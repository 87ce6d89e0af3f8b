#include "FileFixtures.h"
#include "TestEnvironment.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace orlavo;

namespace {

// A socket where a sound server would listen; it only counts who connects.
class ListeningSocket {
public:
  explicit ListeningSocket(const QString &path) {
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = path.toLocal8Bit();
    std::strncpy(address.sun_path, name.constData(), sizeof(address.sun_path) - 1);
    m_listening = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0 &&
                  ::listen(m_fd, 8) == 0;
  }
  ~ListeningSocket() {
    if (m_fd >= 0)
      ::close(m_fd);
  }
  bool listening() const { return m_listening; }
  int connections() const {
    int n = 0;
    for (int client; (client = ::accept(m_fd, nullptr, nullptr)) >= 0; ++n)
      ::close(client);
    return n;
  }

private:
  int m_fd = -1;
  bool m_listening = false;
};

} // namespace

// The speech engine's preparation at start must not reach the sound server: the program
// plays the engine's sound itself, when it first speaks.
TEST(ProgramStart, LeavesTheSoundServerAloneUntilSomethingIsSpoken) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const ListeningSocket server(dir.filePath("native"));
  ASSERT_TRUE(server.listening()) << std::strerror(errno);
  ASSERT_TRUE(test::writeOptions(""));
  const QString text = dir.filePath("short.txt");
  test::writeFile(text, "Hello there.\n");

  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("PULSE_SERVER", "unix:" + dir.filePath("native"));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("ORLAVO_AUDIO", "null");
  env.insert("ORLAVO_TRACE", "shown");
  program.setProcessEnvironment(env);
  program.setReadChannel(QProcess::StandardError);
  program.start(test::runtimeDir() + "/orlavo", {text});
  ASSERT_TRUE(program.waitForStarted(10000));
  QByteArray said;
  const QDeadlineTimer deadline(60000);
  while (!said.contains("SHOWN") && !deadline.hasExpired() && program.state() == QProcess::Running) {
    program.waitForReadyRead(200);
    said += program.readAllStandardError();
  }
  ASSERT_TRUE(said.contains("SHOWN")) << said.toStdString();
  // The engine is prepared on a thread of its own, which may end after the window shows.
  QThread::msleep(500);
  program.kill();
  program.waitForFinished(10000);
  EXPECT_EQ(server.connections(), 0);
}

// A run that reads its document at once opens its stream while the window is being built
// and hands that stream to the first reading: every word is read through the sound server,
// and the run ends by itself.
TEST(ProgramStart, ReadsAtOnceThroughTheSoundServer) {
  if (qEnvironmentVariableIsEmpty("ORLAVO_PULSE_SERVER"))
    GTEST_SKIP() << "ORLAVO_PULSE_SERVER is not set (scripts/test starts a private PulseAudio server)";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(test::writeOptions(""));
  const QString text = dir.filePath("short.txt");
  test::writeFile(text, "Heard at once.\n");

  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("PULSE_SERVER", qEnvironmentVariable("ORLAVO_PULSE_SERVER"));
  env.remove("ORLAVO_AUDIO");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("ORLAVO_TRACE", "words");
  program.setProcessEnvironment(env);
  program.start(test::runtimeDir() + "/orlavo", {text, "/R", "/C"});
  ASSERT_TRUE(program.waitForStarted(10000));
  ASSERT_TRUE(program.waitForFinished(60000)) << program.readAllStandardError().toStdString();
  const QString said = QString::fromUtf8(program.readAllStandardError());
  EXPECT_EQ(program.exitCode(), 0) << said.toStdString();
  QStringList words;
  for (const QString &line : said.split(u'\n'))
    if (line.startsWith(QLatin1String("WORD ")))
      words.append(line.section(u' ', 3));
  EXPECT_EQ(words, (QStringList{"Heard", "at", "once."})) << said.toStdString();
  EXPECT_TRUE(said.contains("ENDED")) << said.toStdString();
  // Qt's sound server client reports a connection it could not make on standard error.
  EXPECT_FALSE(said.contains("PulseAudioService")) << said.toStdString();
}
