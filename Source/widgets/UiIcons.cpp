#include "widgets/UiIcons.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace orlavo {

namespace {

// Looks the name up in the desktop's theme; a bare session has only the "hicolor" theme,
// so a common full theme is consulted after it.
QIcon fromTheme(const QString &themeName) {
  static const bool prepared = [] {
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QStringLiteral("hicolor"))
      QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    return true;
  }();
  Q_UNUSED(prepared);
  return QIcon::fromTheme(themeName);
}

// An icon drawn at the toolbars' and menus' sizes in the interface's text colour.
QIcon drawnIcon(const std::function<void(QPainter &, const QRectF &, const QColor &)> &draw) {
  const QColor colour = QApplication::palette().color(QPalette::WindowText);
  QIcon icon;
  for (int size : {16, 24, 32}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    draw(painter, pixmap.rect(), colour);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

QIcon drawnTextIcon(const QString &text, const QFont &font) {
  return drawnIcon([&](QPainter &painter, const QRectF &rect, const QColor &colour) {
    QFont f = font;
    f.setPixelSize(int(rect.height()) * 3 / 4);
    drawLetters(painter, rect, text, f, colour);
  });
}

// A loudspeaker sending out two waves.
void drawSpeaker(QPainter &painter, const QRectF &rect, const QColor &colour) {
  const qreal s = std::min(rect.width(), rect.height());
  const QPointF o(rect.center().x() - s / 2, rect.center().y() - s / 2);
  const auto at = [&](qreal x, qreal y) { return o + QPointF(x * s, y * s); };
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  const QPointF speaker[] = {at(0.08, 0.36), at(0.28, 0.36), at(0.52, 0.14),
                             at(0.52, 0.86), at(0.28, 0.64), at(0.08, 0.64)};
  painter.drawPolygon(speaker, int(std::size(speaker)));
  painter.setPen(QPen(colour, std::max(1.0, s / 12), Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  for (qreal radius : {0.16, 0.3}) {
    const QRectF wave(at(0.52 - radius, 0.5 - radius), at(0.52 + radius, 0.5 + radius));
    painter.drawArc(wave, -45 * 16, 90 * 16);
  }
  painter.restore();
}

// An icon made the first time it is drawn or measured. Most of the program's icons belong
// to menu items seen only when their menu opens, and looking an icon up in the theme,
// reading the style's pictures or drawing letters with their fonts costs start-up time.
class DeferredIconEngine : public QIconEngine {
public:
  explicit DeferredIconEngine(std::function<QIcon()> make) : m_state(std::make_shared<State>()) {
    m_state->make = std::move(make);
  }

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  QString iconName() override { return icon().name(); }
  // Every icon made here has a picture (the theme's, or a fallback), so asking whether
  // there is one need not make it.
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("orlavo.deferred"); }
  // Copies share the one icon, made once.
  QIconEngine *clone() const override { return new DeferredIconEngine(m_state); }

private:
  struct State {
    std::function<QIcon()> make;
    std::optional<QIcon> icon;
  };

  explicit DeferredIconEngine(std::shared_ptr<State> state) : m_state(std::move(state)) {}

  const QIcon &icon() {
    if (!m_state->icon) {
      m_state->icon = m_state->make();
      m_state->make = nullptr;
    }
    return *m_state->icon;
  }

  std::shared_ptr<State> m_state;
};

} // namespace

QIcon deferredIcon(std::function<QIcon()> make) {
  return QIcon(new DeferredIconEngine(std::move(make)));
}

QIcon themedIcon(const char *themeName, QStyle::StandardPixmap fallback) {
  return deferredIcon([name = QString::fromLatin1(themeName), fallback] {
    QIcon icon = fromTheme(name);
    if (icon.isNull())
      icon = QApplication::style()->standardIcon(fallback);
    return icon;
  });
}

QIcon themedIcon(const char *themeName, const QString &fallbackText) {
  return deferredIcon([name = QString::fromLatin1(themeName), fallbackText] {
    QIcon icon = fromTheme(name);
    if (icon.isNull())
      icon = drawnTextIcon(fallbackText, QApplication::font());
    return icon;
  });
}

QIcon speakerIcon() {
  return deferredIcon([] { return drawnIcon(drawSpeaker); });
}

QIcon textIcon(const QString &text, const QFont &font) {
  return deferredIcon([text, font] { return drawnTextIcon(text, font); });
}

void drawLetters(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                 const QColor &colour) {
  QFont regular = font;
  regular.setBold(false);
  regular.setItalic(false);
  regular.setUnderline(false);
  regular.setStrikeOut(false);
  const QFontMetricsF metrics(regular);
  // Placed as centred text is: its advance and line height centred in the rectangle.
  const qreal width = metrics.horizontalAdvance(text);
  const QPointF origin(rect.center().x() - width / 2,
                       rect.center().y() - metrics.height() / 2 + metrics.ascent());
  QPainterPath letters;
  letters.addText(origin, regular, text);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (font.italic()) {
    // Slanted about the middle of the baseline, as an oblique face is.
    const QPointF pivot(origin.x() + width / 2, origin.y());
    painter.translate(pivot);
    painter.shear(-0.2, 0);
    painter.translate(-pivot);
  }
  // Bold: the outline drawn with a pen of about a fifteenth of the size as well as filled.
  const qreal stroke = font.bold() ? std::max(1.0, metrics.height() / 15.0) : 0.0;
  painter.setPen(stroke > 0 ? QPen(colour, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                            : QPen(Qt::NoPen));
  painter.setBrush(colour);
  painter.drawPath(letters);
  if (font.underline()) {
    const qreal y = origin.y() + metrics.underlinePos() + stroke / 2;
    painter.setPen(QPen(colour, metrics.lineWidth() + stroke, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(origin.x(), y), QPointF(origin.x() + width, y));
  }
  painter.restore();
}

QFont fontStyleLetterFont(bool italic, bool underline) {
  QFont font = QApplication::font();
  font.setPixelSize(15);
  font.setBold(true);
  font.setItalic(italic);
  font.setUnderline(underline);
  return font;
}

} // namespace orlavo
