#include "speech/SpokenWordLook.h"

#include <algorithm>
#include <cmath>

namespace orlavo {

namespace {

double channel(double c) {
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c) {
  const QColor rgb = c.toRgb();
  return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

// Below this the word's own colour and the reading colour look alike: the change of
// colour would not show which word is spoken.
constexpr double kSameColour = 1.6;
// Below this the reading colour is hard to read on the word's background.
constexpr double kReadable = 2.5;
// A background this close to the page's would not mark the word.
constexpr double kStandsOut = 1.5;

bool alike(const QColor &a, const QColor &b) {
  // Hue matters as well as luminance: pure red and a grey of the same luminance differ.
  const QColor x = a.toRgb();
  const QColor y = b.toRgb();
  const int distance =
      std::abs(x.red() - y.red()) + std::abs(x.green() - y.green()) + std::abs(x.blue() - y.blue());
  return distance < 96 && contrastRatio(a, b) < kSameColour;
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

SpokenWordLook spokenWordLook(const QColor &readingColor, const QList<QColor> &wordForegrounds,
                              const QList<QColor> &wordBackgrounds, const QColor &pageColor,
                              const QColor &textColor) {
  SpokenWordLook look{readingColor, QColor()};
  bool needsBackground = false;
  for (const QColor &fg : wordForegrounds)
    needsBackground = needsBackground || alike(fg.isValid() ? fg : textColor, readingColor);
  for (const QColor &bg : wordBackgrounds)
    needsBackground =
        needsBackground || contrastRatio(bg.isValid() ? bg : pageColor, readingColor) < kReadable;
  if (wordBackgrounds.isEmpty())
    needsBackground = needsBackground || contrastRatio(pageColor, readingColor) < kReadable;
  if (!needsBackground)
    return look;

  // A dark or a light box, whichever the reading colour reads better on, as long as it
  // stands out from the page; otherwise the word becomes a box of the reading colour with
  // its text in black or white.
  const QColor dark(0x20, 0x20, 0x20);
  const QColor light(0xff, 0xff, 0xff);
  const QColor box = contrastRatio(readingColor, dark) >= contrastRatio(readingColor, light) ? dark : light;
  if (contrastRatio(box, pageColor) >= kStandsOut && contrastRatio(box, readingColor) >= kReadable) {
    look.background = box;
    return look;
  }
  look.background = readingColor;
  look.foreground = contrastRatio(readingColor, dark) >= contrastRatio(readingColor, light) ? dark : light;
  return look;
}

} // namespace orlavo
