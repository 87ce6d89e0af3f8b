#pragma once

#include <QColor>

namespace orlavo {

// Colours as the settings files keep them: a 32-bit value with red in the low byte,
// then green, then blue. Negative values name system colours; they have no fixed RGB
// and give an invalid QColor, so the caller keeps its current colour.
inline QColor colorFromValue(int value) {
  if (value < 0)
    return {};
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline int valueFromColor(const QColor &c) {
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

} // namespace orlavo
