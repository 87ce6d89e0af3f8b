/*
 * Makes a QLabel act as a link. The constructor sets the link colour, a pointing cursor and Tab
 * focus. Entering and leaving toggle the underline, which is kept in the label's own font. A left
 * release, or Return, Enter or Space, emits clicked instead of passing the event on.
 */
#include "widgets/HyperLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace orlavo {

HyperLabel::HyperLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setTextInteractionFlags(Qt::NoTextInteraction);
  QPalette p = palette();
  p.setColor(QPalette::WindowText, p.color(QPalette::Link));
  setPalette(p);
  setUnderline(false);
}

void HyperLabel::setUnderline(bool on) {
  QFont f = font();
  f.setUnderline(on);
  setFont(f);
}

void HyperLabel::enterEvent(QEnterEvent *e) {
  setUnderline(true);
  QLabel::enterEvent(e);
}

void HyperLabel::leaveEvent(QEvent *e) {
  setUnderline(false);
  QLabel::leaveEvent(e);
}

void HyperLabel::mouseReleaseEvent(QMouseEvent *e) {
  // A release outside the label, after the mouse was dragged off, does not activate it.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
    Q_EMIT clicked();
    return;
  }
  QLabel::mouseReleaseEvent(e);
}

void HyperLabel::keyPressEvent(QKeyEvent *e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
    Q_EMIT clicked();
    return;
  }
  QLabel::keyPressEvent(e);
}

} // namespace orlavo
