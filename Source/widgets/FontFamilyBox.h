#pragma once

#include <QComboBox>
#include <QFont>

class QStringListModel;

namespace orlavo {

// An editable list of the installed font families, each drawn in its own face, with the
// programming interface of QFontComboBox. QFontComboBox lists every family and reads its
// item pictures as it is made, which a window that should appear at once cannot wait for;
// this box holds only the current family until the list is wanted: when it drops down,
// takes the focus or the wheel, or when fillFamilies() is called (after the window's first
// paint). Listed or not, it shows and reports the same font.
class FontFamilyBox : public QComboBox {
  Q_OBJECT
public:
  explicit FontFamilyBox(QWidget *parent = nullptr);

  QFont currentFont() const { return m_currentFont; }
  // Selects the installed family the font resolves to; currentFontChanged when it differs.
  void setCurrentFont(const QFont &font);
  // Lists every installed family now; nothing when they are listed already.
  void fillFamilies();
  bool familiesListed() const { return m_listed; }

  void showPopup() override;
  QSize sizeHint() const override;

Q_SIGNALS:
  void currentFontChanged(const QFont &font);

protected:
  void focusInEvent(QFocusEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void updateModel();
  void followText(const QString &text);

  QStringListModel *m_model = nullptr;
  QFont m_currentFont;
  bool m_listed = false;
};

} // namespace orlavo
