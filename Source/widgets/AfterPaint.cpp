#include "widgets/AfterPaint.h"

#include <QEvent>
#include <QWidget>

namespace orlavo {

AfterPaint::AfterPaint(QWidget *watched, int fallbackMs, std::function<void()> work, QObject *parent)
    : QObject(parent), m_watched(watched), m_work(std::move(work)) {
  m_fallback.setSingleShot(true);
  m_fallback.setInterval(fallbackMs);
  connect(&m_fallback, &QTimer::timeout, this, &AfterPaint::run);
}

void AfterPaint::request() {
  if (m_requested)
    return;
  m_requested = true;
  m_fallback.start();
  if (m_watched)
    m_watched->installEventFilter(this);
}

bool AfterPaint::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::Paint && watched == m_watched && m_requested && !m_queued) {
    m_queued = true;
    // The paint is still being drawn: the work goes after it has reached the screen.
    QMetaObject::invokeMethod(
        this,
        [this, round = m_round] {
          if (round == m_round)
            run();
        },
        Qt::QueuedConnection);
  }
  return false;
}

void AfterPaint::run() {
  if (!m_requested)
    return; // done already (flushed)
  m_requested = false;
  m_fallback.stop();
  m_queued = false;
  ++m_round;
  if (m_watched)
    m_watched->removeEventFilter(this);
  if (m_work)
    m_work();
}

void AfterPaint::flush() {
  run();
}

} // namespace orlavo
