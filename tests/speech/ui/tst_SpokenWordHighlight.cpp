#include "TestEnvironment.h"
#include "speech/ui/SpokenWordHighlight.h"

#include <QApplication>
#include <QImage>
#include <QTextEdit>
#include <QtTest>

using namespace orlavo;

class tst_SpokenWordHighlight : public QObject {
  Q_OBJECT

private:
  // How many pixels of the word's area are clearly red.
  static int redPixels(QTextEdit &edit, int start, int length) {
    QTextCursor c(edit.document());
    c.setPosition(start);
    const QRect from = edit.cursorRect(c);
    c.setPosition(start + length);
    const QRect to = edit.cursorRect(c);
    const QRect area = QRect(from.topLeft(), QPoint(to.right(), from.bottom()));
    const QImage img = edit.viewport()->grab().toImage();
    int red = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) {
        const QColor p = img.pixelColor(x, y);
        if (p.red() > 180 && p.green() < 90 && p.blue() < 90)
          ++red;
      }
    return red;
  }

private Q_SLOTS:
  void marksWithoutTouchingTheDocument() {
    QTextEdit edit;
    edit.resize(400, 200);
    edit.setHtml(
        QStringLiteral("<p>plain <a href=\"https://example.org\">linked</a> "
                       "<span style=\"color:#0000ff; text-decoration: underline\">blue</span> end</p>"));
    edit.document()->setModified(false);
    edit.document()->clearUndoRedoStacks();
    const QString htmlBefore = edit.toHtml();

    // Someone else's extra selection stays.
    QTextEdit::ExtraSelection other;
    other.cursor = QTextCursor(edit.document());
    other.cursor.setPosition(0);
    other.cursor.setPosition(5, QTextCursor::KeepAnchor);
    other.format.setBackground(Qt::yellow);
    edit.setExtraSelections({other});

    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    SpokenWordHighlight h(&edit);
    QCOMPARE(redPixels(edit, 6, 6), 0);
    for (const auto &[start, length] : {std::pair{0, 5}, {6, 6}, {13, 4}, {18, 3}}) {
      h.show(start, length);
      QCOMPARE(edit.extraSelections().size(), 2);
      const QTextEdit::ExtraSelection mark = edit.extraSelections().last();
      QCOMPARE(mark.cursor.selectionStart(), start);
      QCOMPARE(mark.cursor.selectionEnd(), start + length);
      QCOMPARE(mark.format.foreground().color(), QColor(Qt::red));
      QVERIFY2(redPixels(edit, start, length) > 5, "the word is shown red");
    }
    h.clear();
    QCOMPARE(edit.extraSelections().size(), 1);
    QCOMPARE(edit.extraSelections().first().format.background().color(), QColor(Qt::yellow));
    QCOMPARE(redPixels(edit, 18, 3), 0);

    QVERIFY(!edit.document()->isModified());
    QVERIFY(!edit.document()->isUndoAvailable());
    QCOMPARE(edit.document()->availableUndoSteps(), 0);
    QCOMPARE(edit.toHtml(), htmlBefore);
  }

  void clampsToTheDocument() {
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("short"));
    SpokenWordHighlight h(&edit);
    h.show(3, 100);
    QCOMPARE(h.start(), 3);
    QCOMPARE(h.length(), 2);
    h.show(-4, 2);
    QCOMPARE(h.start(), 0);
    h.show(50, 2);
    QCOMPARE(h.length(), 0);
    QVERIFY(edit.extraSelections().isEmpty());
  }
};

ORLAVO_WIDGET_TEST_MAIN(tst_SpokenWordHighlight)
#include "tst_SpokenWordHighlight.moc"
