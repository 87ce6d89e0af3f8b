#pragma once

#include "platform/SpVoice.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString &s, std::ostream *os) {
  *os << '"' << s.toStdString() << '"';
}

namespace orlavo::test {

// Runs the event loop until the condition holds or the time is up.
inline bool waitFor(const std::function<bool()> &condition, int milliseconds = 20000) {
  // Sleeps in the event loop until something happens (a timer wakes it to look at the
  // clock), so the waiting thread takes no processor time from the one it waits for.
  QDeadlineTimer deadline(milliseconds);
  QEventLoop loop;
  QTimer wake;
  wake.start(10);
  while (!condition()) {
    if (deadline.hasExpired())
      return false;
    loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// Everything a voice reports, in order.
struct VoiceEvents {
  struct Event {
    char kind; // 'S' start, 'W' word, 'E' end
    int stream;
    qint64 streamPosition;
    int position;
    int length;
    qint64 msecs = 0; // when it came, on the clock started with the recorder
  };
  QList<Event> events;
  QStringList problems;
  QElapsedTimer clock;

  explicit VoiceEvents(SpVoice &voice) {
    clock.start();
    QObject::connect(&voice, &SpVoice::StartStream, &voice, [this](int s, qint64 p) {
      events.append({'S', s, p, 0, 0, clock.elapsed()});
    });
    QObject::connect(&voice, &SpVoice::Word, &voice, [this](int s, qint64 p, int pos, int len) {
      events.append({'W', s, p, pos, len, clock.elapsed()});
    });
    QObject::connect(&voice, &SpVoice::EndStream, &voice, [this](int s, qint64 p) {
      events.append({'E', s, p, 0, 0, clock.elapsed()});
    });
    QObject::connect(&voice, &SpVoice::Problem, &voice, [this](const QString &m) { problems.append(m); });
  }

  bool ended(int stream) const {
    for (const Event &e : events)
      if (e.kind == 'E' && e.stream == stream)
        return true;
    return false;
  }
  QList<Event> words(int stream) const {
    QList<Event> result;
    for (const Event &e : events)
      if (e.kind == 'W' && e.stream == stream)
        result.append(e);
    return result;
  }
  // The texts of the stream's words, cut from the text given to Speak.
  QStringList wordTexts(int stream, const QString &spoken) const {
    QStringList result;
    for (const Event &e : words(stream))
      result.append(spoken.mid(e.position, e.length));
    return result;
  }
};

} // namespace orlavo::test
