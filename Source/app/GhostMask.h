#pragma once

#include <QImage>
#include <QRegion>

namespace orlavo {

// Ghost mode makes the white parts of the window see-through. The nearest the window
// system offers to a transparent colour is a window shape: the region of every pixel
// that is not exactly the transparent colour. Like a transparent colour, the cut-out
// parts show what lies behind and let clicks through.
QRegion ghostRegion(const QImage &windowImage, QRgb transparentColour = qRgb(255, 255, 255));

} // namespace orlavo
