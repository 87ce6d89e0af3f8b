/*
 * Opens an image reader that tries the file suffix's format alone, falling back to a
 * content-detecting reader when there is no suffix or that format cannot read the file.
 */
#include "styles/PictureFile.h"

#include <QFileInfo>

namespace orlavo {

std::unique_ptr<QImageReader> openPictureFile(const QString &path) {
  const QFileInfo file(path);
  const QByteArray named = file.suffix().toLower().toLatin1();
  if (!named.isEmpty() && file.isFile()) {
    auto reader = std::make_unique<QImageReader>(path, named);
    reader->setAutoDetectImageFormat(false);
    if (reader->canRead())
      return reader;
  }
  return std::make_unique<QImageReader>(path);
}

} // namespace orlavo
