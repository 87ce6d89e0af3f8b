#pragma once

#include "styles/MenuPainter.h"

#include <QProxyStyle>

#include <functional>

class QAction;

namespace orlavo {

// The owner-drawn menus: the menu bar's headers and the items of every drop-down and
// pop-up menu it is set on are measured and painted by the menu painters, in the colours
// and pictures the current style gives. Everything else is the base style's.
class MenuStyle : public QProxyStyle {
  Q_OBJECT
public:
  // colours and pictures are read at every paint, so a new style shows at the next repaint.
  MenuStyle(std::function<const MenuColors &()> colors, std::function<const MenuPictures &()> pictures);

  void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                         const QWidget *widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;

  // A menu marked as a pop-up menu (kind 2); the main menu's drop-downs are kind 1.
  static void markPopup(QWidget *menu, bool showsShortcuts);
  // The item the painters see for an action of a menu.
  static MenuItemInfo itemInfo(const QAction *action, const QString &optionText, MenuKind kind);
  static MenuKind kindOf(const QWidget *menu);

private:
  std::function<const MenuColors &()> m_colors;
  std::function<const MenuPictures &()> m_pictures;
};

} // namespace orlavo
