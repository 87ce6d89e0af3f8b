/*
 * Checks the spoken-word mark on a QTextEdit and the view that follows it. SpokenWordHighlight
 * shows one word as an extra selection added after any others; clear removes only that one, and
 * the document, its HTML and its undo history are never changed. When the text is already in the
 * mark's red, a background box with enough contrast is added. The pixel checks grab the viewport
 * image, so each test shows the editor and waits for it to be exposed first. SpokenWordFollower
 * scrolls to keep the word in view, except inside withoutScrolling or while the user is scrolling
 * or holding the mouse down.
 */
#include "TestEnvironment.h"
#include "speech/SpokenWordLook.h"
#include "speech/ui/SpokenWordFollower.h"
#include "speech/ui/SpokenWordHighlight.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTextEdit>
#include <QWheelEvent>
#include <QtTest>

using namespace orlavo;

class tst_SpokenWordHighlight : public QObject {
  Q_OBJECT

private:
  // How many pixels of the word's area are clearly red.
  static int redPixels(QTextEdit &edit, int start, int length) {
    // The area runs from the top-left of the caret at start to the right edge of the caret at the
    // word's end, limited to the bottom of the first line, so only a word on one line is measured.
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
        // Counts a pixel as red only when red is high and both green and blue are low, so the blue
        // span and black text never match.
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
    // Clearing the modified flag and the undo stacks first means the checks at the end show any
    // write made by the highlight.
    edit.document()->setModified(false);
    edit.document()->clearUndoRedoStacks();
    const QString htmlBefore = edit.toHtml();

    // Someone else's extra selection stays.
    QTextEdit::ExtraSelection other;
    // A yellow selection over characters 0 to 5 stands in for another feature's mark that must
    // survive.
    other.cursor = QTextCursor(edit.document());
    other.cursor.setPosition(0);
    other.cursor.setPosition(5, QTextCursor::KeepAnchor);
    other.format.setBackground(Qt::yellow);
    edit.setExtraSelections({other});

    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    SpokenWordHighlight h(&edit);
    // Before any show, "linked" (offset 6, length 6) has no red pixels, even though it is a link.
    QCOMPARE(redPixels(edit, 6, 6), 0);
    // The spans are the four words of "plain linked blue end": 0+5, 6+6, 13+4 and 18+3.
    for (const auto &[start, length] : {std::pair{0, 5}, {6, 6}, {13, 4}, {18, 3}}) {
      h.show(start, length);
      // Each show replaces the previous mark instead of adding to it, so the count stays at yellow
      // plus one.
      QCOMPARE(edit.extraSelections().size(), 2);
      const QTextEdit::ExtraSelection mark = edit.extraSelections().last();
      QCOMPARE(mark.cursor.selectionStart(), start);
      QCOMPARE(mark.cursor.selectionEnd(), start + length);
      QCOMPARE(mark.format.foreground().color(), QColor(Qt::red));
      QVERIFY2(redPixels(edit, start, length) > 5, "the word is shown red");
    }
    // Clearing removes only its own mark, so the yellow selection stays in place.
    h.clear();
    QCOMPARE(edit.extraSelections().size(), 1);
    QCOMPARE(edit.extraSelections().first().format.background().color(), QColor(Qt::yellow));
    QCOMPARE(redPixels(edit, 18, 3), 0);

    // The highlight drew the words without editing the document, adding an undo step or changing
    // the HTML.
    QVERIFY(!edit.document()->isModified());
    QVERIFY(!edit.document()->isUndoAvailable());
    QCOMPARE(edit.document()->availableUndoSteps(), 0);
    QCOMPARE(edit.toHtml(), htmlBefore);
  }

  void aWordInTheReadingColourGetsABoxThatShowsIt() {
    QTextEdit edit;
    edit.resize(400, 200);
    edit.setHtml(QStringLiteral("<p>plain <span style=\"color:#ff0000\">redword</span> end</p>"));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    SpokenWordHighlight h(&edit);

    h.show(0, 5); // black on white: the colour alone shows it
    QCOMPARE(edit.extraSelections().last().format.background().style(), Qt::NoBrush);

    h.show(6, 7); // red on white: a box
    const QTextCharFormat mark = edit.extraSelections().last().format;
    QVERIFY(mark.background().style() != Qt::NoBrush);
    QCOMPARE(mark.foreground().color(), QColor(Qt::red));
    // The box needs a contrast of at least 1.5 against the page, so the red word stays visible on
    // it.
    QVERIFY(contrastRatio(mark.background().color(), edit.palette().color(QPalette::Base)) >= 1.5);
    // On screen the word's area is no longer the page's colour.
    QTextCursor c(edit.document());
    c.setPosition(7);
    // Position 7 lies inside "redword", which starts at offset 6, so the caret's centre is a pixel
    // of the box.
    const QPoint inWord = edit.cursorRect(c).center();
    const QColor seen = edit.viewport()->grab().toImage().pixelColor(inWord + QPoint(0, 0));
    QVERIFY2(contrastRatio(seen, edit.palette().color(QPalette::Base)) > 1.5, "the box is drawn");
  }

  void theViewFollowsTheSpokenWordButNotWhileTheUserScrolls() {
    QTextEdit edit;
    edit.resize(400, 300);
    QString text;
    for (int i = 0; i < 400; ++i)
      text += QStringLiteral("line %1 of the text\n").arg(i);
    edit.setPlainText(text);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // The follower is given the edit as parent, so it is deleted with the edit.
    auto *follower = new SpokenWordFollower(&edit);
    QScrollBar *bar = edit.verticalScrollBar();
    const int viewHeight = edit.viewport()->height();

    // A word far below: the view puts it a third of the way down.
    const int far = static_cast<int>(text.indexOf(QStringLiteral("line 200 ")));
    follower->follow(far, 4);
    QTextCursor c(edit.document());
    c.setPosition(far);
    // A tolerance of 2 pixels allows for line rounding when placing the word a third of the way
    // down.
    QVERIFY(qAbs(edit.cursorRect(c).top() - viewHeight / 3) <= 2);

    // The next lines are read without a scroll while they are inside the band.
    const int valueAfterJump = bar->value();
    follower->follow(static_cast<int>(text.indexOf(QStringLiteral("line 203 "))), 4);
    QCOMPARE(bar->value(), valueAfterJump);

    // A caret move made while reading does not scroll by itself.
    follower->withoutScrolling([&] {
      QTextCursor end(edit.document());
      end.movePosition(QTextCursor::End);
      edit.setTextCursor(end);
    });
    QCOMPARE(bar->value(), valueAfterJump);

    // The user turns the wheel: the view keeps still for the words that follow.
    QWheelEvent wheel(QPointF(50, 50), edit.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(edit.viewport(), &wheel);
    QVERIFY(follower->userIsScrolling());
    const int userValue = bar->value();
    follower->follow(static_cast<int>(text.indexOf(QStringLiteral("line 390 "))), 4);
    QCOMPARE(bar->value(), userValue);

    // And while the user holds the mouse down to select.
    QTest::mousePress(edit.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(follower->userIsScrolling());
  }

  void clampsToTheDocument() {
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("short"));
    SpokenWordHighlight h(&edit);
    // In "short" (length 5), a span of 100 from 3 is cut to the 2 characters that remain.
    h.show(3, 100);
    QCOMPARE(h.start(), 3);
    QCOMPARE(h.length(), 2);
    // A negative start is moved up to 0.
    h.show(-4, 2);
    QCOMPARE(h.start(), 0);
    // A start past the end leaves length 0, and then no extra selection is added at all.
    h.show(50, 2);
    QCOMPARE(h.length(), 0);
    QVERIFY(edit.extraSelections().isEmpty());
  }
};

ORLAVO_WIDGET_TEST_MAIN(tst_SpokenWordHighlight)
#include "tst_SpokenWordHighlight.moc"
