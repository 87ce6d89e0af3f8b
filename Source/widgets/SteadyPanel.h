#pragma once

#include <QPointer>
#include <QSizePolicy>
#include <QWidget>

namespace orlavo {

// Holds one widget in a layout and has its window laid out again only when that widget's
// size hints change. A label whose text changes often but keeps its size (the caret's
// place in the status bar, at every spoken word) then repaints itself alone; placed in
// the status bar directly, each new text would lay out and repaint the whole status bar
// and the main window. To the layout the panel is its content: the same hints, limits
// and size policy, and the content always fills it.
class SteadyPanel : public QWidget {
public:
  explicit SteadyPanel(QWidget *content, QWidget *parent = nullptr);

  QWidget *content() const { return m_content; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

protected:
  bool event(QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  struct Hints {
    QSize hint, minimumHint, minimum, maximum;
    QSizePolicy policy;
    bool operator==(const Hints &) const = default;
  };
  Hints contentHints() const;
  // Takes the content's limits and policy as the panel's own; true when any changed.
  bool adoptHints();

  QPointer<QWidget> m_content;
  Hints m_hints;
};

} // namespace orlavo
