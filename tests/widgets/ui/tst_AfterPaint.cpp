// Work put off until a widget has painted.
#include "TestEnvironment.h"

#include "widgets/AfterPaint.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

using namespace orlavo;

namespace {

// Shows the widget and lets the paints of its showing pass, so a test's paint is its own.
bool shownAndSettled(QWidget &widget) {
  widget.show();
  if (!QTest::qWaitForWindowExposed(&widget))
    return false;
  QTest::qWait(20);
  return true;
}

} // namespace

class tst_AfterPaint : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // The work waits for the paint, runs once for requests made meanwhile, and not again
  // at later paints.
  void runsOnceAfterThePaint() {
    QWidget widget;
    widget.resize(100, 50);
    QVERIFY(shownAndSettled(widget));
    int runs = 0;
    bool paintedBefore = false;
    struct Paints : QObject {
      bool seen = false;
      bool eventFilter(QObject *, QEvent *e) override {
        seen = seen || e->type() == QEvent::Paint;
        return false;
      }
    } paints;
    widget.installEventFilter(&paints);
    AfterPaint after(&widget, 60000, [&] {
      ++runs;
      paintedBefore = paints.seen;
    });
    after.request();
    after.request();
    QVERIFY(after.pending());
    QCoreApplication::processEvents();
    QCOMPARE(runs, 0); // nothing asked for a paint yet
    widget.update();
    QTRY_COMPARE(runs, 1);
    QVERIFY(paintedBefore);
    QVERIFY(!after.pending());
    widget.repaint();
    QTest::qWait(20);
    QCOMPARE(runs, 1);
  }

  // What the paint's own answers post right after it (a reading's first sound, handed
  // over by the speech thread) goes before the work put off.
  void workPostedJustAfterThePaintGoesFirst() {
    QWidget widget;
    widget.resize(100, 50);
    QVERIFY(shownAndSettled(widget));
    QStringList order;
    AfterPaint after(&widget, 60000, [&] { order.append(QStringLiteral("put off")); });
    after.request();
    widget.repaint();
    QMetaObject::invokeMethod(
        &widget, [&] { order.append(QStringLiteral("posted")); }, Qt::QueuedConnection);
    QTRY_COMPARE(order.size(), 2);
    QCOMPARE(order, QStringList({QStringLiteral("posted"), QStringLiteral("put off")}));
  }

  // A widget that does not paint gets the work done after the fallback time.
  void hiddenWidgetFallsBackToTime() {
    QWidget widget;
    int runs = 0;
    AfterPaint after(&widget, 30, [&] { ++runs; });
    after.request();
    QCOMPARE(runs, 0);
    QTRY_COMPARE(runs, 1);
    QTest::qWait(60);
    QCOMPARE(runs, 1);
  }

  // Flushing does the work at once; the paint that follows does not do it again, and a
  // new request waits for a new paint.
  void flushRunsNow() {
    QWidget widget;
    QVERIFY(shownAndSettled(widget));
    int runs = 0;
    AfterPaint after(&widget, 60000, [&] { ++runs; });
    after.request();
    widget.repaint(); // painted: the work waits for its settling time
    after.flush();
    QCOMPARE(runs, 1);
    after.request();
    QTest::qWait(AfterPaint::kSettleMs + 50); // the earlier paint's wait was ended by the flush
    QCOMPARE(runs, 1);
    widget.update();
    QTRY_COMPARE(runs, 2);
  }
};

ORLAVO_WIDGET_TEST_MAIN(tst_AfterPaint)
#include "tst_AfterPaint.moc"
