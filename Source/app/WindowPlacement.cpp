/*
 * Checks stored window bounds against the screens and, when they are unusable, centres the window
 * on the primary screen. The int overload first clamps raw numbers, then passes them to the QRect
 * overload, which tests them with reachable.
 */
#include "app/WindowPlacement.h"

#include "base/ProgramOptions.h"

#include <algorithm>

namespace orlavo {

namespace {

bool reachable(const QRect &bounds, const QList<QRect> &screens) {
  // The strip along the top edge, at most as wide as the window.
  const QRect strip(bounds.left(), bounds.top(), bounds.width(), kReachableStripHeight);
  // A 30-wide window needs its full 30 pixels of strip on one screen; a 500-wide window needs only
  // 50.
  const int needWidth = std::min(kReachableStripWidth, bounds.width());
  for (const QRect &screen : screens) {
    const QRect on = strip.intersected(screen);
    if (on.width() >= needWidth && on.height() >= kReachableStripHeight)
      return true;
  }
  return false;
}

// Far beyond any screen, yet small enough that left + width cannot overflow.
constexpr int kCoordinateLimit = 1 << 24;

int held(int v) {
  return std::clamp(v, -kCoordinateLimit, kCoordinateLimit);
}

} // namespace

QRect bringOntoScreen(int left, int top, int width, int height, const QList<QRect> &screens, int primary) {
  return bringOntoScreen(QRect(held(left), held(top), held(width), held(height)), screens, primary);
}

QRect bringOntoScreen(const QRect &bounds, const QList<QRect> &screens, int primary) {
  if (screens.isEmpty())
    return bounds;
  QRect desktop;
  for (const QRect &screen : screens)
    desktop = desktop.united(screen);
  // Bounds larger than the union of all screens are rejected even when their top strip is
  // reachable.
  const bool sane = bounds.width() > 0 && bounds.height() > 0 && bounds.width() <= desktop.width() &&
                    bounds.height() <= desktop.height();
  if (sane && reachable(bounds, screens))
    return bounds;
  // A primary index outside the list falls back to the first screen.
  const QRect home = screens.value(primary, screens.first());
  const ProgramOptions defaults;
  // A non-positive size takes the ProgramOptions default before being shrunk to the home screen.
  int w = bounds.width() > 0 ? bounds.width() : defaults.width;
  int h = bounds.height() > 0 ? bounds.height() : defaults.height;
  w = std::min(w, home.width());
  h = std::min(h, home.height());
  return QRect(home.left() + centredCoordinate(home.width(), w),
               home.top() + centredCoordinate(home.height(), h), w, h);
}

} // namespace orlavo
