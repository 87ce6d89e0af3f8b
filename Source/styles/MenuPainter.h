#pragma once

#include "styles/StyleValues.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <vector>

class QPainter;

namespace orlavo {

// One band of a gradient fill.
struct GradientBand {
  QRect rect;
  QColor color;
};
// The bands FillGradient paints over r, in order: n bands of the colour steps from the
// start colour to the end colour, then (when r's length is not a multiple of n) the
// remaining rows or columns in the end colour. direction: 0 top to bottom from a to b,
// 2 left to right from a to b, 1 and 3 the same ways from b to a.
std::vector<GradientBand> gradientBands(const QRect &r, const QColor &a, const QColor &b, int maxBands,
                                        int direction);
void FillGradient(QPainter &painter, const QRect &r, const QColor &a, const QColor &b, int maxBands,
                  int direction);

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);

enum class MenuKind { MainMenu = 1, Popup = 2 };

// What the painters know of one menu item.
struct MenuItemInfo {
  QString caption;     // "&" marks the accelerator; exactly "-" is a separator
  QString shortcut;    // the text form of the linked action's shortcut; empty without one
  bool header = false; // a menu-bar header (Tag 777)
  int tag = 0;
  int helpContext = 0; // n > 0 shows picture n - 1
  bool checked = false;
  bool hasAction = false; // linked to an action
  QString actionCaption;  // that action's caption
  bool selected = false;
  bool enabled = true;
  bool isSeparator() const { return caption == QLatin1String("-"); }
};

// The pictures the painters draw; an empty image draws nothing.
struct MenuPictures {
  QImage checkNormal, checkSelected;
  std::array<QImage, 21> items{};
};

constexpr int kMenuItemHeight = 18;

// The measure hook: every item is 18 high; a header is as wide as its caption, any
// other item as its caption and shortcut text plus 50.
QSize MenuMeasureItemManual(const MenuItemInfo &item, const QFontMetrics &metrics);

// The draw hook for either kind of menu. rect is the item's rectangle in the canvas's
// coordinates; lines that run under the whole item start at x = 0 of the canvas.
void MenuDrawItemManual(QPainter &painter, const QRect &rect, const MenuItemInfo &item, MenuKind kind,
                        const MenuColors &style, const MenuPictures &pictures);

// The text drawn for an item: the prefix (one space for a header, seven otherwise) and
// the caption without its "&" characters.
QString menuDisplayText(const MenuItemInfo &item, MenuKind kind);
// Where the accelerator underline lies, x from and x to relative to the text's start.
std::pair<int, int> menuUnderlineSpan(const MenuItemInfo &item, const QFontMetrics &metrics);

} // namespace orlavo
