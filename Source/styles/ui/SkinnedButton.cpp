/*
 * Replaces a button's painting with style pictures by filtering the button's events. Pointer and
 * enable events drive a ButtonLookState. On Paint, the filter draws the chosen picture, an
 * optional menu arrow, a caption and a focus frame, then consumes the event. The skin is a child
 * QObject found by its object name, so of() keeps one skin per button. Setters only store their
 * values and request a repaint.
 */
#include "styles/ui/SkinnedButton.h"

#include "widgets/UiIcons.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolButton>

namespace orlavo {

// WA_Hover makes the button receive HoverEnter and HoverLeave, which the filter turns into the hot
// look.
SkinnedButton::SkinnedButton(QAbstractButton *button) : QObject(button), m_button(button) {
  setObjectName(QStringLiteral("SkinnedButton"));
  button->installEventFilter(this);
  button->setAttribute(Qt::WA_Hover);
}

SkinnedButton *SkinnedButton::of(QAbstractButton *button) {
  if (SkinnedButton *skin = find(button))
    return skin;
  return new SkinnedButton(button);
}

SkinnedButton *SkinnedButton::find(const QAbstractButton *button) {
  return button
             ? button->findChild<SkinnedButton *>(QStringLiteral("SkinnedButton"), Qt::FindDirectChildrenOnly)
             : nullptr;
}

SkinnedButton::Picture &SkinnedButton::Picture::operator=(const QImage &image) {
  m_image = image;
  // Dropping the old pixmap makes pixmap() convert the new image the next time it is used.
  m_pixmap = QPixmap();
  return *this;
}

const QPixmap &SkinnedButton::Picture::pixmap() const {
  // The pixmap is converted once and cached in the mutable member; a null image gives a null
  // pixmap.
  if (m_pixmap.isNull() && !m_image.isNull())
    m_pixmap = QPixmap::fromImage(m_image);
  return m_pixmap;
}

void SkinnedButton::setPictures(const ButtonPictures &pictures) {
  m_normal = pictures.normal;
  m_hot = pictures.hot;
  m_pressed = pictures.pressed;
  m_button->update();
}

void SkinnedButton::setCaption(const QString &text, const QFont &font, const QColor &color) {
  m_caption = text;
  m_captionFont = font;
  m_captionColor = color;
  m_button->update();
}

void SkinnedButton::setCaptionColor(const QColor &color) {
  m_captionColor = color;
  m_button->update();
}

void SkinnedButton::setDrawsButtonText(bool on) {
  m_drawsButtonText = on;
  m_button->update();
}

void SkinnedButton::setLasting(bool on) {
  m_state.setLasting(on);
  m_button->update();
}

const QPixmap &SkinnedButton::orNormal(const Picture &picture) const {
  // A style without a hot picture, for example, shows the normal picture under the pointer.
  return (picture.isNull() ? m_normal : picture).pixmap();
}

const QPixmap &SkinnedButton::shownPicture() const {
  switch (m_state.look()) {
  case ButtonLook::Hot:
    return orNormal(m_hot);
  case ButtonLook::Pressed:
    return orNormal(m_pressed);
  case ButtonLook::Normal:
    break;
  }
  return m_normal.pixmap();
}

bool SkinnedButton::eventFilter(QObject *watched, QEvent *event) {
  if (watched != m_button)
    return QObject::eventFilter(watched, event);
  switch (event->type()) {
  case QEvent::Enter:
  case QEvent::HoverEnter:
    // A disabled button is not marked hovered, but it is still repainted.
    if (m_button->isEnabled())
      m_state.enter();
    m_button->update();
    break;
  case QEvent::Leave:
  case QEvent::HoverLeave:
    m_state.leave();
    // Leaving also ends a press, so dragging off the button drops the pressed look before the
    // release.
    m_state.release();
    m_button->update();
    break;
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick:
    // Only the left button presses, and a double click counts as a press. The button is marked
    // hovered too, since look() gives Pressed only when down and hovered are both set.
    if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_button->isEnabled()) {
      m_state.enter();
      m_state.press();
      m_button->update();
    }
    break;
  case QEvent::MouseButtonRelease:
    m_state.release();
    m_button->update();
    break;
  case QEvent::EnabledChange:
    if (!m_button->isEnabled()) {
      m_state.leave();
      m_state.release();
    }
    break;
  case QEvent::Paint:
    if (hasPictures()) {
      paint();
      // Paint is consumed only when a normal picture exists; otherwise the button paints itself as
      // usual.
      return true;
    }
    break;
  default:
    break;
  }
  return QObject::eventFilter(watched, event);
}

void SkinnedButton::paint() {
  QPainter p(m_button);
  // Qt's own down state also gives the pressed picture, but only while the pointer is over the
  // button.
  const QPixmap &shown = m_button->isDown() && m_state.hovered() ? orNormal(m_pressed) : shownPicture();
  // A disabled command shows its picture faded, so its state reads at a glance.
  if (!m_button->isEnabled())
    p.setOpacity(0.4);
  p.drawPixmap(0, 0, shown);
  if (auto *tool = qobject_cast<QToolButton *>(m_button);
      tool && tool->popupMode() == QToolButton::MenuButtonPopup && shown.width() < m_button->width()) {
    // The part beside the picture opens the button's menu: a small arrow there.
    QStyleOption arrow;
    arrow.initFrom(m_button);
    arrow.rect = QRect(shown.width(), 0, m_button->width() - shown.width(), m_button->height());
    m_button->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &p, m_button);
  }
  // Mnemonic ampersands are removed from the button text before it is drawn.
  const QString caption = m_drawsButtonText ? m_button->text().remove(u'&') : m_caption;
  if (!caption.isEmpty()) {
    QRect r = m_button->rect();
    if (m_state.look() == ButtonLook::Pressed)
      r.translate(1, 1);
    if (m_drawsButtonText) {
      p.setFont(m_button->font());
      p.setPen(m_captionColor);
      p.drawText(r, Qt::AlignCenter, caption);
    } else {
      drawLetters(p, r, caption, m_captionFont, m_captionColor);
    }
  }
  // Opacity is reset so that the focus frame of a disabled button is drawn at full strength.
  p.setOpacity(1.0);
  if (m_button->hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(m_button);
    focus.rect = m_button->rect().adjusted(2, 2, -2, -2);
    m_button->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, m_button);
  }
}

} // namespace orlavo
