#pragma once

#include "styles/StylePackage.h"
#include "styles/ToolbarArrangement.h"

#include <QColor>
#include <QFont>
#include <QFuture>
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

  // Draws a caption as paint() does, on a transparent picture of the given size: a
  // worker thread makes it while the window is being built.
  static QImage drawCaption(const QString &text, const QString &font, const QColor &color, const QSize &size,
                            qreal pixelRatio);

private:
  explicit SkinnedButton(QAbstractButton *button);
  void paint();
  void prepareCaption();
  // The caption drawn ahead for the button as it is now, or nullptr.
  const QImage *preparedCaption();

  QAbstractButton *m_button;
  QPixmap m_normal, m_hot, m_pressed;
  ButtonLookState m_state;
  QString m_caption;
  QFont m_captionFont;
  QColor m_captionColor;
  bool m_drawsButtonText = false;
  // The first paint of a caption in a font not used before loads that font on the main
  // thread (a few milliseconds a face, in the middle of the window's first picture); the
  // caption is drawn ahead on a worker thread instead, for the size the style gives.
  struct Prepared {
    QFuture<QImage> drawing;
    QImage picture; // taken from the drawing at the first paint
    QSize size;
    qreal pixelRatio = 1.0;
  } m_prepared;
};

} // namespace orlavo
