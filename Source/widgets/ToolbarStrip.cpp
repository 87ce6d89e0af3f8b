#include "widgets/ToolbarStrip.h"

#include <QEvent>
#include <QScrollBar>

namespace orlavo {

ToolbarStrip::ToolbarStrip(QWidget *parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setWidgetResizable(true);
  // Its controls are the Tab stops; the strip itself is none (a screen reader would find
  // a nameless stop there).
  setFocusPolicy(Qt::NoFocus);
}

void ToolbarStrip::setContents(QWidget *contents) {
  setWidget(contents);
  contents->installEventFilter(this);
  updateGeometry();
}

bool ToolbarStrip::needsScrollBar() const {
  return widget() && widget()->minimumSizeHint().width() > width();
}

QSize ToolbarStrip::sizeHint() const {
  if (!widget())
    return QScrollArea::sizeHint();
  QSize size = widget()->sizeHint();
  if (m_scrolling)
    size.rheight() += horizontalScrollBar()->sizeHint().height();
  return size;
}

QSize ToolbarStrip::minimumSizeHint() const {
  return QSize(0, sizeHint().height());
}

bool ToolbarStrip::eventFilter(QObject *watched, QEvent *event) {
  // A toolbar shown or hidden changes the strip's height.
  if (watched == widget() && event->type() == QEvent::LayoutRequest)
    updateGeometry();
  return QScrollArea::eventFilter(watched, event);
}

void ToolbarStrip::resizeEvent(QResizeEvent *event) {
  QScrollArea::resizeEvent(event);
  const bool scrolling = needsScrollBar();
  if (scrolling != m_scrolling) {
    m_scrolling = scrolling;
    updateGeometry();
  }
}

} // namespace orlavo
