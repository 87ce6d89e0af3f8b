#pragma once

#include <QList>
#include <QRect>

namespace orlavo {

// Where the main window goes when the stored bounds would leave it out of reach.
// A window is reachable when a strip of its top edge (where the title bar is held
// and dragged) lies on one of the screens. Otherwise, and for sizes that are not
// positive, it is centred on the primary screen; a size larger than the primary
// screen's is shrunk to fit it. Reachable bounds are kept as they are, so bounds
// written by the program come back unchanged.
//
// screens: the available geometry of every screen; primary: index of the primary
// screen in it. Without screens the bounds are returned unchanged.
QRect bringOntoScreen(const QRect &bounds, const QList<QRect> &screens, int primary);

// The same for bounds as the settings file holds them, any 32-bit numbers: values far
// beyond every screen are first held to a range a rectangle can hold.
QRect bringOntoScreen(int left, int top, int width, int height, const QList<QRect> &screens, int primary);

// The smallest part of the top edge that must lie on a screen.
inline constexpr int kReachableStripWidth = 50;
inline constexpr int kReachableStripHeight = 20;

} // namespace orlavo
