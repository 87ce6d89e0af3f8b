#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <functional>

class QTextEdit;

namespace orlavo {

// Scrolls the editor so that the spoken word stays well inside the view (see
// scrollValueForSpokenWord), and keeps still while the user scrolls or selects: during a
// mouse press in the text, and for a few seconds after the user last scrolled.
class SpokenWordFollower : public QObject {
  Q_OBJECT
public:
  explicit SpokenWordFollower(QTextEdit *editor);

  // Runs a change of the caret without the editor's own scrolling to it.
  void withoutScrolling(const std::function<void()> &change);
  // Brings the word at [start, start + length) into its place in the view.
  void follow(int start, int length);

  bool userIsScrolling() const;
  static constexpr int kUserScrollHoldMs = 4000;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void userScrolled() { m_userScroll.start(); }

  QPointer<QTextEdit> m_editor;
  QElapsedTimer m_userScroll;
  bool m_mouseHeld = false;
  bool m_scrolling = false; // our own scroll: not the user's
};

} // namespace orlavo
