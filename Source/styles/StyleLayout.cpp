/*
 * Cuts rectangular pieces out of a style's picture files and holds the fixed tables that say where
 * each piece lies. buttonCuts and pictureCuts list, per file, the rectangles of three-state
 * buttons and of single pictures. menuImageOrigin places the menu pictures, and pictureFiles gives
 * the file order. The tables are built once, on first call, and the loader hands each piece's
 * rectangle to GetSkinBitmap.
 */
#include "styles/StyleLayout.h"

#include <QPainter>

#include <array>

namespace orlavo {

QImage GetSkinBitmap(const QImage &source, int left, int top, int right, int bottom) {
  // A right before left, or a bottom before top, gives a zero size. A zero-sized QImage is null,
  // and it is returned as is below.
  const int width = std::max(0, right - left);
  const int height = std::max(0, bottom - top);
  const QRect wanted(left, top, width, height);
  // Wholly inside the source, the piece is a copy: no painter for each of a style's
  // hundred or so pieces.
  if (!wanted.isEmpty() && source.rect().contains(wanted))
    return source.copy(wanted).convertToFormat(QImage::Format_ARGB32);
  QImage picture(width, height, QImage::Format_ARGB32);
  if (picture.isNull())
    return picture;
  picture.fill(Qt::transparent);
  // Only the overlap is copied. From a 100×100 source, the rectangle (90, 0)–(110, 24) copies the
  // 10×24 strip at x 90 to the picture's x 0 and leaves its right 10 columns transparent.
  const QRect available = wanted.intersected(source.rect());
  if (!available.isEmpty()) {
    QPainter p(&picture);
    // Source mode writes the pixels, alpha included, instead of blending them over the transparent
    // fill.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(available.topLeft() - wanted.topLeft(), source, available);
  }
  return picture;
}

namespace {

// A file whose rows are buttons and whose columns are states.
void addRows(std::vector<ButtonCuts> &out, const char *file, std::initializer_list<const char *> buttons,
             int size, int pressedColumn, int normalColumn, int hotColumn) {
  int row = 0;
  for (const char *button : buttons) {
    // Button k of the list is row k, at y = k × size. Each state's column index is multiplied by
    // size, so bookmarks.bmp's pressed column 2 lies at x 48.
    const int y = row++ * size;
    // ButtonCuts takes normal, hot and pressed in that order, whatever the column order of the
    // file.
    out.push_back({QString::fromLatin1(file), QString::fromLatin1(button),
                   QRect(normalColumn * size, y, size, size), QRect(hotColumn * size, y, size, size),
                   QRect(pressedColumn * size, y, size, size)});
  }
}

std::vector<ButtonCuts> makeButtonCuts() {
  std::vector<ButtonCuts> cuts;
  addRows(cuts, "buttons_1.bmp", {"StartReading_Button", "StopReading_Button", "ReadFromTheBeginning_Button"},
          48, 0, 1, 2);
  addRows(cuts, "buttons_2.bmp", {"ReadClipboard_Button", "ReadToFile_Button", "TypeAndRead_Button"}, 48, 0,
          1, 2);
  // bookmarks.bmp has its columns the other way round: hot, normal, pressed.
  addRows(cuts, "bookmarks.bmp", {"Bookmarks_InsertQuick_Button"}, 24, 2, 1, 0);
  addRows(cuts, "toolbar_1.bmp",
          {"File_New_Button", "File_Open_Button", "File_Save_Button", "Edit_Cut_Button", "Edit_Copy_Button",
           "Edit_Paste_Button"},
          24, 0, 1, 2);
  addRows(cuts, "toolbar_2.bmp",
          {"File_Print_Button", "Edit_Find_Button", "Edit_Replace_Button", "Edit_Speller_Button",
           "Bookmarks_JumpToQuick_Button"},
          24, 0, 1, 2);
  addRows(cuts, "toolbar_3.bmp",
          {"Format_Left_Align_Button", "Format_Center_Align_Button", "Format_Right_Align_Button",
           "Format_Text_Color_Button", "Format_Background_Color_Button"},
          24, 0, 1, 2);
  // The three font-style buttons share one background row; their letters are drawn over it.
  for (const char *button :
       {"Format_Bold_Style_Button", "Format_Italic_Style_Button", "Format_Underline_Style_Button"})
    cuts.push_back({QStringLiteral("toolbar_3.bmp"), QString::fromLatin1(button), QRect(24, 120, 24, 24),
                    QRect(48, 120, 24, 24), QRect(0, 120, 24, 24)});
  // tips_buttons.bmp: rows are states (pressed, normal, hot), columns are buttons.
  const struct {
    const char *button;
    int left, width;
  } tips[] = {{"PrevTip_Button", 0, 24}, {"ReadTip_Button", 24, 89}, {"NextTip_Button", 113, 24}};
  // The three tip buttons sit side by side at x 0, 24 and 113, with widths 24, 89 and 24, so
  // together they span 137 columns.
  for (const auto &t : tips)
    cuts.push_back({QStringLiteral("tips_buttons.bmp"), QString::fromLatin1(t.button),
                    QRect(t.left, 24, t.width, 24), QRect(t.left, 48, t.width, 24),
                    QRect(t.left, 0, t.width, 24)});
  return cuts;
}

} // namespace

const std::vector<ButtonCuts> &buttonCuts() {
  // The vector is built on the first call only. C++ makes a concurrent first call wait for that
  // construction, and every later call returns the same vector.
  static const std::vector<ButtonCuts> cuts = makeButtonCuts();
  return cuts;
}

const std::vector<PictureCut> &pictureCuts() {
  static const std::vector<PictureCut> cuts = {
      {QStringLiteral("bookmarks.bmp"), QStringLiteral("Bookmarks_Named_Button"), QRect(72, 0, 24, 24)},
      {QStringLiteral("type_and_read.bmp"), QStringLiteral("TypeAndRead_Image_Disabled"),
       QRect(0, 0, 48, 48)},
      {QStringLiteral("type_and_read.bmp"), QStringLiteral("TypeAndRead_Image_Enabled"),
       QRect(48, 0, 48, 48)},
      {QStringLiteral("elements_1.bmp"), QStringLiteral("TrackbarThumb"), QRect(34, 1, 52, 9)},
      {QStringLiteral("elements_1.bmp"), QStringLiteral("TrackbarRuler"), QRect(1, 34, 191, 11)},
      {QStringLiteral("elements_1.bmp"), QStringLiteral("Image_Doc_Changed"), QRect(34, 11, 15, 15)},
      {QStringLiteral("elements_1.bmp"), QStringLiteral("Image_Doc_NotChanged"), QRect(50, 11, 15, 15)},
      {QStringLiteral("elements_1.bmp"), QStringLiteral("BackgroundTile"), QRect(1, 1, 31, 31)},
  };
  return cuts;
}

QPoint menuImageOrigin(int n) {
  // clang-format off
  static constexpr std::array<std::array<int, 2>, kMenuImageCount> origins = {{
      {0, 0}, {17, 0}, {34, 0}, {34, 17}, {51, 17}, {0, 34}, {17, 34}, {34, 68}, {17, 17}, {0, 17}, {51, 0},
      {34, 34}, {51, 34}, {17, 51}, {34, 51}, {51, 51}, {51, 51}, {0, 68}, {17, 68}, {0, 51}, {51, 68}}};
  // clang-format on
  if (n < 0 || n >= kMenuImageCount)
    return {};
  return QPoint(origins[size_t(n)][0], origins[size_t(n)][1]);
}

const QStringList &pictureFiles() {
  // loadStylePackage reads these files in turn, so a cut whose file is not listed here is never
  // taken.
  static const QStringList files = {QStringLiteral("buttons_1.bmp"),     QStringLiteral("buttons_2.bmp"),
                                    QStringLiteral("bookmarks.bmp"),     QStringLiteral("menu_images.bmp"),
                                    QStringLiteral("toolbar_1.bmp"),     QStringLiteral("toolbar_2.bmp"),
                                    QStringLiteral("toolbar_3.bmp"),     QStringLiteral("tips_buttons.bmp"),
                                    QStringLiteral("type_and_read.bmp"), QStringLiteral("elements_1.bmp")};
  return files;
}

} // namespace orlavo
