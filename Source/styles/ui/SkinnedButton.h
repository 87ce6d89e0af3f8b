#pragma once

#include "styles/StylePackage.h"
#include "styles/ToolbarArrangement.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPixmap>

class QAbstractButton;

namespace orlavo {

// Paints a button with the three pictures a style gives it (normal, hot under the
// pointer, pressed while held down) instead of the platform's button, with its caption
// (if it shows one) drawn over the picture. A lasting state makes the pressed picture
// its look at rest. The button keeps its own accessible name, hint and keyboard access;
// a button with the keyboard focus shows a focus frame over its picture.
class SkinnedButton : public QObject {
  Q_OBJECT
public:
  // The skin of a button, made on first use; owned by the button.
  static SkinnedButton *of(QAbstractButton *button);
  // The skin a button has, or nullptr.
  static SkinnedButton *find(const QAbstractButton *button);

  void setPictures(const ButtonPictures &pictures);
  bool hasPictures() const { return !m_normal.isNull(); }
  // Text drawn over the picture (the B, I, U letters, the read-tip caption).
  void setCaption(const QString &text, const QFont &font, const QColor &color);
  void setCaptionColor(const QColor &color);
  // Draw the button's own text over the picture (a push button's translated caption).
  void setDrawsButtonText(bool on);
  QColor captionColor() const { return m_captionColor; }
  // SetDownState / SetStyleButtonDownState. The button is repainted in every case.
  void setLasting(bool on);
  bool lasting() const { return m_state.lasting(); }
  ButtonLook look() const { return m_state.look(); }
  // The picture shown now.
  const QPixmap &shownPicture() const;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // A picture kept as the style read it and made ready for the screen when first shown:
  // most buttons are never hot or pressed, and a style gives some forty of them.
  class Picture {
  public:
    Picture &operator=(const QImage &image);
    bool isNull() const { return m_image.isNull(); }
    const QPixmap &pixmap() const;

  private:
    QImage m_image;
    mutable QPixmap m_pixmap;
  };

  explicit SkinnedButton(QAbstractButton *button);
  void paint();
  // The picture, or the normal one where the style gave none.
  const QPixmap &orNormal(const Picture &picture) const;

  QAbstractButton *m_button;
  Picture m_normal, m_hot, m_pressed;
  ButtonLookState m_state;
  QString m_caption;
  QFont m_captionFont;
  QColor m_captionColor;
  bool m_drawsButtonText = false;
};

} // namespace orlavo
