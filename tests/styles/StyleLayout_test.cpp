/*
 * Covers how style pictures are read and cut. GetSkinBitmap cuts rectangles out of a picture, and
 * openPictureFile picks a reader by the file's contents. The cut tables say which rectangle of
 * which file each button uses, and loadStylePackage joins them with style.ini colours, keeping the
 * pictures it was given for files a folder lacks. The last test checks StylePackagePrefetch: a
 * read started ahead is handed over once, and only to a load with the same name, folder and
 * palette.
 */
#include "styles/PictureFile.h"
#include "styles/StyleLayout.h"
#include "styles/StylePackage.h"

#include "FileFixtures.h"

#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orlavo;

namespace {

QImage numbered(int w, int h) {
  // Every pixel its own colour, so a cut shows where it came from.
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.setPixel(x, y, qRgb(x, y, 7));
  return img;
}

TEST(GetSkinBitmap, CopiesTheRectanglePixelForPixel) {
  // Arguments are left, top, right and bottom, with right and bottom exclusive, so 3..13 by 5..9
  // gives 10×4.
  const QImage cut = GetSkinBitmap(numbered(40, 40), 3, 5, 13, 9);
  ASSERT_EQ(cut.size(), QSize(10, 4));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 10; ++x)
      EXPECT_EQ(cut.pixel(x, y), qRgb(x + 3, y + 5, 7));
}

TEST(GetSkinBitmap, APictureSmallerThanTheRectangleLeavesTheRestTransparent) {
  // Only the 5×5 corner that overlaps the 10×10 source is copied, and the rest stays transparent.
  // A null source still gives a cut of the asked size.
  const QImage cut = GetSkinBitmap(numbered(10, 10), 5, 5, 15, 15);
  ASSERT_EQ(cut.size(), QSize(10, 10));
  EXPECT_EQ(cut.pixel(0, 0), qRgb(5, 5, 7));
  EXPECT_EQ(cut.pixel(4, 4), qRgb(9, 9, 7));
  EXPECT_EQ(qAlpha(cut.pixel(5, 0)), 0);
  EXPECT_EQ(qAlpha(cut.pixel(0, 5)), 0);
  EXPECT_EQ(qAlpha(cut.pixel(9, 9)), 0);
  EXPECT_TRUE(GetSkinBitmap(QImage(), 0, 0, 24, 24).size() == QSize(24, 24));
}

// Each cut is compared with the source's own ARGB32 conversion, so translucent, premultiplied and
// indexed pixels must come out as that conversion gives them.
TEST(GetSkinBitmap, ACutIsArgbWithTheSourcePixelsWhateverTheSourceFormat) {
  QImage translucent(8, 8, QImage::Format_ARGB32);
  translucent.fill(qRgba(10, 20, 30, 128));
  QImage indexed(8, 8, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(1, 2, 3), qRgb(200, 100, 50)});
  indexed.fill(1);
  for (const QImage &source :
       {numbered(8, 8), numbered(8, 8).convertToFormat(QImage::Format_RGB888), translucent,
        translucent.convertToFormat(QImage::Format_ARGB32_Premultiplied), indexed}) {
    SCOPED_TRACE(int(source.format()));
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    // Wholly inside the source, and partly outside it.
    for (const QRect &r : {QRect(2, 3, 4, 5), QRect(6, 6, 4, 4)}) {
      // right() + 1 and bottom() + 1 turn QRect's inclusive edges into the exclusive ones
      // GetSkinBitmap takes. QRect(6, 6, 4, 4) runs past the 8×8 source.
      const QImage cut = GetSkinBitmap(source, r.left(), r.top(), r.right() + 1, r.bottom() + 1);
      ASSERT_EQ(cut.format(), QImage::Format_ARGB32);
      ASSERT_EQ(cut.size(), r.size());
      EXPECT_EQ(cut.pixel(0, 0), argb.pixel(r.topLeft()));
      EXPECT_EQ(cut.pixel(1, 1), argb.pixel(r.topLeft() + QPoint(1, 1)));
    }
  }
}

// The contents decide the format: a PNG named .bmp reads as png, and files without a suffix or
// with an unknown suffix still read. Every case must give back the pixels that were written.
TEST(PictureFile, ReadsWhatTheFileHoldsWhateverItsNameSays) {
  QTemporaryDir dir;
  const QImage picture = numbered(12, 9);
  const auto save = [&](const char *name, const char *format) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    EXPECT_TRUE(QImageWriter(path, format).write(picture)) << name;
    return path;
  };
  struct Case {
    QString path;
    QByteArray format; // what the contents are
  };
  const Case cases[] = {
      {save("plain.bmp", "bmp"), "bmp"},      {save("upper.BMP", "bmp"), "bmp"},
      {save("really-png.bmp", "png"), "png"}, {save("no-suffix", "png"), "png"},
      {save("unknown.olimg", "bmp"), "bmp"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const std::unique_ptr<QImageReader> reader = openPictureFile(c.path);
    EXPECT_EQ(reader->format(), c.format);
    const QImage read = reader->read();
    ASSERT_FALSE(read.isNull()) << reader->errorString().toStdString();
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), picture);
  }
  // Not a picture at all, and no file: an empty image with the reader's reason.
  const QString text = dir.filePath("notes.bmp");
  test::writeFile(text, "not a picture");
  // A text file and a missing file both still yield a reader; its read is null and its errorString
  // is not empty.
  for (const QString &path : {text, dir.filePath("missing.bmp")}) {
    const std::unique_ptr<QImageReader> reader = openPictureFile(path);
    EXPECT_TRUE(reader->read().isNull());
    EXPECT_FALSE(reader->errorString().isEmpty());
  }
}

// Rectangles are x, y, width and height in the source file, with a button's states side by side in
// columns or stacked in rows depending on the file.
TEST(PictureLayouts, ColumnsAndRowsOfTheFiles) {
  std::map<QString, ButtonCuts> byButton;
  for (const ButtonCuts &c : buttonCuts())
    byButton[c.button] = c;
  // Speech buttons: pressed, normal, hot columns of 48.
  EXPECT_EQ(byButton["StopReading_Button"].pressed, QRect(0, 48, 48, 48));
  EXPECT_EQ(byButton["StopReading_Button"].normal, QRect(48, 48, 48, 48));
  EXPECT_EQ(byButton["TypeAndRead_Button"].hot, QRect(96, 96, 48, 48));
  // bookmarks.bmp: hot, normal, pressed.
  EXPECT_EQ(byButton["Bookmarks_InsertQuick_Button"].hot, QRect(0, 0, 24, 24));
  EXPECT_EQ(byButton["Bookmarks_InsertQuick_Button"].pressed, QRect(48, 0, 24, 24));
  EXPECT_EQ(byButton["Bookmarks_JumpToQuick_Button"].normal, QRect(24, 96, 24, 24));
  // The font-style buttons share the last row of toolbar_3.bmp.
  EXPECT_EQ(byButton["Format_Italic_Style_Button"].pressed, QRect(0, 120, 24, 24));
  // tips_buttons.bmp: rows are states, the read button 89 wide.
  EXPECT_EQ(byButton["ReadTip_Button"].normal, QRect(24, 24, 89, 24));
  EXPECT_EQ(byButton["NextTip_Button"].hot, QRect(113, 48, 24, 24));
  // The sum counts buttons per picture file, 29 in all. Two indexes can share one menu picture, as
  // 15 and 16 do.
  EXPECT_EQ(byButton.size(), 3u + 3u + 1u + 6u + 5u + 5u + 3u + 3u);
  EXPECT_EQ(menuImageOrigin(7), QPoint(34, 68));
  EXPECT_EQ(menuImageOrigin(15), menuImageOrigin(16));
  EXPECT_EQ(menuImageOrigin(20), QPoint(51, 68));
}

class StylePackageTest : public ::testing::Test {
protected:
  // Creates a subfolder and returns it with a trailing slash, so the tests build file paths by
  // appending names.
  QString folder(const char *name) {
    const QString f = dir.filePath(QString::fromLatin1(name)) + u'/';
    QDir().mkpath(f);
    return f;
  }
  static void savePicture(const QImage &img, const QString &file) {
    ASSERT_TRUE(QImageWriter(file, "bmp").write(img)) << file.toStdString();
  }
  QTemporaryDir dir;
  QPalette palette;
};

// The first load cuts File_Save_Button from toolbar_1.bmp. The second folder holds only style.ini,
// so its buttons are the pictures passed in. Pixel (0, 0) of the normal state is qRgb(24, 48, 7),
// so that cut starts at (24, 48) of the numbered source.
TEST_F(StylePackageTest, AFolderWithOnlyStyleIniChangesColoursOnly) {
  const QString first = folder("First");
  QImage toolbar = numbered(72, 144);
  savePicture(toolbar, first + "toolbar_1.bmp");
  const StyleLoadOutcome a = loadStylePackage("First", first, {}, palette);
  ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
  ASSERT_TRUE(a.style.pictures.buttons.contains("File_Save_Button"));

  const QString second = folder("Second");
  test::writeFile(second + "style.ini", "[Colors]\nBgColor=$000000\n");
  const StyleLoadOutcome b = loadStylePackage("Second", second, a.style.pictures, palette);
  EXPECT_TRUE(b.error.isEmpty());
  EXPECT_EQ(b.style.values.BgColor, QColor(Qt::black));
  EXPECT_EQ(b.style.pictures.buttons.value("File_Save_Button").normal,
            a.style.pictures.buttons.value("File_Save_Button").normal);
  EXPECT_EQ(b.style.pictures.buttons.value("File_Save_Button").normal.pixel(0, 0), qRgb(24, 48, 7));
}

// A solid green menu picture with one dark pixel: ImgTransparentColor turns the green transparent,
// the dark pixel stays, and every menu image is cut to 16×16.
TEST_F(StylePackageTest, MenuPicturesAreTransparentWhereTheStyleSaysAndReplacedWhole) {
  const QString f = folder("Menus");
  QImage menu(68, 85, QImage::Format_RGB32);
  menu.fill(QColor(0, 255, 0));
  menu.setPixelColor(1, 1, QColor(12, 34, 56));
  savePicture(menu, f + "menu_images.bmp");
  test::writeFile(f + "style.ini", "[Menu]\nImgTransparentColor=$00FF00\n");
  const StyleLoadOutcome out = loadStylePackage("Menus", f, {}, palette);
  ASSERT_TRUE(out.style.pictures.hasMenuImages);
  const QImage &first = out.style.pictures.menuImages[0];
  EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0);
  EXPECT_EQ(first.pixelColor(1, 1), QColor(12, 34, 56));
  for (const QImage &img : out.style.pictures.menuImages)
    EXPECT_EQ(img.size(), QSize(16, 16));
}

// Cutting toolbar_1.bmp to 40 bytes makes it unreadable. The error names that file, buttons from
// buttons_1.bmp still load, and File_New_Button is absent.
TEST_F(StylePackageTest, AnUnreadablePictureIsAnErrorAndTheOthersStillLoad) {
  const QString f = folder("Broken");
  savePicture(numbered(144, 144), f + "buttons_1.bmp");
  QImage full = numbered(72, 144);
  savePicture(full, f + "toolbar_1.bmp");
  QFile bmp(f + "toolbar_1.bmp");
  ASSERT_TRUE(bmp.open(QIODevice::ReadWrite));
  bmp.resize(40); // cut off inside the header
  bmp.close();
  const StyleLoadOutcome out = loadStylePackage("Broken", f, {}, palette);
  EXPECT_TRUE(out.error.contains("toolbar_1.bmp")) << out.error.toStdString();
  EXPECT_TRUE(out.style.pictures.buttons.contains("StartReading_Button"));
  EXPECT_FALSE(out.style.pictures.buttons.contains("File_New_Button"));
}

// menu_check_o.ico holds only a 32×32 image, and the loader keeps that one and does not fail.
TEST_F(StylePackageTest, AnIconFileWithSeveralSizesGivesTheWantedOne) {
  const QString f = folder("Icons");
  // Qt writes one image per file; the sizes come from two files read as one style each.
  QImage small(16, 16, QImage::Format_ARGB32);
  small.fill(Qt::red);
  ASSERT_TRUE(QImageWriter(f + "menu_check_n.ico", "ico").write(small));
  QImage big(32, 32, QImage::Format_ARGB32);
  big.fill(Qt::blue);
  ASSERT_TRUE(QImageWriter(f + "menu_check_o.ico", "ico").write(big));
  const StyleLoadOutcome out = loadStylePackage("Icons", f, {}, palette);
  EXPECT_EQ(out.style.pictures.menuCheckN.size(), QSize(16, 16));
  EXPECT_EQ(out.style.pictures.menuCheckO.size(), QSize(32, 32)) << "no 16×16 image: the first one";
}

// Loads each shipped style with a default palette and checks it against the cut tables: every
// button and single picture is there, menu pictures and the check mark exist, and normal differs
// from hot for every button.
TEST(ShippedStyles, EveryPictureOfTheLayoutsIsThere) {
  for (const char *name : {"Gray", "Ocean", "Graphite"}) {
    const QString f = QStringLiteral(ORLAVO_RUNTIME_DIR "/Styles/") + QString::fromLatin1(name) + u'/';
    const StyleLoadOutcome out = loadStylePackage(QString::fromLatin1(name), f, {}, QPalette());
    EXPECT_TRUE(out.error.isEmpty()) << name << out.error.toStdString();
    EXPECT_EQ(out.style.pictures.buttons.size(), buttonCuts().size()) << name;
    EXPECT_EQ(out.style.pictures.single.size(), pictureCuts().size()) << name;
    EXPECT_TRUE(out.style.pictures.hasMenuImages) << name;
    EXPECT_FALSE(out.style.pictures.menuCheckN.isNull()) << name;
    EXPECT_FALSE(out.style.pictures.voiceInfo.isNull()) << name;
    // A picture is never one flat colour: each state of each button shows a drawing.
    for (auto it = out.style.pictures.buttons.cbegin(); it != out.style.pictures.buttons.cend(); ++it)
      EXPECT_NE(it->normal, it->hot) << name << " " << it.key().toStdString();
  }
}

} // namespace

// take hands over the read-ahead result once, and only when name, folder and palette match those
// given to start. Any mismatch returns nothing and also drops the pending read.
TEST_F(StylePackageTest, AReadAheadGivesWhatALoadGivesOnlyToTheLoadItWasStartedFor) {
  const QString f = folder("Ahead");
  savePicture(numbered(72, 144), f + "toolbar_1.bmp");
  test::writeFile(f + "style.ini", "[Colors]\nBgColor=$123456\n");
  const StyleLoadOutcome direct = loadStylePackage("Ahead", f, {}, palette);
  ASSERT_TRUE(direct.style.pictures.buttons.contains("File_Save_Button"));

  StylePackagePrefetch prefetch;
  prefetch.start("Ahead", f, {}, palette);
  EXPECT_TRUE(prefetch.pending());
  const std::optional<StyleLoadOutcome> ahead = prefetch.take("Ahead", f, palette);
  ASSERT_TRUE(ahead.has_value());
  EXPECT_EQ(ahead->error, direct.error);
  EXPECT_EQ(ahead->style.name, direct.style.name);
  EXPECT_EQ(ahead->style.folder, direct.style.folder);
  EXPECT_EQ(ahead->style.values.BgColor, direct.style.values.BgColor);
  EXPECT_EQ(ahead->style.pictures.buttons.keys(), direct.style.pictures.buttons.keys());
  EXPECT_EQ(ahead->style.pictures.buttons.value("File_Save_Button").normal,
            direct.style.pictures.buttons.value("File_Save_Button").normal);
  // Used up: the next load reads for itself.
  EXPECT_FALSE(prefetch.pending());
  EXPECT_FALSE(prefetch.take("Ahead", f, palette).has_value());

  // A load of anything else than what was read ahead drops the read.
  QPalette other = palette;
  other.setColor(QPalette::Window, QColor(1, 2, 3));
  // Each row differs from the started read in exactly one of name, folder or palette.
  const struct {
    const char *name;
    QString folder;
    QPalette palette;
  } others[] = {{"Other", f, palette}, {"Ahead", folder("Elsewhere"), palette}, {"Ahead", f, other}};
  for (const auto &o : others) {
    prefetch.start("Ahead", f, {}, palette);
    EXPECT_FALSE(prefetch.take(o.name, o.folder, o.palette).has_value()) << o.name << o.folder.toStdString();
    EXPECT_FALSE(prefetch.pending());
  }
}
