#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QWidget;

namespace orlavo {

// Runs a piece of work once a widget has painted, in the event loop's next turn after the
// paint, so that work the screen does not need (writing a settings file) does not delay
// what the user waits to see. A widget that does not paint (hidden, minimised) gets the
// work done after a fallback time. A request made while one is pending joins it.
class AfterPaint : public QObject {
public:
  AfterPaint(QWidget *watched, int fallbackMs, std::function<void()> work, QObject *parent = nullptr);

  // Asks for the work after the watched widget's next paint.
  void request();
  bool pending() const { return m_requested; }
  // Does pending work now.
  void flush();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void run();

  QPointer<QWidget> m_watched;
  std::function<void()> m_work;
  QTimer m_fallback;
  bool m_requested = false;
  bool m_queued = false; // the paint came; the work waits for the event loop
  quint64 m_round = 0;   // a late turn of an earlier request does nothing
};

} // namespace orlavo
