#include "TestEnvironment.h"

#include "app/StartupSequence.h"
#include "app/ui/AppStartup.h"
#include "app/ui/OrlavoApplication.h"
#include "app/ui/uMain.h"
#include "styles/ui/VisualStyles.h"
#include "widgets/AppStyle.h"

#include <QFile>
#include <QMenuBar>
#include <QSet>
#include <QStyleFactory>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace orlavo;

// The pictures the program reads while its window is made and first drawn. Reading a
// picture by its file's name with the format left to detection loads every image plug-in
// (and the libraries behind them), which costs the start some milliseconds.
class TestStartPictures : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // Runs first: the process has read no picture before.
  void theStartLoadsNoImagePluginButTheIconOne();
  void extensionButtonsGetTheStylesPictureWhenDrawn();
};

namespace {

// The image plug-ins this process has loaded, by file name.
QSet<QString> loadedImagePlugins() {
  QSet<QString> found;
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly))
    return {QStringLiteral("(maps unreadable)")};
  for (const QByteArray &line : maps.readAll().split('\n')) {
    const int at = line.indexOf("/imageformats/");
    if (at >= 0)
      found.insert(QString::fromUtf8(line.mid(at + 14)));
  }
  return found;
}

} // namespace

void TestStartPictures::theStartLoadsNoImagePluginButTheIconOne() {
  QVERIFY(loadedImagePlugins().isEmpty());
  QVERIFY(test::writeOptions(""));
  auto *app = static_cast<OrlavoApplication *>(qApp);
  AppStartup startup(*app, {});
  QString style;
  QSet<QString> plugins;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, qApp, [&] {
    TNotepad *w = startup.mainWindow();
    if (!w || !w->isVisible())
      return;
    poll.stop();
    style = w->styles().current().name;
    // Everything in the window drawn, the parts first drawn later included.
    w->grab();
    plugins = loadedImagePlugins();
    w->close();
    qApp->quit();
  });
  poll.start(10);
  QCOMPARE(runStartup(startup), 0);
  QVERIFY(!style.isEmpty());
  // The style's .ico pictures need theirs; the others are formats the toolkit reads.
  plugins.remove(QStringLiteral("libqico.so"));
  QVERIFY2(plugins.isEmpty(), qPrintable(QStringList(plugins.values()).join(u' ')));
}

void TestStartPictures::extensionButtonsGetTheStylesPictureWhenDrawn() {
  auto *style = qobject_cast<AppStyle *>(QApplication::style());
  QVERIFY(style);
  const std::unique_ptr<QStyle> plain(QStyleFactory::create(style->baseStyle()->name()));
  QVERIFY(plain);
  for (const QStyle::StandardPixmap sp :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
      QStyleOption option;
      option.direction = direction;
      const QImage expected = plain->standardIcon(sp, &option).pixmap(16, 16).toImage();
      QVERIFY(!expected.isNull());
      const QIcon icon = QApplication::style()->standardIcon(sp, &option);
      QVERIFY(!icon.isNull());
      QCOMPARE(icon.pixmap(16, 16).toImage(), expected);
    }
  }
  // The menu bar's own button has it.
  QMenuBar bar;
  const auto buttons = bar.findChildren<QToolButton *>();
  QVERIFY(!buttons.isEmpty());
  QVERIFY(!buttons.first()->icon().pixmap(16, 16).isNull());
}

int main(int argc, char **argv) {
  orlavo::test::isolateHome();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  OrlavoApplication app(argc, argv);
  TestStartPictures tc;
  return QTest::qExec(&tc, argc, argv);
}

#include "tst_StartPictures.moc"
