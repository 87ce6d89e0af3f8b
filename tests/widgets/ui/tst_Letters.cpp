// The B, I, U letters drawn from the regular face look bold, slanted and underlined.
#include "TestEnvironment.h"

#include "widgets/UiIcons.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace orlavo;

namespace {

// Side length in pixels of the square image; both drawing and scanning use it.
constexpr int kSize = 48;

// amount is the number of dark pixels and box bounds them. Both stay empty or zero for a blank
// image.
struct Ink {
  int amount = 0;
  QRect box;
  // Mean column of the ink in the top and in the bottom third of its box.
  double topX = 0, bottomX = 0;
};

// Draws in black on white at a pixel size of 30. The bold, italic and underline flags go only on
// the font, so drawLetters must render them itself.
QImage draw(const QString &text, bool bold, bool italic, bool underline) {
  QFont font = QApplication::font();
  font.setPixelSize(30);
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  drawLetters(painter, image.rect(), text, font, Qt::black);
  return image;
}

// A pixel counts as ink when its gray value is below 128. One pass over every pixel gives the
// count and the bounding rows and columns.
Ink inkOf(const QImage &image) {
  Ink ink;
  int top = kSize, bottom = -1, left = kSize, right = -1;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        ++ink.amount;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
  // A blank image returns zero ink with an empty box and means of 0.
  if (!ink.amount)
    return ink;
  ink.box = QRect(QPoint(left, top), QPoint(right, bottom));
  // With a box 30 rows high, third is 10, so each band covers 11 rows: top..top+10 and
  // bottom-10..bottom.
  const int third = ink.box.height() / 3;
  auto meanX = [&](int from, int to) {
    double sum = 0;
    int n = 0;
    for (int y = from; y <= to; ++y)
      for (int x = 0; x < kSize; ++x)
        if (qGray(image.pixel(x, y)) < 128) {
          sum += x;
          ++n;
        }
    // A band with no ink gives 0 rather than dividing by zero.
    return n ? sum / n : 0.0;
  };
  ink.topX = meanX(top, top + third);
  ink.bottomX = meanX(bottom - third, bottom);
  return ink;
}

} // namespace

class tst_Letters : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void theLettersShowTheirStyle() {
    const Ink plainB = inkOf(draw(QStringLiteral("B"), false, false, false));
    const Ink boldB = inkOf(draw(QStringLiteral("B"), true, false, false));
    QVERIFY(plainB.amount > 0);
    // Bold must add more than a quarter more ink. With plain at 400 pixels, 400*5/4 = 500, so bold
    // needs 501 or more.
    QVERIFY2(boldB.amount > plainB.amount * 5 / 4,
             qPrintable(QStringLiteral("%1 against %2").arg(boldB.amount).arg(plainB.amount)));

    const Ink upright = inkOf(draw(QStringLiteral("I"), true, false, false));
    const Ink slanted = inkOf(draw(QStringLiteral("I"), true, true, false));
    QVERIFY2(std::abs(upright.topX - upright.bottomX) < 1.0, qPrintable(QString::number(upright.topX)));
    QVERIFY2(slanted.topX - slanted.bottomX > 2.0,
             qPrintable(QStringLiteral("%1 against %2").arg(slanted.topX).arg(slanted.bottomX)));

    // The line goes below the letter, which has no part under its baseline.
    const Ink plainU = inkOf(draw(QStringLiteral("U"), true, false, false));
    // The underline must push the lowest ink at least 2 rows further down.
    const Ink underlined = inkOf(draw(QStringLiteral("U"), true, false, true));
    QVERIFY2(
        underlined.box.bottom() > plainU.box.bottom() + 1,
        qPrintable(QStringLiteral("%1 against %2").arg(underlined.box.bottom()).arg(plainU.box.bottom())));

    // Every one of them centred as centred text is.
    for (const Ink &ink : {plainB, boldB, upright, slanted, plainU})
      QVERIFY2(
          std::abs(ink.box.center().x() - kSize / 2) <= 2 && std::abs(ink.box.center().y() - kSize / 2) <= 3,
          qPrintable(QStringLiteral("centre %1, %2").arg(ink.box.center().x()).arg(ink.box.center().y())));
  }
};

ORLAVO_WIDGET_TEST_MAIN(tst_Letters)
#include "tst_Letters.moc"
