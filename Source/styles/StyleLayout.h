#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

namespace orlavo {

// The rectangle (left, top)–(right, bottom) of an image, right and bottom exclusive,
// copied into a new picture of that size pixel for pixel. Parts of the rectangle that
// lie outside the image (a picture smaller than its layout) stay transparent.
QImage GetSkinBitmap(const QImage &source, int left, int top, int right, int bottom);
inline QImage GetSkinBitmap(const QImage &source, const QRect &r) {
  return GetSkinBitmap(source, r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

// Where a button's three pictures lie in a style's picture file.
struct ButtonCuts {
  QString file;
  QString button; // objectName of the button
  QRect normal, hot, pressed;
};
// Every three-state button picture of the speech, standard, format and bookmark
// buttons and of the tip buttons, in the order the loader reads the files.
const std::vector<ButtonCuts> &buttonCuts();

// One single picture cut from a file.
struct PictureCut {
  QString file;
  QString target; // what the picture becomes
  QRect rect;
};
// The single pictures: the named-bookmark arrow, Type and Read off and on, and the
// elements (slider thumb and ruler, document states, background tile).
const std::vector<PictureCut> &pictureCuts();

// The menu pictures of "menu_images.bmp": picture n at menuImageOrigin(n), 16×16.
constexpr int kMenuImageCount = 21;
constexpr int kMenuImageSize = 16;
QPoint menuImageOrigin(int n);

// The picture files in the order the loader reads them.
const QStringList &pictureFiles();

} // namespace orlavo
