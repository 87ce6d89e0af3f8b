/*
 * Tests the menu painting helpers, from plain arithmetic up to painted pixels. MulDiv and
 * gradientBands are checked by value. The MenuPainting fixture draws one item into a 200×18 image
 * filled grey first, with every style colour distinct, so counting a colour's pixels shows which
 * parts were drawn. MenuText and MenuMeasure compare the caption shown, the underline position and
 * the item size with metrics of the same font, so they hold for whatever glyph widths that font
 * has.
 */
#include "styles/MenuPainter.h"

#include <QFont>
#include <QPainter>
#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// Each row is a·b/c rounded half away from zero. 1·1/2 = 0.5 gives 1 and −0.5 gives −1, 3·10/4 =
// 7.5 gives 8, 5·(−7)/3 ≈ −11.67 gives −12, and 1/3 drops to 0.
TEST(MulDiv, RoundsHalvesAwayFromZero) {
  const struct {
    int a, b, c, result;
  } cases[] = {{1, 1, 2, 1}, {-1, 1, 2, -1}, {1, 3, 2, 2},   {3, 10, 4, 8},
               {1, 1, 3, 0}, {2, 1, 3, 1},   {5, -7, 3, -12}};
  for (const auto &c : cases)
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

// With 300 pixels and direction 2, each of the 255 bands is one column wide. Band i takes b scaled
// by i/254, since a is black, so band 0 is a and band 254 is b. The 45 columns from 255 on form
// one more band in b.
TEST(FillGradient, WideItemGets255BandsAndTheRestInTheEndColour) {
  const QColor a(0, 0, 0), b(254, 100, 10);
  const auto bands = gradientBands(QRect(0, 0, 300, 18), a, b, 255, 2);
  ASSERT_EQ(bands.size(), 256u);
  for (int i = 0; i < 255; ++i) {
    EXPECT_EQ(bands[size_t(i)].rect, QRect(i, 0, 1, 18));
    EXPECT_EQ(bands[size_t(i)].color, QColor(MulDiv(i, 254, 254), MulDiv(i, 100, 254), MulDiv(i, 10, 254)));
  }
  EXPECT_EQ(bands.front().color, a);
  EXPECT_EQ(bands[254].color, b);
  EXPECT_EQ(bands.back().rect, QRect(255, 0, 45, 18));
  EXPECT_EQ(bands.back().color, b);
}

TEST(FillGradient, BandSizesRemainderAndDirections) {
  // 200 columns with 255 bands asked gives one band per column, 200 in all.
  auto bands = gradientBands(QRect(0, 0, 200, 18), Qt::black, Qt::white, 255, 2);
  EXPECT_EQ(bands.size(), 200u) << "one-pixel bands, no remainder";
  // 10 rows in 3 bands: bands of 3, the last row in the end colour; direction 1 runs b to a.
  bands = gradientBands(QRect(5, 7, 4, 10), QColor(200, 0, 0), QColor(0, 0, 100), 3, 1);
  ASSERT_EQ(bands.size(), 4u);
  EXPECT_EQ(bands[0].rect, QRect(5, 7, 4, 3));
  EXPECT_EQ(bands[0].color, QColor(0, 0, 100));
  // The middle band lies halfway between the ends: (0 + 200)/2 = 100 red and (100 + 0)/2 = 50
  // blue.
  EXPECT_EQ(bands[1].color, QColor(100, 0, 50));
  EXPECT_EQ(bands[2].rect, QRect(5, 13, 4, 3));
  // 10 − 3·3 leaves one row, at y = 7 + 9 = 16.
  EXPECT_EQ(bands[3].rect, QRect(5, 16, 4, 1));
  EXPECT_EQ(bands[3].color, QColor(200, 0, 0));
  // Fewer pixels than bands: at least two bands, of zero width, so only the end colour.
  bands = gradientBands(QRect(0, 0, 1, 5), Qt::black, Qt::white, 255, 2);
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].color, QColor(Qt::white));
  // Below two bands: one fill in the first colour; nothing for an empty rectangle.
  bands = gradientBands(QRect(0, 0, 50, 5), Qt::red, Qt::blue, 1, 0);
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].color, QColor(Qt::red));
  EXPECT_TRUE(gradientBands(QRect(0, 0, 0, 5), Qt::red, Qt::blue, 255, 0).empty());
}

// Every style colour differs from the grey background and from every other colour, so a pixel's
// colour tells which part drew it.
class MenuPainting : public ::testing::Test {
protected:
  MenuPainting() : image(200, 18, QImage::Format_RGB32) {
    font.setPixelSize(12);
    style.MenuColor = QColor(250, 250, 250);
    style.RightLineColor = QColor(0, 0, 200);
    style.BottomLines = QColor(0, 200, 0);
    style.Separator = QColor(200, 0, 0);
    style.TextColor = QColor(0, 0, 0);
    style.Disabled = QColor(128, 128, 1);
    style.ShortcutsColor = QColor(1, 90, 190);
    style.UnderlineColor = QColor(255, 0, 255);
    style.GradientStart = QColor(100, 150, 200);
    style.GradientEnd = QColor(240, 240, 240);
  }
  // Fills the image grey before each paint, so counts after a second paint see only that item.
  void paint(const MenuItemInfo &item, MenuKind kind = MenuKind::MainMenu) {
    image.fill(Qt::gray);
    QPainter p(&image);
    p.setFont(font);
    MenuDrawItemManual(p, QRect(0, 0, 200, 18), item, kind, style, pictures);
  }
  // Counts pixels of exactly colour c, with the area's right and bottom edges included.
  int count(const QColor &c, QRect area = QRect(0, 0, 200, 18)) const {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        n += image.pixelColor(x, y) == c;
    return n;
  }
  QImage image;
  QFont font{QStringLiteral("DejaVu Sans")};
  MenuColors style;
  MenuPictures pictures;
};

// A "-" caption is a separator: one line at the middle row, the right line at column 199 above and
// below it, and the menu colour everywhere else.
TEST_F(MenuPainting, SeparatorShowsBackgroundRightLineAndMiddleLineOnly) {
  MenuItemInfo item;
  item.caption = QStringLiteral("-");
  paint(item);
  EXPECT_EQ(image.pixelColor(50, 9), style.Separator) << "(0 + 18) / 2";
  EXPECT_EQ(count(style.Separator), 200) << "from Left to Right, over the right line";
  EXPECT_EQ(count(style.BottomLines), 0) << "no bottom line";
  EXPECT_EQ(image.pixelColor(199, 3), style.RightLineColor);
  EXPECT_EQ(image.pixelColor(199, 17), style.RightLineColor);
  EXPECT_EQ(image.pixelColor(50, 3), style.MenuColor);
}

// A selected item starts the gradient at the left edge. Its shortcut pixels appear right of column
// 130 and none in the left 100 columns.
TEST_F(MenuPainting, SelectedItemShowsGradientRightLineAndShortcut) {
  MenuItemInfo item;
  item.caption = QStringLiteral("&Open...");
  item.shortcut = QStringLiteral("Ctrl+O");
  item.hasAction = true;
  item.selected = true;
  paint(item);
  EXPECT_EQ(image.pixelColor(0, 1), style.GradientStart);
  EXPECT_EQ(image.pixelColor(199, 1), style.RightLineColor) << "the right line over the gradient";
  EXPECT_EQ(image.pixelColor(60, 17), style.BottomLines);
  EXPECT_GT(count(style.ShortcutsColor, QRect(130, 0, 70, 18)), 0);
  EXPECT_EQ(count(style.ShortcutsColor, QRect(0, 0, 100, 18)), 0);
}

// In a pop-up the shortcut is hidden while tag is 0 and drawn once tag is 5.
TEST_F(MenuPainting, PopupItemWithoutTagShowsNoShortcut) {
  MenuItemInfo item;
  item.caption = QStringLiteral("&Copy");
  item.shortcut = QStringLiteral("Ctrl+C");
  item.hasAction = true;
  paint(item, MenuKind::Popup);
  EXPECT_EQ(count(style.ShortcutsColor), 0);
  item.tag = 5;
  paint(item, MenuKind::Popup);
  EXPECT_GT(count(style.ShortcutsColor), 0);
}

// With underlines switched on, only the enabled caption gets underline pixels; the disabled one is
// drawn in the Disabled colour.
TEST_F(MenuPainting, DisabledItemHasNoUnderlineEvenWhenUnderlinesAreOn) {
  style.DrawUnderlines = true;
  MenuItemInfo item;
  item.caption = QStringLiteral("&Paste");
  item.enabled = false;
  paint(item);
  EXPECT_EQ(count(style.UnderlineColor), 0);
  EXPECT_GT(count(style.Disabled), 0);
  item.enabled = true;
  paint(item);
  EXPECT_GT(count(style.UnderlineColor), 0);
}

// The check-mark image fills the 16×16 corner, and the item picture is drawn over it, with
// helpContext 5 picking items[4]. The picture's only opaque pixel wins at (3, 3), and the check
// mark shows everywhere else.
TEST_F(MenuPainting, CheckMarkFirstThenThePictureAtTheTopLeft) {
  pictures.checkNormal = QImage(16, 16, QImage::Format_ARGB32);
  pictures.checkNormal.fill(QColor(9, 9, 9));
  QImage picture(16, 16, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  picture.setPixelColor(3, 3, QColor(7, 7, 7));
  pictures.items[4] = picture;
  MenuItemInfo item;
  item.caption = QStringLiteral("Copy");
  item.checked = true;
  item.helpContext = 5;
  paint(item);
  EXPECT_EQ(image.pixelColor(3, 3), QColor(7, 7, 7));
  EXPECT_EQ(image.pixelColor(4, 4), QColor(9, 9, 9)) << "the check mark shows through the picture";
}

// Captions get seven leading spaces and lose their "&". The underline spans the character after
// "&", measured after those spaces, or the first character when there is no "&". A header keeps
// its own spaces and gains one more in front: two leading spaces become three.
TEST(MenuText, PrefixesAndUnderlineSpan) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  const QFontMetrics m(font);
  MenuItemInfo item;
  item.caption = QStringLiteral("&Open...");
  EXPECT_EQ(menuDisplayText(item, MenuKind::MainMenu), QStringLiteral("       Open..."));
  auto [from, to] = menuUnderlineSpan(item, m);
  EXPECT_EQ(from, m.horizontalAdvance(QStringLiteral("       ")));
  EXPECT_EQ(to - from, m.horizontalAdvance(QStringLiteral("O")));
  item.caption = QStringLiteral("Sa&ve");
  std::tie(from, to) = menuUnderlineSpan(item, m);
  EXPECT_EQ(from, m.horizontalAdvance(QStringLiteral("       Sa")));
  item.caption = QStringLiteral("Plain");
  std::tie(from, to) = menuUnderlineSpan(item, m);
  EXPECT_EQ(to - from, m.horizontalAdvance(QStringLiteral("P"))) << "no \"&\": the first character";
  item.caption = QStringLiteral("  File  ");
  item.header = true;
  EXPECT_EQ(menuDisplayText(item, MenuKind::MainMenu), QStringLiteral("   File  "));
  // A pop-up menu shows its action's caption.
  MenuItemInfo popup;
  popup.caption = QStringLiteral("&Item");
  popup.hasAction = true;
  popup.actionCaption = QStringLiteral("&Action");
  EXPECT_EQ(menuDisplayText(popup, MenuKind::Popup), QStringLiteral("       Action"));
}

// An item is 18 high in every case here. A header is as wide as its caption measured with spaces
// and "&". Other items take the caption, "&" included, plus the shortcut plus 50.
TEST(MenuMeasure, HeightIs18HeaderAsWideAsItsCaptionOthersPlus50) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(12);
  const QFontMetrics m(font);
  MenuItemInfo header;
  header.caption = QStringLiteral("  &File  ");
  header.header = true;
  EXPECT_EQ(MenuMeasureItemManual(header, m), QSize(m.horizontalAdvance(header.caption), 18));
  MenuItemInfo item;
  item.caption = QStringLiteral("&Save");
  item.shortcut = QStringLiteral("Ctrl+S");
  EXPECT_EQ(MenuMeasureItemManual(item, m), QSize(m.horizontalAdvance(QStringLiteral("&Save")) +
                                                      m.horizontalAdvance(QStringLiteral("Ctrl+S")) + 50,
                                                  18));
  MenuItemInfo separator;
  separator.caption = QStringLiteral("-");
  EXPECT_EQ(MenuMeasureItemManual(separator, m).height(), 18);
}

} // namespace
