/*
 * Tests small helpers around the main window's life: half-even rounding, moving saved bounds back
 * onto a reachable screen, deleting leftover text files, the shortcut key table, wrapping 8-bit
 * opacity steps, cutting white out of a window grab, and the log file's name and appending. Each
 * test compares fixed inputs with worked results. The file tests run inside a QTemporaryDir, which
 * is removed when the test ends.
 */
#include "app/GhostMask.h"
#include "app/TempCleanup.h"
#include "app/WindowKeys.h"
#include "app/WindowPlacement.h"
#include "base/AppLog.h"
#include "base/Rounding.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>

#include <limits>

#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// The ratio is rounded in integers, so 12750/100 is exactly 127.5 and goes to the even 128.
// Negatives are symmetric: -5/2 gives -2, -7/2 gives -4, and -1/3 gives 0. 157/15 = 10.47 gives
// 10.
TEST(Rounding, ExactHalvesGoToTheEvenNeighbour) {
  struct Case {
    qint64 num, den, expected;
  };
  const Case cases[] = {
      {850 * 15, 100, 128}, // 127.5, which 850 * 0.15 misses in binary
      {830 * 15, 100, 124}, // 124.5
      {810 * 15, 100, 122}, // 121.5
      {800 * 15, 100, 120}, {801 * 15, 100, 120}, {804 * 15, 100, 121}, {5, 2, 2},     {7, 2, 4}, {-5, 2, -2},
      {-7, 2, -4},          {-1, 3, 0},           {-2, 3, -1},          {157, 15, 10}, {0, 2, 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(roundHalfEvenRatio(c.num, c.den), c.expected) << c.num << "/" << c.den;
  EXPECT_EQ(roundHalfEven(2.5), 2);
  EXPECT_EQ(roundHalfEven(3.5), 4);
}

// Bounds that stay reachable on some screen are kept, even across the second screen. Other bounds
// are centred on the primary screen at their own size, so 800x640 on 1920x1080 lands at (560,
// 220). A zero or negative side falls back to 800 or 640: NegativeSize keeps height 400 and
// centres it at 540 - 200 = 340. Bounds larger than the whole desktop shrink to the primary
// screen.
TEST(WindowPlacement, ReachableBoundsStayOthersComeBackToThePrimaryScreen) {
  const QRect primary(0, 0, 1920, 1080);
  const QRect right(1920, 0, 1280, 1024);
  const QList<QRect> two = {primary, right};
  struct Case {
    const char *name;
    QRect bounds;
    QRect expected;
  };
  const Case cases[] = {
      {"Centred", {560, 220, 800, 640}, {560, 220, 800, 640}},
      {"OnTheSecondScreen", {2000, 100, 800, 640}, {2000, 100, 800, 640}},
      {"MostlyOffButTitleReachable", {1880, 500, 800, 640}, {1880, 500, 800, 640}},
      {"MaximizedBoundsKept", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
      {"FarRight", {9000, 100, 800, 640}, {560, 220, 800, 640}},
      {"FarLeft", {-5000, 100, 800, 640}, {560, 220, 800, 640}},
      {"AboveEveryScreen", {100, -700, 800, 640}, {560, 220, 800, 640}},
      {"TitleBelowTheBottom", {100, 1075, 800, 640}, {560, 220, 800, 640}},
      {"OnlyASliverLeft", {-790, 100, 800, 640}, {560, 220, 800, 640}},
      {"BelowTheShorterSecondScreen", {2000, 1050, 800, 640}, {560, 220, 800, 640}},
      {"ZeroSize", {100, 100, 0, 0}, {560, 220, 800, 640}},
      {"NegativeSize", {100, 100, -50, 400}, {560, 340, 800, 400}},
      {"LargerThanAllScreens", {0, 0, 100000, 100000}, {0, 0, 1920, 1080}},
      {"WiderThanPrimaryButFitsTheDesktop", {0, 0, 3000, 900}, {0, 0, 3000, 900}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(bringOntoScreen(c.bounds, two, 0), c.expected) << c.name;

  // The primary screen need not be the first nor at the origin.
  const QList<QRect> leftPrimary = {QRect(-1280, 0, 1280, 1024), QRect(0, 0, 1024, 768)};
  // Here the primary is index 1 (1024x768 at the origin), giving ((1024-800)/2, (768-640)/2) =
  // (112, 64).
  EXPECT_EQ(bringOntoScreen(QRect(5000, 5000, 800, 640), leftPrimary, 1), QRect(112, 64, 800, 640));
  // Numbers at the ends of the 32-bit range come back onto the screen without overflow.
  const int maxInt = std::numeric_limits<int>::max(), minInt = std::numeric_limits<int>::min();
  // The overload taking four ints is fed the ends of the int range and must give the same results
  // as ordinary out-of-range bounds.
  EXPECT_EQ(bringOntoScreen(maxInt, maxInt, 800, 640, two, 0), QRect(560, 220, 800, 640));
  EXPECT_EQ(bringOntoScreen(minInt, minInt, maxInt, maxInt, two, 0), QRect(0, 0, 1920, 1080));
  EXPECT_EQ(bringOntoScreen(10, 10, minInt, 640, two, 0), QRect(560, 220, 800, 640));
  EXPECT_EQ(bringOntoScreen(560, 220, 800, 640, two, 0), QRect(560, 220, 800, 640));
  // Without any screen nothing is known: the bounds stay.
  EXPECT_EQ(bringOntoScreen(QRect(5000, 5000, 800, 640), {}, 0), QRect(5000, 5000, 800, 640));
}

// Only visible regular files directly in the folder with a .txt suffix in any letter case are
// deleted, and their count is returned.
TEST(TempCleanup, DeletesVisibleTextFilesOnly) {
  QTemporaryDir dir;
  const QStringList files = {"a.txt", "B.TXT", "conv out.Txt", ".hidden.txt", "keep.rtf", "txt", "a.txt.bak"};
  for (const QString &f : files) {
    QFile file(dir.filePath(f));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }
  QDir(dir.path()).mkdir("folder.txt");
  QDir(dir.path()).mkdir("sub");
  QFile inner(dir.filePath("sub/inner.txt"));
  ASSERT_TRUE(inner.open(QIODevice::WriteOnly));
  inner.close();

  // a.txt, B.TXT and "conv out.Txt" qualify. The hidden file, the folder, the file named "txt",
  // a.txt.bak and sub/inner.txt do not.
  EXPECT_EQ(deleteTempTextFiles(dir.path()), 3);
  // QDir::Hidden is needed so the listing would reveal whether .hidden.txt survived.
  QStringList left =
      QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  EXPECT_EQ(left, (QStringList{".hidden.txt", "a.txt.bak", "folder.txt", "keep.rtf", "sub", "txt"}));
  EXPECT_TRUE(QFile::exists(dir.filePath("sub/inner.txt")));
  // A missing folder or an empty path deletes nothing and returns 0.
  EXPECT_EQ(deleteTempTextFiles(dir.path() + "/missing"), 0);
  EXPECT_EQ(deleteTempTextFiles(QString()), 0);
}

// Each command needs exactly its modifier set, so an extra Shift, Meta or Keypad flag cancels it,
// and the keypad's 1 does nothing. The opacity keys need the Keypad flag, with plus lowering and
// minus raising opacity. F6 works only with debug on. Shift with Super_L, Super_R or Meta toggles
// the border, and Meta in the modifiers is accepted with those keys, while Ctrl is not.
TEST(WindowKeys, TableNeedsExactlyItsModifiers) {
  const auto C = Qt::ControlModifier, S = Qt::ShiftModifier, A = Qt::AltModifier, M = Qt::MetaModifier,
             K = Qt::KeypadModifier;
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    bool debug;
    WindowKeyCommand expected;
  };
  const Case cases[] = {
      {Qt::Key_1, C | A, false, WindowKeyCommand::OpenDataFolder},
      {Qt::Key_1, C | A | S, false, WindowKeyCommand::None},
      {Qt::Key_1, C | A | K, false, WindowKeyCommand::None}, // the keypad's 1
      {Qt::Key_1, C, false, WindowKeyCommand::None},
      {Qt::Key_F6, {}, true, WindowKeyCommand::ToggleMessageList},
      {Qt::Key_F6, {}, false, WindowKeyCommand::None},
      {Qt::Key_F6, S, true, WindowKeyCommand::None},
      {Qt::Key_T, C | S | A, false, WindowKeyCommand::ToggleTranslucency},
      {Qt::Key_T, C | A, false, WindowKeyCommand::None},
      {Qt::Key_T, C | S | A | M, false, WindowKeyCommand::None},
      {Qt::Key_Plus, C | S | A | K, false, WindowKeyCommand::OpacityDown},
      {Qt::Key_Minus, C | S | A | K, false, WindowKeyCommand::OpacityUp},
      {Qt::Key_Plus, C | S | A, false, WindowKeyCommand::None}, // main-row plus
      {Qt::Key_Minus, C | S | A, false, WindowKeyCommand::None},
      {Qt::Key_Super_L, S, false, WindowKeyCommand::ToggleBorder},
      {Qt::Key_Super_R, S | M, false, WindowKeyCommand::ToggleBorder},
      {Qt::Key_Meta, S, false, WindowKeyCommand::ToggleBorder},
      {Qt::Key_Super_L, {}, false, WindowKeyCommand::None},
      {Qt::Key_Super_L, S | C, false, WindowKeyCommand::None},
      {Qt::Key_G, C | S | A, false, WindowKeyCommand::ToggleGhost},
      {Qt::Key_G, C | S, false, WindowKeyCommand::None},
      {Qt::Key_A, C | S | A, false, WindowKeyCommand::None},
  };
  for (const Case &c : cases)
    EXPECT_EQ(windowKeyCommand(c.key, c.mods, c.debug), c.expected)
        << std::hex << c.key << " " << c.mods.toInt();
}

// The step is 10 (220 - 10 = 210), added modulo 256 rather than clamped: 250 + 10 = 260 wraps to
// 4, 5 - 10 to 251, and 0 - 10 to 246.
TEST(WindowKeys, OpacityWrapsAsAnEightBitValue) {
  EXPECT_EQ(stepOpacity(220, -kOpacityStep), 210);
  EXPECT_EQ(stepOpacity(250, kOpacityStep), 4);
  EXPECT_EQ(stepOpacity(5, -kOpacityStep), 251);
  EXPECT_EQ(stepOpacity(0, -kOpacityStep), 246);
  EXPECT_EQ(stepOpacity(255, kOpacityStep), 9);
  // Twenty-six steps up from 220 come round to 220 + 260 - 256.
  quint8 o = kTranslucentOpacity;
  for (int i = 0; i < 26; ++i)
    o = stepOpacity(o, kOpacityStep);
  EXPECT_EQ(o, 224);
}

// The region covers every pixel that is not pure white, so the 254,255,255 strip stays in it. An
// empty image or an all-white one gives an empty region.
TEST(GhostMask, OnlyExactWhiteIsCutOut) {
  QImage image(40, 20, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.fillRect(QRect(5, 5, 10, 4), Qt::black);
  p.fillRect(QRect(30, 0, 10, 20), QColor(254, 255, 255)); // nearly white stays
  p.end();
  const QRegion region = ghostRegion(image);
  // Same area, whatever the bands the region is built of.
  EXPECT_TRUE(region.xored(QRegion(5, 5, 10, 4) + QRegion(30, 0, 10, 20)).isEmpty());
  // The box runs from the black rectangle's left edge at x = 5 to the strip's right edge at 40,
  // and over the strip's full height of 20.
  EXPECT_EQ(region.boundingRect(), QRect(5, 0, 35, 20));
  EXPECT_TRUE(ghostRegion(QImage()).isEmpty());

  QImage allWhite(10, 10, QImage::Format_RGB32);
  allWhite.fill(Qt::white);
  EXPECT_TRUE(ghostRegion(allWhite).isEmpty());

  // A high-DPI grab maps back to window units.
  QImage hiDpi(80, 40, QImage::Format_RGB32);
  hiDpi.fill(Qt::white);
  QPainter q(&hiDpi);
  q.fillRect(QRect(10, 10, 20, 8), Qt::red);
  q.end();
  // The ratio is set after painting, so the red rectangle is drawn in raw pixels, and halving
  // (10,10,20,8) gives (5,5,10,4).
  hiDpi.setDevicePixelRatio(2.0);
  EXPECT_EQ(ghostRegion(hiDpi).boundingRect(), QRect(5, 5, 10, 4));
}

// The date is formatted with the given pattern. Separators such as '.', '/', '-', '\' and spaces
// are dropped, letters like "Dec" stay, and the result goes between "log_" and ".txt".
TEST(LogFile, NameHoldsOnlyCharactersAFileNameCanHold) {
  const QDate d(2010, 12, 15);
  struct Case {
    const char *format;
    const char *expected;
  };
  const Case cases[] = {
      {"dd.MM.yyyy", "log_15122010.txt"},  {"M/d/yy", "log_121510.txt"}, // en_US: 12/15/10
      {"yyyy-MM-dd", "log_20101215.txt"},  {"dd\\MM\\yyyy", "log_15122010.txt"},
      {"d MMM yyyy", "log_15Dec2010.txt"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(AppLog::fileNameFor(d, QString::fromLatin1(c.format)), QString::fromLatin1(c.expected))
        << c.format;
  // Every real locale's short date gives a name without a path separator.
  for (const char *name : {"en_US", "de_DE", "fr_FR", "ja_JP", "fa_IR", "ar_EG"}) {
    const QString file =
        AppLog::fileNameFor(d, QLocale(QLatin1String(name)).dateFormat(QLocale::ShortFormat));
    EXPECT_FALSE(file.contains(u'/')) << name << " " << file.toStdString();
    EXPECT_TRUE(file.startsWith("log_") && file.endsWith(".txt") && file.size() > 8) << name;
  }
}

TEST(LogFile, AppendsLinesOnlyWhileLoggingIsOn) {
  QTemporaryDir dir;
  const QString data = dir.path() + "/";
  AppLog log(data);
  // While off, WriteLog returns true and creates no Logs folder.
  EXPECT_TRUE(log.WriteLog("off"));
  EXPECT_FALSE(QDir(data + "Logs").exists());

  log.setEnabled(true);
  EXPECT_TRUE(log.WriteLog("first"));
  // Both logs name their file by date, so the second one lands in the same file.
  AppLog secondRun(data); // a second run on the same day appends to the same file
  secondRun.setEnabled(true);
  EXPECT_TRUE(secondRun.WriteLog("second \u00E9"));
  QFile f(log.currentFile());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Each line ends in CRLF, and the accented letter is stored as UTF-8.
  EXPECT_EQ(f.readAll(), QByteArray("first\r\nsecond \xC3\xA9\r\n"));

  // A data folder that is a file: the line is dropped and the failure reported.
  QFile blocker(dir.path() + "/blocked");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  AppLog broken(dir.path() + "/blocked/");
  broken.setEnabled(true);
  EXPECT_FALSE(broken.WriteLog("lost"));
}

} // namespace
