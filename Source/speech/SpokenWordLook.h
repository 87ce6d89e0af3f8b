#pragma once

#include <QColor>
#include <QList>

namespace orlavo {

// How the spoken word is drawn: in the reading colour, with a background of its own only
// where the reading colour alone would not show it (the word already has that colour, or
// its background is too close to it to read).
struct SpokenWordLook {
  QColor foreground;
  QColor background; // invalid: the word keeps its own background
};

// The contrast ratio of two colours by their relative luminance: 1 (same) to 21.
double contrastRatio(const QColor &a, const QColor &b);

// The look for a word shown in readingColor whose characters have the given own text and
// background colours (an invalid colour stands for the page's), on a page of pageColor
// with default text colour textColor.
SpokenWordLook spokenWordLook(const QColor &readingColor, const QList<QColor> &wordForegrounds,
                              const QList<QColor> &wordBackgrounds, const QColor &pageColor,
                              const QColor &textColor);

} // namespace orlavo
