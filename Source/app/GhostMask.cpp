#include "app/GhostMask.h"

#include <QBitmap>

namespace orlavo {

QRegion ghostRegion(const QImage &windowImage, QRgb transparentColour) {
  if (windowImage.isNull())
    return {};
  const QImage rgb = windowImage.convertToFormat(QImage::Format_RGB32);
  // The mask's set bits are the pixels of any other colour: those stay visible.
  const QImage mask = rgb.createMaskFromColor(transparentColour | 0xFF000000u, Qt::MaskInColor);
  QRegion region(QBitmap::fromImage(mask));
  // A high-DPI image covers fewer window units than pixels.
  const qreal dpr = windowImage.devicePixelRatio();
  if (dpr != 1.0)
    region = QTransform::fromScale(1.0 / dpr, 1.0 / dpr).map(region);
  return region;
}

} // namespace orlavo
