/*
 * Keeps the editor's view on the word being spoken while staying out of the user's way. The
 * constructor watches the viewport, the editor and the vertical scroll bar. Mouse presses, wheel
 * turns, scrolling keys and bar drags restart a timer, and follow does nothing while the mouse is
 * held or within the hold time after that. The flag m_scrolling marks the follower's own
 * scroll-bar changes, so the valueChanged handler does not count them as the user's.
 */
#include "speech/ui/SpokenWordFollower.h"

#include "speech/ReadingScroll.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextEdit>

namespace orlavo {

// Parented to the editor, so it is destroyed with it. Mouse presses arrive at the viewport and
// keys at the editor itself, which is why both get the filter.
SpokenWordFollower::SpokenWordFollower(QTextEdit *editor) : QObject(editor), m_editor(editor) {
  editor->viewport()->installEventFilter(this);
  editor->installEventFilter(this);
  QScrollBar *bar = editor->verticalScrollBar();
  connect(bar, &QScrollBar::actionTriggered, this, [this] { userScrolled(); });
  connect(bar, &QScrollBar::sliderPressed, this, [this] { userScrolled(); });
  connect(bar, &QScrollBar::valueChanged, this, [this] {
    // A value set by anyone but us while the slider is held is the user's.
    if (!m_scrolling && m_editor && m_editor->verticalScrollBar()->isSliderDown())
      userScrolled();
  });
}

bool SpokenWordFollower::userIsScrolling() const {
  // With a 4000 ms hold, a wheel turn 3 s ago still counts as scrolling and one 5 s ago does not;
  // a timer never started is invalid, so then only a held mouse counts.
  return m_mouseHeld || (m_userScroll.isValid() && m_userScroll.elapsed() < kUserScrollHoldMs);
}

void SpokenWordFollower::withoutScrolling(const std::function<void()> &change) {
  if (!m_editor) {
    change();
    return;
  }
  QScrollBar *v = m_editor->verticalScrollBar();
  QScrollBar *h = m_editor->horizontalScrollBar();
  const int vertical = v->value();
  const int horizontal = h->value();
  // Restoring both scroll values after the change undoes any scroll the caret move caused; the
  // flag keeps those restorations from being taken for the user's.
  m_scrolling = true;
  change();
  v->setValue(vertical);
  h->setValue(horizontal);
  m_scrolling = false;
}

void SpokenWordFollower::follow(int start, int length) {
  if (!m_editor || length <= 0 || userIsScrolling())
    return;
  QTextCursor first(m_editor->document());
  first.setPosition(start);
  QTextCursor last(m_editor->document());
  last.setPosition(start + length);
  QScrollBar *v = m_editor->verticalScrollBar();
  // cursorRect is in viewport coordinates: add the scroll value for document ones.
  const QRect a = m_editor->cursorRect(first);
  const QRect b = m_editor->cursorRect(last);
  // The word's top and bottom in document coordinates, the view height, the current value and the
  // maximum go to scrollValueForSpokenWord, which picks the new value.
  const int target = scrollValueForSpokenWord({a.top() + v->value(), b.bottom() + v->value(),
                                               m_editor->viewport()->height(), v->value(), v->maximum()});
  if (target == v->value())
    return;
  m_scrolling = true;
  v->setValue(target);
  m_scrolling = false;
}

bool SpokenWordFollower::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::MouseButtonPress:
    if (m_editor && watched == m_editor->viewport())
      m_mouseHeld = true;
    break;
  case QEvent::MouseButtonRelease:
    if (m_editor && watched == m_editor->viewport()) {
      m_mouseHeld = false;
      userScrolled();
    }
    break;
  case QEvent::Wheel:
    userScrolled();
    break;
  case QEvent::KeyPress: {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Up || key == Qt::Key_Down ||
        key == Qt::Key_Home || key == Qt::Key_End)
      userScrolled();
    break;
  }
  default:
    break;
  }
  // Events are only observed, never consumed: the base filter returns false, so the editor still
  // scrolls and moves the caret as usual.
  return QObject::eventFilter(watched, event);
}

} // namespace orlavo
