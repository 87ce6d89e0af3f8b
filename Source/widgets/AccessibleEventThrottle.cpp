/*
 * Sits in Qt's accessibility update handler and decides, report by report, whether to pass it on
 * or hold it back. handleUpdate hands each report to the one switched-on instance through
 * s_current. offer passes reports of unwatched objects and of other kinds straight on. For watched
 * objects it keeps a Slot per object and kind, holding the last send time, and a report inside the
 * interval only marks the slot pending. A single-shot timer armed by scheduleFlush wakes at the
 * earliest due slot, and sendCurrent rebuilds a fresh report from the control's state now. deliver
 * hands reports to the sink, to the previous handler, or to Qt's own delivery.
 */
#include "widgets/AccessibleEventThrottle.h"

#include <algorithm>
#include <limits>

namespace orlavo {

// The instance that holds the hook; null when none is switched on.
AccessibleEventThrottle *AccessibleEventThrottle::s_current = nullptr;

namespace {

// Only kinds whose newest report can stand for the earlier ones, since sendCurrent rebuilds them
// from the current state.
bool isThrottledKind(QAccessible::Event type) {
  switch (type) {
  case QAccessible::NameChanged:
  case QAccessible::DescriptionChanged:
  case QAccessible::ValueChanged:
  case QAccessible::TextCaretMoved:
  case QAccessible::TextSelectionChanged:
    return true;
  default:
    return false;
  }
}

} // namespace

AccessibleEventThrottle::AccessibleEventThrottle(int intervalMs, QObject *parent)
    : QObject(parent), m_intervalMs(intervalMs) {
  m_clock.start();
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, &AccessibleEventThrottle::flush);
}

AccessibleEventThrottle::~AccessibleEventThrottle() {
  // Only the instance that installed the hook puts the previous handler back.
  if (m_active) {
    QAccessible::installUpdateHandler(m_previous);
    s_current = nullptr;
  }
}

void AccessibleEventThrottle::watch(QObject *control) {
  m_watched.insert(control);
  // Removing the object's slots keeps a later object at the same address from inheriting its send
  // times.
  connect(control, &QObject::destroyed, this, [this, control] {
    m_watched.remove(control);
    m_slots.removeIf([control](const auto &entry) { return entry.key().object == control; });
  });
}

void AccessibleEventThrottle::setActive(bool active) {
  if (active == m_active)
    return;
  if (active) {
    // Only one throttle holds the hook; a second one stays off.
    if (s_current)
      return;
    s_current = this;
    m_previous = QAccessible::installUpdateHandler(&AccessibleEventThrottle::handleUpdate);
    m_active = true;
    return;
  }
  m_active = false;
  m_timer.stop();
  // What waited goes out now, so that the reader ends on the controls' last state.
  for (auto it = m_slots.begin(); it != m_slots.end(); ++it)
    if (it->pending)
      sendCurrent(it.key());
  m_slots.clear();
  QAccessible::installUpdateHandler(m_previous);
  s_current = nullptr;
}

void AccessibleEventThrottle::handleUpdate(QAccessibleEvent *event) {
  if (s_current)
    s_current->offer(event);
}

void AccessibleEventThrottle::offer(QAccessibleEvent *event) {
  QObject *object = event->object();
  // m_delivering lets a report raised while one is being delivered go straight through instead of
  // being held.
  if (!m_active || m_delivering || !object || !m_watched.contains(object) ||
      !isThrottledKind(event->type())) {
    deliver(event);
    return;
  }
  Slot &slot = m_slots[Key{object, event->type()}];
  slot.object = object;
  const qint64 now = m_clock.elapsed();
  // Example with a 300 ms interval: a report at 0 is sent, one at 100 only marks the slot pending,
  // and the timer is set for 300, when flush sends the state at that moment.
  if (slot.lastSentMs < 0 || now - slot.lastSentMs >= m_intervalMs) {
    slot.lastSentMs = now;
    slot.pending = false;
    deliver(event);
    return;
  }
  slot.pending = true;
  scheduleFlush();
}

void AccessibleEventThrottle::scheduleFlush() {
  qint64 due = std::numeric_limits<qint64>::max();
  for (const Slot &slot : std::as_const(m_slots))
    if (slot.pending)
      due = std::min(due, slot.lastSentMs + m_intervalMs);
  if (due == std::numeric_limits<qint64>::max())
    return;
  // The timer is restarted only when it is idle or would fire later than needed, so a nearer due
  // time is never pushed back.
  const qint64 wait = std::max<qint64>(0, due - m_clock.elapsed());
  if (!m_timer.isActive() || m_timer.remainingTime() > wait)
    m_timer.start(static_cast<int>(wait));
}

void AccessibleEventThrottle::flush() {
  const qint64 now = m_clock.elapsed();
  for (auto it = m_slots.begin(); it != m_slots.end(); ++it)
    if (it->pending && now - it->lastSentMs >= m_intervalMs) {
      it->pending = false;
      it->lastSentMs = now;
      sendCurrent(it.key());
    }
  scheduleFlush();
}

// A held-back report is sent again as a new one that carries the control's state now.
void AccessibleEventThrottle::sendCurrent(const Key &key) {
  // Slot::object is a QPointer, so a destroyed control sends nothing.
  QObject *object = m_slots.value(key).object;
  if (!object)
    return;
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
  switch (key.type) {
  case QAccessible::ValueChanged: {
    QAccessibleValueInterface *value = iface ? iface->valueInterface() : nullptr;
    QAccessibleValueChangeEvent event(object, value ? value->currentValue() : QVariant());
    deliver(&event);
    break;
  }
  case QAccessible::TextCaretMoved: {
    QAccessibleTextInterface *text = iface ? iface->textInterface() : nullptr;
    QAccessibleTextCursorEvent event(object, text ? text->cursorPosition() : 0);
    deliver(&event);
    break;
  }
  case QAccessible::TextSelectionChanged: {
    QAccessibleTextInterface *text = iface ? iface->textInterface() : nullptr;
    // With no selection the report carries an empty range at the caret.
    int start = text ? text->cursorPosition() : 0;
    int end = start;
    if (text && text->selectionCount() > 0)
      text->selection(0, &start, &end);
    QAccessibleTextSelectionEvent event(object, start, end);
    deliver(&event);
    break;
  }
  default: {
    QAccessibleEvent event(object, key.type);
    deliver(&event);
    break;
  }
  }
}

void AccessibleEventThrottle::deliver(QAccessibleEvent *event) {
  if (m_sink) {
    m_sink(event);
    return;
  }
  if (m_previous) {
    m_previous(event);
    return;
  }
  // Qt's own delivery runs when no handler is installed: step aside for this one report.
  m_delivering = true;
  QAccessible::installUpdateHandler(nullptr);
  if (event->type() == QAccessible::TableModelChanged && event->object()) {
    // Qt has already updated the table's cache for this report; a reset is the form of it
    // that may be applied twice.
    QAccessibleTableModelChangeEvent reset(event->object(), QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
  } else {
    QAccessible::updateAccessibility(event);
  }
  QAccessible::installUpdateHandler(&AccessibleEventThrottle::handleUpdate);
  m_delivering = false;
}

} // namespace orlavo
