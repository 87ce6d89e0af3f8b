#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPixmap>

class QSlider;
class QWidget;

namespace orlavo {

// Paints a toolbar or panel with a tiled background picture and a one-pixel border line
// along its bottom, in place of the platform's panel. Its children paint themselves.
class TiledBackground : public QObject {
  Q_OBJECT
public:
  static TiledBackground *of(QWidget *widget);
  void setTile(const QImage &tile);
  void setBorderColor(const QColor &color);
  const QPixmap &tile() const { return m_tile; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  explicit TiledBackground(QWidget *widget);
  QWidget *m_widget;
  QPixmap m_tile;
  QColor m_border;
};

// Paints a horizontal slider with a style's ruler and thumb pictures, unscaled: the
// ruler's left part and its last pixels close the groove at the slider's width; the
// thumb picture holds four states side by side (normal, hot, pressed, disabled).
class SkinnedSlider : public QObject {
  Q_OBJECT
public:
  static SkinnedSlider *of(QSlider *slider);
  void setPictures(const QImage &ruler, const QImage &thumb);
  // Where the thumb is drawn for the slider's value, in the slider's coordinates.
  QRect thumbRect() const;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  explicit SkinnedSlider(QSlider *slider);
  void paint();
  QSlider *m_slider;
  QPixmap m_ruler, m_thumb;
  bool m_hovered = false;
};

} // namespace orlavo
