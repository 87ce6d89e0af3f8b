#include "documents/ConversionJob.h"

#include "base/NamedCounter.h"
#include "localisation/TextNumbers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>

namespace orlavo {

const QStringList &converterFiles() {
  static const QStringList files{QStringLiteral("doc2txt"), QStringLiteral("libconvf.so"),
                                 QString::fromLatin1(kConverterProgram)};
  return files;
}

bool IsConverterInstalled(const QString &dataFolder) {
  for (const QString &file : converterFiles())
    if (!QFileInfo::exists(QDir(dataFolder).filePath(file)))
      return false;
  return true;
}

int conversionFailureText(converter::Reason reason) {
  switch (reason) {
  case converter::Reason::Password:
    return kLngConvertPassword;
  case converter::Reason::NoText:
    return kLngConvertNoText;
  case converter::Reason::Damaged:
    return kLngConvertDamaged;
  case converter::Reason::Unsupported:
    return kLngConvertUnsupported;
  case converter::Reason::Stopped:
    return kLngConvertStopped;
  case converter::Reason::Other:
    break;
  }
  return 0;
}

namespace {

std::string local(const QString &path) {
  return QFile::encodeName(path).toStdString();
}

// Every job listens under a name of its own, so that an older converter still running,
// or another copy of the program's, can never report to this job.
QString uniqueHandle() {
  static std::atomic<int> serial{0};
  return QStringLiteral("orlavo-conv-%1-%2").arg(QCoreApplication::applicationPid()).arg(++serial);
}

} // namespace

ConversionJob::ConversionJob(QString converter, QString source, QString target, QObject *parent)
    : QObject(parent), m_converter(std::move(converter)), m_source(std::move(source)),
      m_target(std::move(target)), m_handle(uniqueHandle()) {
  m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_process.setStandardOutputFile(QProcess::nullDevice());
  m_watchdog.setInterval(1500);
  connect(&m_watchdog, &QTimer::timeout, this, &ConversionJob::watchdogTick);
  connect(&m_server, &LocalLineServer::lineReceived, this, &ConversionJob::readMessage);
}

ConversionJob::~ConversionJob() {
  // A replaced or abandoned conversion ends its converter, and only that one.
  if (m_process.state() != QProcess::NotRunning) {
    // One that has reported is given a moment to raise its counter and leave.
    if (!m_done || !m_process.waitForFinished(1000))
      m_process.kill();
    m_process.waitForFinished(2000);
  }
  if (m_started) {
    removeConverterLeftovers(m_target);
    converter::takeFailure(local(m_target)); // nobody asks any more
  }
  takeBackCounter();
}

void ConversionJob::takeBackCounter() {
  NamedCounter atom(converterFinalizedAtom(m_handle));
  while (atom.remove()) {
  }
}

QStringList ConversionJob::converterArguments(const QString &source, const QString &target,
                                              const QString &handle) {
  return {QStringLiteral("/f"), source, QStringLiteral("/t"), target, QStringLiteral("/h"), handle};
}

bool ConversionJob::start() {
  if (m_started)
    return false;
  takeBackCounter();
  // The converter connects where the protocol says; a socket left there by an earlier run
  // is replaced.
  const std::string socket = converter::socketPath(m_handle.toStdString());
  if (Status listening = m_server.listen(QFile::decodeName(QByteArray::fromStdString(socket))); !listening) {
    qWarning("orlavo: %s", qUtf8Printable(listening.errorMessage()));
    return false;
  }
  m_process.start(m_converter, converterArguments(m_source, m_target, m_handle));
  if (!m_process.waitForStarted()) {
    m_server.close();
    return false;
  }
  m_started = true;
  m_watchdog.start();
  return true;
}

void ConversionJob::readMessage(const QByteArray &line) {
  bool ok = false;
  const int value = line.trimmed().toInt(&ok);
  if (ok)
    messageReceived(value);
}

void ConversionJob::messageReceived(int value) {
  if (!m_started || m_done || (value != 1 && value != -1))
    return;
  finish(value == 1 ? Reported : Failed);
}

void ConversionJob::watchdogTick() {
  NamedCounter atom(converterFinalizedAtom(m_handle));
  if (m_process.state() != QProcess::NotRunning && !atom.exists())
    return;
  int references = 0;
  while (atom.remove())
    ++references;
  // After its message, the watchdog goes on only to take back what the converter still
  // raised on its way out.
  if (m_process.state() == QProcess::NotRunning)
    m_watchdog.stop();
  if (!m_done)
    finish(references >= 2 ? Failed : EndedSilently);
}

void ConversionJob::finish(Outcome outcome) {
  m_done = true;
  m_outcome = outcome;
  m_server.close();
  // The converter has reported or left: its text is in the target or nowhere, and its
  // reason, if it failed, beside it.
  m_failure = converter::takeFailure(local(m_target));
  removeConverterLeftovers(m_target);
  Q_EMIT finished(outcome);
}

} // namespace orlavo
