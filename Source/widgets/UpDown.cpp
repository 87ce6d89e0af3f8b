/*
 * Stacks two auto-repeating arrow buttons; each click goes through step, which moves the position
 * by one, clamped to the range, and then emits clicked with the arrow pressed.
 */
#include "widgets/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orlavo {

UpDown::UpDown(QWidget *parent) : QWidget(parent) {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_up = new QToolButton(this);
  m_down = new QToolButton(this);
  for (QToolButton *b : {m_up, m_down}) {
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(16, 11);
    b->setIconSize(QSize(7, 7));
    layout->addWidget(b);
  }
  m_up->setArrowType(Qt::UpArrow);
  m_down->setArrowType(Qt::DownArrow);
  connect(m_up, &QToolButton::clicked, this, [this] { step(Button::Up); });
  connect(m_down, &QToolButton::clicked, this, [this] { step(Button::Down); });
  // Two 11-high buttons with no margins or spacing fill exactly 22.
  setFixedSize(16, 22);
}

void UpDown::setRange(int minimum, int maximum) {
  m_min = std::min(minimum, maximum);
  m_max = std::max(minimum, maximum);
  // Re-clamps the old position: position 50 with setRange(10, 0) gives range 0..10 and position
  // 10.
  setPosition(m_position);
}

void UpDown::setPosition(int position) {
  m_position = std::clamp(position, m_min, m_max);
}

void UpDown::step(Button button) {
  setPosition(m_position + (button == Button::Up ? 1 : -1));
  // Emitted even when clamping left the position unchanged, as at the maximum.
  Q_EMIT clicked(button);
}

} // namespace orlavo
