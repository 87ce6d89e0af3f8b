#pragma once

#include "base/ConverterFiles.h"
#include "base/ConverterProtocol.h"
#include "base/LocalLineServer.h"

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <optional>

namespace orlavo {

// The converter's files in the data folder, in the order they are checked: the text
// extractor, the PDF reader the converter loads, and the converter the editor starts.
const QStringList &converterFiles();
// The program that is started, the last of the files.
inline constexpr char kConverterProgram[] = "conv_f";
// True when every converter file is in the data folder (the first missing one ends the
// check).
bool IsConverterInstalled(const QString &dataFolder);

// The language text that tells the user why a conversion failed; 0 for a reason of no
// known kind (then the converter's own words are shown).
int conversionFailureText(converter::Reason reason);

// One run of the document converter: starts it on the source and target files and waits
// for its end, told by its message over a local socket, by the completion counter, or by
// its process ending (the watchdog, every 1500 ms). The job knows only the converter it
// started itself: another copy of the program, or any other process of the converter's
// name, is neither ended nor waited for, and the socket and the counter carry a name of
// this job's own. Ending the job ends its converter; what the converter left beside its
// target (its reason too, read first) is removed when the job ends. Everything happens on the thread
// that owns the job; nothing blocks.
class ConversionJob : public QObject {
  Q_OBJECT
public:
  enum Outcome : quint8 {
    Failed = 0,        // the converter reported failure
    Reported = 1,      // the converter reported success
    EndedSilently = 2, // it ended without reporting (or raised the counter once)
  };

  // converter: the program's path.
  ConversionJob(QString converter, QString source, QString target, QObject *parent = nullptr);
  ~ConversionJob() override;

  // The converter's command line: "/f SOURCE /t TARGET /h HANDLE", one argument each.
  static QStringList converterArguments(const QString &source, const QString &target, const QString &handle);

  // False when the converter could not be started (then finished is not emitted).
  bool start();
  bool done() const { return m_done; }
  Outcome outcome() const { return m_outcome; }
  const QString &target() const { return m_target; }
  // Why the conversion failed, as the converter left it beside the target (taken from
  // there when the job ends); empty when it left no reason.
  const std::optional<converter::Failure> &failure() const { return m_failure; }
  // The name the converter is told with "/h": its socket's, and its counter's suffix.
  const QString &handle() const { return m_handle; }
  // The converter's process id while it runs, else 0.
  qint64 converterPid() const { return m_process.processId(); }

  // The converter's message: 1 success, -1 failure; other values are ignored.
  void messageReceived(int value);
  // One round of the watchdog.
  void watchdogTick();

Q_SIGNALS:
  // Emitted once, when the conversion has ended.
  void finished(ConversionJob::Outcome outcome);

private:
  void finish(Outcome outcome);
  void readMessage(const QByteArray &line);
  void takeBackCounter();

  QString m_converter;
  QString m_source;
  QString m_target;
  QString m_handle;
  LocalLineServer m_server;
  QProcess m_process;
  QTimer m_watchdog;
  bool m_started = false;
  bool m_done = false;
  Outcome m_outcome = EndedSilently;
  std::optional<converter::Failure> m_failure;
};

} // namespace orlavo
