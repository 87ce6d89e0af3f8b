#include "widgets/UiIcons.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace orlavo {

namespace {

// Looks the name up in the desktop's theme; a bare session has only the "hicolor" theme,
// so a common full theme is consulted after it.
QIcon fromTheme(const char *themeName) {
  static const bool prepared = [] {
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QStringLiteral("hicolor"))
      QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    return true;
  }();
  Q_UNUSED(prepared);
  return QIcon::fromTheme(QString::fromLatin1(themeName));
}

} // namespace

QIcon themedIcon(const char *themeName, QStyle::StandardPixmap fallback) {
  QIcon icon = fromTheme(themeName);
  if (icon.isNull())
    icon = QApplication::style()->standardIcon(fallback);
  return icon;
}

QIcon themedIcon(const char *themeName, const QString &fallbackText) {
  QIcon icon = fromTheme(themeName);
  if (icon.isNull())
    icon = textIcon(fallbackText, QApplication::font());
  return icon;
}

QIcon textIcon(const QString &text, const QFont &font) {
  QIcon icon;
  for (int size : {16, 24, 32}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont f = font;
    f.setPixelSize(size * 3 / 4);
    painter.setFont(f);
    painter.setPen(QApplication::palette().color(QPalette::WindowText));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

} // namespace orlavo
