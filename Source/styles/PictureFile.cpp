#include "styles/PictureFile.h"

#include <QFileInfo>

namespace orlavo {

std::unique_ptr<QImageReader> openPictureFile(const QString &path) {
  const QByteArray named = QFileInfo(path).suffix().toLower().toLatin1();
  if (!named.isEmpty() && QFileInfo(path).isFile()) {
    auto reader = std::make_unique<QImageReader>(path, named);
    reader->setAutoDetectImageFormat(false);
    if (reader->canRead())
      return reader;
  }
  return std::make_unique<QImageReader>(path);
}

} // namespace orlavo
