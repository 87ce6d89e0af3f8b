#pragma once

#include <QScrollArea>

namespace orlavo {

// The borderless strip of toolbars at the top of the main window: as high as its
// toolbars, scrolling sideways when the window is narrower than they are, and then
// taller by the scroll bar so that the scroll bar never covers a toolbar.
class ToolbarStrip : public QScrollArea {
  Q_OBJECT
public:
  explicit ToolbarStrip(QWidget *parent = nullptr);

  // Takes the widget that holds the toolbars.
  void setContents(QWidget *contents);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  bool needsScrollBar() const;
  bool m_scrolling = false;
};

} // namespace orlavo
