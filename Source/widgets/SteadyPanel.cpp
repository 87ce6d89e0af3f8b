#include "widgets/SteadyPanel.h"

#include <QEvent>

namespace orlavo {

SteadyPanel::SteadyPanel(QWidget *content, QWidget *parent) : QWidget(parent), m_content(content) {
  content->setParent(this);
  content->move(0, 0);
  content->show();
  adoptHints();
}

SteadyPanel::Hints SteadyPanel::contentHints() const {
  if (!m_content)
    return {};
  return {m_content->sizeHint(), m_content->minimumSizeHint(), m_content->minimumSize(),
          m_content->maximumSize(), m_content->sizePolicy()};
}

bool SteadyPanel::adoptHints() {
  const Hints now = contentHints();
  if (now == m_hints)
    return false;
  m_hints = now;
  setMinimumSize(now.minimum);
  setMaximumSize(now.maximum);
  setSizePolicy(now.policy);
  return true;
}

QSize SteadyPanel::sizeHint() const {
  return m_hints.hint;
}

QSize SteadyPanel::minimumSizeHint() const {
  return m_hints.minimumHint;
}

bool SteadyPanel::hasHeightForWidth() const {
  return m_content && m_content->hasHeightForWidth();
}

int SteadyPanel::heightForWidth(int width) const {
  return m_content ? m_content->heightForWidth(width) : -1;
}

bool SteadyPanel::event(QEvent *event) {
  switch (event->type()) {
  // The content asks its parent, which has no layout of its own, to be laid out again:
  // the window hears of it only when the content needs another size. A panel that was
  // hidden missed the requests and looks again when shown.
  case QEvent::LayoutRequest:
  case QEvent::Show:
    if (adoptHints())
      updateGeometry();
    break;
  default:
    break;
  }
  return QWidget::event(event);
}

void SteadyPanel::resizeEvent(QResizeEvent *event) {
  if (m_content)
    m_content->setGeometry(rect());
  QWidget::resizeEvent(event);
}

} // namespace orlavo
