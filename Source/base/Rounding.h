#pragma once

#include <QtGlobal>

#include <cmath>

namespace orlavo {

// Rounds to the nearest integer; an exact half goes to the even neighbour. Every
// size and position rule of the program rounds this way.
inline qint64 roundHalfEven(double value) {
  return static_cast<qint64>(std::nearbyint(value));
}

// numerator / denominator rounded the same way, computed exactly in integers so that
// a true half (850 × 15 / 100 = 127.5) is recognised, which a binary fraction such as
// 0.15 cannot guarantee. denominator must be positive.
inline qint64 roundHalfEvenRatio(qint64 numerator, qint64 denominator) {
  qint64 q = numerator / denominator;
  qint64 r = numerator % denominator;
  if (r < 0) { // floor division
    r += denominator;
    --q;
  }
  const qint64 twice = 2 * r;
  if (twice > denominator || (twice == denominator && (q % 2) != 0))
    ++q;
  return q;
}

} // namespace orlavo
