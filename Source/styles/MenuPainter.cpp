/*
 * Paints menu items and gradient fills with QPainter. FillGradient asks gradientBands for a list
 * of solid rectangles and fills each one, and MulDiv supplies the rounded colour steps.
 * MenuDrawItemManual draws one item in a fixed order: background, gradient, check and item
 * pictures, frame lines, shortcut, then either the separator line or the caption with its
 * underline. It takes the text from menuDisplayText and menuUnderlineSpan. MenuMeasureItemManual
 * gives the size the same item is laid out with.
 */
#include "styles/MenuPainter.h"

#include <QPainter>

#include <cstdlib>

namespace orlavo {

int MulDiv(int a, int b, int c) {
  // A zero divisor gives -1 and no division is done.
  if (c == 0)
    return -1;
  const qint64 product = qint64(a) * qint64(b);
  // Adding half the divisor before the integer division rounds the magnitude to nearest, and 64
  // bits hold any product of two ints. MulDiv(1, 3, 2) gives (6 + 2) / 4 = 2, and MulDiv(-1, 3, 2)
  // gives -2.
  const qint64 magnitude = (std::llabs(product) * 2 + std::llabs(qint64(c))) / (2 * std::llabs(qint64(c)));
  const bool negative = (product < 0) != (c < 0);
  return int(negative ? -magnitude : magnitude);
}

std::vector<GradientBand> gradientBands(const QRect &r, const QColor &a, const QColor &b, int maxBands,
                                        int direction) {
  std::vector<GradientBand> bands;
  if (r.isEmpty())
    return bands;
  // Fewer than two bands leaves no room for a step, so the whole rectangle takes colour a,
  // whatever the direction.
  if (maxBands < 2) {
    bands.push_back({r, a});
    return bands;
  }
  const bool reversed = direction == 1 || direction == 3;
  const QColor s = reversed ? b : a;
  const QColor e = reversed ? a : b;
  const bool vertical = direction == 0 || direction == 1;
  const int length = vertical ? r.height() : r.width();
  // There are at least two bands, so n - 1 in the colour step is never zero, and at most one band
  // per pixel row or column. A 600-row rectangle with maxBands 255 gives n = 255 and w = 2: 255
  // bands cover 510 rows and a 90-row tail takes the end colour.
  const int n = std::max(2, std::min(maxBands, length));
  const int w = length / n;
  // w is zero only when the length is 1, because n is then forced to 2. No band is made, and the
  // tail below fills that single row or column.
  if (w > 0) {
    for (int i = 0; i < n; ++i) {
      // Step i moves i/(n - 1) of the way from s to e in each channel, so band 0 is exactly s and
      // band n - 1 exactly e. The alpha of a and b is not carried over.
      const QColor c(s.red() + MulDiv(i, e.red() - s.red(), n - 1),
                     s.green() + MulDiv(i, e.green() - s.green(), n - 1),
                     s.blue() + MulDiv(i, e.blue() - s.blue(), n - 1));
      const QRect band = vertical ? QRect(r.left(), r.top() + i * w, r.width(), w)
                                  : QRect(r.left() + i * w, r.top(), w, r.height());
      bands.push_back({band, c});
    }
  }
  if (const int rest = length % n; rest > 0) {
    const QRect tail = vertical ? QRect(r.left(), r.top() + length - rest, r.width(), rest)
                                : QRect(r.left() + length - rest, r.top(), rest, r.height());
    bands.push_back({tail, e});
  }
  return bands;
}

void FillGradient(QPainter &painter, const QRect &r, const QColor &a, const QColor &b, int maxBands,
                  int direction) {
  for (const GradientBand &band : gradientBands(r, a, b, maxBands, direction))
    painter.fillRect(band.rect, band.color);
}

namespace {

QString withoutAmpersands(QString text) {
  return text.remove(u'&');
}

QString prefixOf(const MenuItemInfo &item) {
  return item.header ? QStringLiteral(" ") : QStringLiteral("       ");
}

// The caption a kind of menu draws: a pop-up menu shows its action's caption.
QString shownCaption(const MenuItemInfo &item, MenuKind kind) {
  if (kind == MenuKind::Popup && item.hasAction)
    return item.actionCaption;
  return item.caption;
}

bool showsShortcut(const MenuItemInfo &item, MenuKind kind) {
  // The main menu draws the linked action's shortcut. A pop-up shows it for any item with a
  // non-zero tag, and the caller also requires the shortcut text to be non-empty.
  if (kind == MenuKind::MainMenu)
    return item.hasAction && !item.shortcut.isEmpty();
  return item.tag != 0;
}

} // namespace

QSize MenuMeasureItemManual(const MenuItemInfo &item, const QFontMetrics &metrics) {
  // Widths are measured on the raw caption, "&" included, without the space prefix that
  // menuDisplayText adds.
  if (item.header)
    return {metrics.horizontalAdvance(item.caption), kMenuItemHeight};
  return {metrics.horizontalAdvance(item.caption) + metrics.horizontalAdvance(item.shortcut) + 50,
          kMenuItemHeight};
}

QString menuDisplayText(const MenuItemInfo &item, MenuKind kind) {
  return prefixOf(item) + withoutAmpersands(shownCaption(item, kind));
}

std::pair<int, int> menuUnderlineSpan(const MenuItemInfo &item, const QFontMetrics &metrics) {
  // The span is taken from item.caption, even for a pop-up item that shows its action's caption
  // instead.
  const qsizetype amp = item.caption.indexOf(u'&');
  // Without "&", p is 0 and the accelerator is the caption's first character. For "&File" on a
  // non-header item, the span runs from the width of seven spaces to that width plus the width of
  // "F".
  const int p = amp < 0 ? 0 : int(amp);
  const QString before = item.caption.left(p);
  const QString accelerator = item.caption.mid(amp < 0 ? 0 : p + 1, 1);
  const int from = metrics.horizontalAdvance(prefixOf(item) + before);
  return {from, from + metrics.horizontalAdvance(accelerator)};
}

void MenuDrawItemManual(QPainter &painter, const QRect &rect, const MenuItemInfo &item, MenuKind kind,
                        const MenuColors &style, const MenuPictures &pictures) {
  const int left = rect.left(), top = rect.top();
  const int right = rect.left() + rect.width(), bottom = rect.top() + rect.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  // A selected item's background is then painted over by a left-to-right gradient of up to 255
  // bands.
  painter.fillRect(rect, item.selected ? style.RightLineColor : style.MenuColor);
  if (item.selected)
    FillGradient(painter, rect, style.GradientStart, style.GradientEnd, 255, 2);
  painter.setBrush(Qt::NoBrush);
  if (item.checked) {
    const QImage &check = item.selected ? pictures.checkSelected : pictures.checkNormal;
    if (!check.isNull())
      painter.drawImage(QPoint(left, top), check);
  }
  // helpContext n in 1..21 picks pictures.items[n - 1]. It is drawn at the same corner as the
  // check mark, on top of it.
  if (item.helpContext > 0 && item.helpContext <= int(pictures.items.size())) {
    const QImage &picture = pictures.items[size_t(item.helpContext - 1)];
    if (!picture.isNull())
      painter.drawImage(QPoint(left, top), picture);
  }
  // Line ends are exclusive: the last pixel of each line lies one before its end point.
  painter.setPen(style.RightLineColor);
  painter.drawLine(right - 1, top, right - 1, bottom - 1);
  if (!item.isSeparator()) {
    painter.setPen(style.BottomLines);
    painter.drawLine(0, bottom - 1, right - 1, bottom - 1);
  }
  const QFontMetrics metrics = painter.fontMetrics();
  if (showsShortcut(item, kind) && !item.shortcut.isEmpty()) {
    painter.setPen(style.ShortcutsColor);
    // The shortcut is right-aligned 5 pixels in from the item's right edge. Its baseline, like the
    // caption's, is the item's top plus 2 plus the ascent.
    const int x = right - metrics.horizontalAdvance(item.shortcut) - 5;
    painter.drawText(QPoint(x, top + 2 + metrics.ascent()), item.shortcut);
  }
  if (item.isSeparator()) {
    painter.setPen(style.Separator);
    // (Top + Bottom) / 2 with halves to the even neighbour.
    const int sum = top + bottom;
    int middle = sum / 2;
    // A midpoint ending in .5 goes to the even neighbour: top 0 and bottom 19 give 9.5 and draw at
    // 10, while bottom 21 gives 10.5 and also draws at 10.
    if (sum % 2 != 0 && middle % 2 != 0)
      ++middle;
    painter.drawLine(left, middle, right - 1, middle);
  } else {
    painter.setPen(item.enabled ? style.TextColor : style.Disabled);
    painter.drawText(QPoint(left + 2, top + 2 + metrics.ascent()), menuDisplayText(item, kind));
    // The underline appears only on enabled items when the style asks for it. It sits one font
    // height below the text's top.
    if (item.enabled && style.DrawUnderlines) {
      const auto [from, to] = menuUnderlineSpan(item, metrics);
      const int y = top + 2 + metrics.height();
      painter.setPen(QPen(style.UnderlineColor, 1));
      // The span is relative to the text start, so left + 2 is added as for drawText; to - 1 keeps
      // the line within the accelerator's advance.
      painter.drawLine(left + 2 + from, y, left + 2 + to - 1, y);
    }
  }
  // Restoring undoes the pens, brush and antialiasing change, so the next item starts from the
  // caller's painter state.
  painter.restore();
}

} // namespace orlavo
