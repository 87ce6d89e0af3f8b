#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QWidget;

namespace orlavo {

// Runs a piece of work once a widget has painted and a short while has passed, so that
// work the screen does not need (writing a settings file, looking up an icon) delays
// neither what the user waits to see nor what answers it first (a reading's first word,
// which comes a few milliseconds after the window). A widget that does not paint (hidden,
// minimised) gets the work done after a fallback time. A request made while one is
// pending joins it.
class AfterPaint : public QObject {
public:
  AfterPaint(QWidget *watched, int fallbackMs, std::function<void()> work, QObject *parent = nullptr);

  // How long the work waits after the paint.
  static constexpr int kSettleMs = 100;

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
  QTimer m_settle; // the paint came; the work waits a little
  bool m_requested = false;
};

} // namespace orlavo
