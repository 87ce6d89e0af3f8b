#pragma once

#include <QWidget>

class QToolButton;

namespace orlavo {

// A pair of small arrow buttons stacked on top of each other that step a position
// within a range, like the arrows beside a number box. A click moves the position by
// one (clamped) and then reports which arrow was pressed.
class UpDown : public QWidget {
  Q_OBJECT
public:
  enum class Button { Up, Down };
  Q_ENUM(Button)

  explicit UpDown(QWidget *parent = nullptr);

  int minimum() const { return m_min; }
  int maximum() const { return m_max; }
  int position() const { return m_position; }
  // The range is kept ordered; the position is clamped into it.
  void setRange(int minimum, int maximum);
  // Sets the position, clamped to the range, without reporting a click.
  void setPosition(int position);

  QToolButton *upButton() const { return m_up; }
  QToolButton *downButton() const { return m_down; }

Q_SIGNALS:
  void clicked(orlavo::UpDown::Button button);

private:
  void step(Button button);

  QToolButton *m_up = nullptr;
  QToolButton *m_down = nullptr;
  int m_min = 0;
  int m_max = 100;
  int m_position = 0;
};

} // namespace orlavo
