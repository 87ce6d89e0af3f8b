#pragma once

#include <QAccessible>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <functional>

namespace orlavo {

// Holds back the change reports that a few busy controls send to assistive technology
// while it is switched on: each control's reports of one kind (its name, its value, its
// caret, its selection) reach a screen reader at most once per interval, the last state
// at the end of the interval, so that the reader does not talk over the program's own
// speech word by word. The controls themselves change at once; only the reports wait.
// Reports of other controls and other kinds pass unchanged.
//
// One throttle at a time: it hooks Qt's accessibility update handler while switched on;
// one switched on while another is on stays off.
class AccessibleEventThrottle : public QObject {
  Q_OBJECT
public:
  // Where the reports go on (tests look at them); the default is Qt's own delivery.
  using Sink = std::function<void(QAccessibleEvent *event)>;

  explicit AccessibleEventThrottle(int intervalMs, QObject *parent = nullptr);
  ~AccessibleEventThrottle() override;

  void watch(QObject *control);
  // On: reports are held back. Off: what is held back goes out now, then all pass.
  void setActive(bool active);
  bool isActive() const { return m_active; }
  void setSink(Sink sink) { m_sink = std::move(sink); }
  // A report as Qt's update handler hands it over (only while assistive technology is
  // there, so tests offer theirs here).
  void offer(QAccessibleEvent *event);

private:
  struct Key {
    QObject *object;
    QAccessible::Event type;
    bool operator==(const Key &) const = default;
  };
  friend size_t qHash(const Key &key, size_t seed) { return qHashMulti(seed, key.object, int(key.type)); }
  struct Slot {
    QPointer<QObject> object;
    qint64 lastSentMs = -1;
    bool pending = false;
  };

  static void handleUpdate(QAccessibleEvent *event);
  void sendCurrent(const Key &key);
  void flush();
  void deliver(QAccessibleEvent *event);
  void scheduleFlush();

  int m_intervalMs;
  bool m_active = false;
  QSet<QObject *> m_watched;
  QHash<Key, Slot> m_slots;
  QElapsedTimer m_clock;
  QTimer m_timer;
  Sink m_sink;
  QAccessible::UpdateHandler m_previous = nullptr;
  bool m_delivering = false;

  static AccessibleEventThrottle *s_current;
};

} // namespace orlavo
