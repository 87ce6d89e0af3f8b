#pragma once

#include <QImageReader>
#include <QString>

#include <memory>

namespace orlavo {

// A reader for a picture file. The format its name gives is tried first, on its own: a
// reader left to detect the format asks every image plug-in about a file the toolkit
// reads itself (a .bmp, a .png), which loads them all, and a style is read while the
// main window is made. A file whose contents are not what its name says, or whose name
// gives no format, gets a reader that detects the format from the contents.
std::unique_ptr<QImageReader> openPictureFile(const QString &path);

} // namespace orlavo
