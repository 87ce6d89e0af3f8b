/*
 * Two single-shot timers race: the fallback starts with request, and the settle timer starts at
 * the first paint after it. Whichever fires first calls run, which clears the request, stops both
 * timers and removes the filter before doing the work.
 */
#include "widgets/AfterPaint.h"

#include <QEvent>
#include <QWidget>

namespace orlavo {

AfterPaint::AfterPaint(QWidget *watched, int fallbackMs, std::function<void()> work, QObject *parent)
    : QObject(parent), m_watched(watched), m_work(std::move(work)) {
  m_fallback.setSingleShot(true);
  m_fallback.setInterval(fallbackMs);
  connect(&m_fallback, &QTimer::timeout, this, &AfterPaint::run);
  m_settle.setSingleShot(true);
  m_settle.setInterval(kSettleMs);
  connect(&m_settle, &QTimer::timeout, this, &AfterPaint::run);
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
  // Only the first paint starts the settle timer, so later paints do not push the work back.
  if (event->type() == QEvent::Paint && watched == m_watched && m_requested && !m_settle.isActive())
    m_settle.start();
  return false;
}

void AfterPaint::run() {
  // A timer that fires after flush or the other timer has done the work finds no request and does
  // nothing.
  if (!m_requested)
    return; // done already (flushed)
  m_requested = false;
  m_fallback.stop();
  m_settle.stop();
  if (m_watched)
    m_watched->removeEventFilter(this);
  if (m_work)
    m_work();
}

void AfterPaint::flush() {
  run();
}

} // namespace orlavo
