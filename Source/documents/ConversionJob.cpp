#include "documents/ConversionJob.h"

#include "base/NamedCounter.h"
#include "base/ProcessRunner.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalSocket>

#include <atomic>

namespace orlavo {

namespace {

NamedCounter finalizedAtom() {
  return NamedCounter(QString::fromLatin1(kConverterFinalizedAtom));
}

// Every job listens under a name of its own, so that an older converter still running
// can never report to a newer job.
QString serverName() {
  static std::atomic<int> serial{0};
  return QStringLiteral("orlavo-conv-%1-%2").arg(QCoreApplication::applicationPid()).arg(++serial);
}

} // namespace

ConversionJob::ConversionJob(QString converter, QString source, QString target, QObject *parent)
    : QObject(parent), m_converter(std::move(converter)), m_source(std::move(source)),
      m_target(std::move(target)) {
  m_watchdog.setInterval(1500);
  connect(&m_watchdog, &QTimer::timeout, this, &ConversionJob::watchdogTick);
  connect(&m_server, &QLocalServer::newConnection, this, &ConversionJob::readMessage);
}

ConversionJob::~ConversionJob() = default;

QStringList ConversionJob::converterArguments(const QString &source, const QString &target,
                                              const QString &handle) {
  return {QStringLiteral("/f"), source, QStringLiteral("/t"), target, QStringLiteral("/h"), handle};
}

bool ConversionJob::start() {
  KillProcessByName(QFileInfo(m_converter).fileName());
  // References a converter left behind earlier would read as this one's end.
  NamedCounter atom = finalizedAtom();
  while (atom.remove()) {
  }
  const QString name = serverName();
  QLocalServer::removeServer(name);
  if (!m_server.listen(name))
    return false;
  if (!RunProgram({m_converter, converterArguments(m_source, m_target, name), {}}))
    return false;
  m_started = true;
  m_watchdog.start();
  return true;
}

void ConversionJob::readMessage() {
  while (QLocalSocket *socket = m_server.nextPendingConnection()) {
    socket->setParent(this);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      while (socket->canReadLine()) {
        bool ok = false;
        const int value = socket->readLine().trimmed().toInt(&ok);
        if (ok)
          messageReceived(value);
      }
    });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  }
}

void ConversionJob::messageReceived(int value) {
  if (!m_started || m_done || (value != 1 && value != -1))
    return;
  finish(value == 1 ? Reported : Failed);
}

void ConversionJob::watchdogTick() {
  NamedCounter atom = finalizedAtom();
  if (IsProcessRunning(QFileInfo(m_converter).fileName()) && !atom.exists())
    return;
  int references = 0;
  while (atom.remove())
    ++references;
  m_watchdog.stop();
  if (!m_done)
    finish(references >= 2 ? Failed : EndedSilently);
}

void ConversionJob::finish(Outcome outcome) {
  m_done = true;
  m_outcome = outcome;
  m_server.close();
  Q_EMIT finished(outcome);
}

} // namespace orlavo
