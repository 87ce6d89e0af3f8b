#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace orlavo {

// One run of the document converter: ends any converter still running, starts it on
// the source and target files, and waits for its end, told by its message over a local
// socket, by the completion counter, or by its leaving the process list (the watchdog,
// every 1500 ms). Everything happens on the thread that owns the job; nothing blocks.
class ConversionJob : public QObject {
  Q_OBJECT
public:
  enum Outcome : quint8 {
    Failed = 0,        // the converter reported failure
    Reported = 1,      // the converter reported success
    EndedSilently = 2, // it ended without reporting (or raised the counter once)
  };

  // converter: the program's path; its file name is the process name looked for.
  ConversionJob(QString converter, QString source, QString target, QObject *parent = nullptr);
  ~ConversionJob() override;

  // The converter's command line: "/f SOURCE /t TARGET /h HANDLE", one argument each.
  static QStringList converterArguments(const QString &source, const QString &target, const QString &handle);

  // False when the converter could not be started (then finished is not emitted).
  bool start();
  bool done() const { return m_done; }
  Outcome outcome() const { return m_outcome; }
  const QString &target() const { return m_target; }

  // The converter's message: 1 success, -1 failure; other values are ignored.
  void messageReceived(int value);
  // One round of the watchdog.
  void watchdogTick();

Q_SIGNALS:
  // Emitted once, when the conversion has ended.
  void finished(ConversionJob::Outcome outcome);

private:
  void finish(Outcome outcome);
  void readMessage();

  QString m_converter;
  QString m_source;
  QString m_target;
  QLocalServer m_server;
  QTimer m_watchdog;
  bool m_started = false;
  bool m_done = false;
  Outcome m_outcome = EndedSilently;
};

} // namespace orlavo
