#pragma once

#include <QProxyStyle>

namespace orlavo {

// The application's style: the desktop's own, with one change. The pictures of the
// menu bar's and toolbars' extension buttons (shown only when a bar is too narrow for its
// items) are read when first drawn, not as each bar is made: reading a picture of the
// toolkit's own by its file's name loads every image plug-in, and the menu bar is made
// while the main window is built.
class AppStyle : public QProxyStyle {
  Q_OBJECT
public:
  explicit AppStyle(const QString &baseStyleKey);
  // Puts it over the style the toolkit chose (the desktop's, or the one asked for with
  // -style); the application owns it.
  static void install();

  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                     const QWidget *widget = nullptr) const override;
};

} // namespace orlavo
