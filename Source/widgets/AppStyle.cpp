#include "widgets/AppStyle.h"

#include "widgets/UiIcons.h"

#include <QApplication>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

namespace orlavo {

AppStyle::AppStyle(const QString &baseStyleKey) : QProxyStyle(baseStyleKey) {}

void AppStyle::install() {
  if (!qobject_cast<AppStyle *>(QApplication::style()))
    QApplication::setStyle(new AppStyle(QApplication::style()->name()));
}

QIcon AppStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                             const QWidget *widget) const {
  if (standardIcon != SP_ToolBarHorizontalExtensionButton &&
      standardIcon != SP_ToolBarVerticalExtensionButton)
    return QProxyStyle::standardIcon(standardIcon, option, widget);
  // The picture depends only on the direction, which is taken now: the widget may be gone
  // by the time the icon is drawn.
  QStyleOption direction;
  direction.direction = option   ? option->direction
                        : widget ? widget->layoutDirection()
                                 : QApplication::layoutDirection();
  const QPointer<const AppStyle> self(this);
  return deferredIcon([self, standardIcon, direction] {
    return self ? self->baseStyle()->standardIcon(standardIcon, &direction, nullptr) : QIcon();
  });
}

} // namespace orlavo
