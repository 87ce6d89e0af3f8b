// The panel that keeps its window from being laid out again for a new text of the same size.
#include "TestEnvironment.h"

#include "widgets/SteadyPanel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>

using namespace orlavo;

namespace {

// Counts the layout requests a widget receives.
class LayoutRequests : public QObject {
public:
  explicit LayoutRequests(QWidget *watched) { watched->installEventFilter(this); }
  int count = 0;
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::LayoutRequest)
      ++count;
    return false;
  }
};

// A window laid out like a status bar: a stretching text, then the panel with its label.
struct Bar {
  QWidget window;
  QLabel *other = new QLabel(QStringLiteral("Ready"));
  QLabel *label = new QLabel(QStringLiteral("1 : 1"));
  SteadyPanel *panel = nullptr;

  Bar() {
    label->setIndent(17);
    label->setMinimumWidth(59);
    panel = new SteadyPanel(label);
    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(other, 1);
    layout->addWidget(panel);
    window.resize(400, 40);
  }
  bool show() {
    window.show();
    return QTest::qWaitForWindowExposed(&window);
  }
};

} // namespace

class tst_SteadyPanel : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // A text of the same size reaches the label without laying out the window; the label
  // keeps filling the panel.
  void sameSizeTextLeavesTheWindowAlone() {
    Bar bar;
    QVERIFY(bar.show());
    bar.label->setText(QStringLiteral("12 : 34"));
    QTRY_COMPARE(bar.label->size(), bar.panel->size());
    QTest::qWait(20);
    const QRect before = bar.label->geometry();
    LayoutRequests requests(&bar.window);
    const QSize hint = bar.label->sizeHint();
    for (const char *text : {"21 : 43", "34 : 12", "43 : 21"}) {
      bar.label->setText(QString::fromLatin1(text));
      if (bar.label->sizeHint() != hint)
        QSKIP("the font gives these digits different widths");
      QCoreApplication::processEvents();
      QCoreApplication::processEvents();
    }
    QCOMPARE(requests.count, 0);
    QCOMPARE(bar.label->text(), QStringLiteral("43 : 21"));
    QCOMPARE(bar.label->geometry(), before);
    QCOMPARE(bar.panel->size(), before.size());
  }

  // A text that needs another size lays the window out, wider or narrower, and never
  // below the label's minimum width.
  void newSizeIsLaidOut() {
    Bar bar;
    QVERIFY(bar.show());
    LayoutRequests requests(&bar.window);
    bar.label->setText(QStringLiteral("123456 : 1234567"));
    const int wide = bar.label->indent() + bar.label->fontMetrics().horizontalAdvance(bar.label->text());
    QTRY_VERIFY(bar.label->width() >= wide);
    QVERIFY(requests.count > 0);
    QCOMPARE(bar.panel->size(), bar.label->size());
    QCOMPARE(bar.label->pos(), QPoint(0, 0));
    bar.label->setText(QStringLiteral("1"));
    QTRY_COMPARE(bar.label->width(), 59);
    QCOMPARE(bar.panel->width(), 59);
    // A new minimum on the label counts as much as a new text.
    bar.label->setMinimumWidth(120);
    QTRY_COMPARE(bar.panel->width(), 120);
    QCOMPARE(bar.label->width(), 120);
  }

  // Texts set while the panel was hidden are laid out when it shows again.
  void hiddenPanelCatchesUp() {
    Bar bar;
    QVERIFY(bar.show());
    bar.panel->hide();
    bar.label->setText(QStringLiteral("123456 : 1234567"));
    QCoreApplication::processEvents();
    bar.panel->show();
    const int wide = bar.label->indent() + bar.label->fontMetrics().horizontalAdvance(bar.label->text());
    QTRY_VERIFY(bar.panel->width() >= wide);
    QCOMPARE(bar.label->size(), bar.panel->size());
  }
};

ORLAVO_WIDGET_TEST_MAIN(tst_SteadyPanel)
#include "tst_SteadyPanel.moc"
