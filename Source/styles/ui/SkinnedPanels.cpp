/*
 * Two event-filter skins, each a child QObject found by its object name. TiledBackground tiles one
 * image over a widget and draws a bottom border line. SkinnedSlider paints a horizontal slider
 * from a ruler picture, lengthened by repeating its middle, and from a thumb strip of four cells.
 * Each skin takes over Paint only once its pictures are set.
 */
#include "styles/ui/SkinnedPanels.h"

#include <QEvent>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>

namespace orlavo {

TiledBackground::TiledBackground(QWidget *widget) : QObject(widget), m_widget(widget) {
  setObjectName(QStringLiteral("TiledBackground"));
  widget->installEventFilter(this);
}

TiledBackground *TiledBackground::of(QWidget *widget) {
  // There is one skin per widget: an existing direct child with this name is reused.
  if (auto *existing =
          widget->findChild<TiledBackground *>(QStringLiteral("TiledBackground"), Qt::FindDirectChildrenOnly))
    return existing;
  return new TiledBackground(widget);
}

void TiledBackground::setTile(const QImage &tile) {
  m_tile = QPixmap::fromImage(tile);
  m_widget->update();
}

void TiledBackground::setBorderColor(const QColor &color) {
  m_border = color;
  m_widget->update();
}

bool TiledBackground::eventFilter(QObject *watched, QEvent *event) {
  // Paint is taken over only after a non-null tile is set; the border line is drawn only for a
  // valid colour.
  if (watched == m_widget && event->type() == QEvent::Paint && !m_tile.isNull()) {
    QPainter p(m_widget);
    p.drawTiledPixmap(m_widget->rect(), m_tile);
    if (m_border.isValid()) {
      p.setPen(m_border);
      // The line runs along the last pixel row, e.g. y = 29 for a widget 30 pixels high.
      p.drawLine(0, m_widget->height() - 1, m_widget->width() - 1, m_widget->height() - 1);
    }
    return true;
  }
  return QObject::eventFilter(watched, event);
}

SkinnedSlider::SkinnedSlider(QSlider *slider) : QObject(slider), m_slider(slider) {
  setObjectName(QStringLiteral("SkinnedSlider"));
  slider->installEventFilter(this);
  slider->setAttribute(Qt::WA_Hover);
}

SkinnedSlider *SkinnedSlider::of(QSlider *slider) {
  if (auto *existing =
          slider->findChild<SkinnedSlider *>(QStringLiteral("SkinnedSlider"), Qt::FindDirectChildrenOnly))
    return existing;
  return new SkinnedSlider(slider);
}

void SkinnedSlider::setPictures(const QImage &ruler, const QImage &thumb) {
  // A null image keeps the earlier picture, so either picture can be updated on its own.
  if (!ruler.isNull())
    m_ruler = QPixmap::fromImage(ruler);
  if (!thumb.isNull())
    m_thumb = QPixmap::fromImage(thumb);
  m_slider->update();
}

QRect SkinnedSlider::thumbRect() const {
  QStyleOptionSlider option;
  option.initFrom(m_slider);
  option.orientation = m_slider->orientation();
  option.minimum = m_slider->minimum();
  option.maximum = m_slider->maximum();
  option.sliderPosition = m_slider->sliderPosition();
  option.sliderValue = m_slider->value();
  option.upsideDown = m_slider->invertedAppearance();
  // The thumb strip holds four equal cells side by side; with no thumb picture, 13 by 9 is used.
  const int cell = m_thumb.isNull() ? 13 : m_thumb.width() / 4;
  const int height = m_thumb.isNull() ? 9 : m_thumb.height();
  // The left edge ranges over the width minus one cell: a 100-pixel slider with a 52-pixel strip
  // (13-pixel cells) maps the minimum to x = 0 and the maximum to x = 87.
  const int span = m_slider->width() - cell;
  const int x = QStyle::sliderPositionFromValue(option.minimum, option.maximum, option.sliderPosition, span,
                                                option.upsideDown);
  return QRect(x, (m_slider->height() - height) / 2, cell, height);
}

bool SkinnedSlider::eventFilter(QObject *watched, QEvent *event) {
  if (watched != m_slider)
    return QObject::eventFilter(watched, event);
  switch (event->type()) {
  case QEvent::HoverEnter:
    m_hovered = true;
    break;
  case QEvent::HoverLeave:
    m_hovered = false;
    break;
  case QEvent::Paint:
    if (!m_ruler.isNull() && !m_thumb.isNull() && m_slider->orientation() == Qt::Horizontal) {
      paint();
      return true;
    }
    break;
  default:
    break;
  }
  return QObject::eventFilter(watched, event);
}

void SkinnedSlider::paint() {
  QPainter p(m_slider);
  const int w = m_slider->width();
  const int y = (m_slider->height() - m_ruler.height()) / 2;
  const int end = std::min(6, m_ruler.width());
  // With a 40-pixel ruler on a 100-pixel slider, ruler pixels 0–33 go at x = 0, middle pieces
  // (ruler pixels 6–33) fill x = 34 to 94, and the last 6 pixels go at x = 94.
  const int body = std::min(w - end, m_ruler.width() - end);
  p.drawPixmap(0, y, m_ruler, 0, 0, body, m_ruler.height());
  // A slider wider than the ruler continues its middle part.
  for (int x = body; x < w - end; x += std::max(1, m_ruler.width() - 2 * end))
    p.drawPixmap(x, y, m_ruler, end, 0, std::min(w - end - x, m_ruler.width() - 2 * end), m_ruler.height());
  p.drawPixmap(w - end, y, m_ruler, m_ruler.width() - end, 0, end, m_ruler.height());

  const QRect thumb = thumbRect();
  // The thumb cell index is 0 for normal, 1 for hovered, 2 while dragged and 3 when disabled.
  int state = 0;
  if (!m_slider->isEnabled())
    state = 3;
  else if (m_slider->isSliderDown())
    state = 2;
  else if (m_hovered)
    state = 1;
  p.drawPixmap(thumb.topLeft(), m_thumb, QRect(state * thumb.width(), 0, thumb.width(), thumb.height()));
  if (m_slider->hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(m_slider);
    focus.rect = m_slider->rect().adjusted(1, 1, -1, -1);
    m_slider->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, m_slider);
  }
}

} // namespace orlavo
