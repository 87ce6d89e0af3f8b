#pragma once

#include <QLabel>

namespace orlavo {

// A label that works as a web link: link-coloured, underlined only while the mouse is
// over it, activated by a click or by Enter or Space when it has the keyboard focus.
// Its tag tells links of one group apart.
class HyperLabel : public QLabel {
  Q_OBJECT
public:
  explicit HyperLabel(const QString &text = QString(), QWidget *parent = nullptr);

  int tag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }
  bool underlined() const { return font().underline(); }

Q_SIGNALS:
  void clicked();

protected:
  void enterEvent(QEnterEvent *e) override;
  void leaveEvent(QEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;

private:
  void setUnderline(bool on);
  int m_tag = 0;
};

} // namespace orlavo
