// Web addresses are marked in the blocks the editor shows, wherever it has been scrolled.
#include "TestEnvironment.h"

#include "documents/ui/LinkHighlighter.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

using namespace orlavo;

namespace {

constexpr int kLines = 1200;
constexpr int kTallParagraph = 600; // a line of its own, wrapped over several screens

QString address(int line) {
  return QStringLiteral("http://example.com/%1").arg(line);
}

QString documentText() {
  QStringList lines;
  for (int i = 0; i < kLines; ++i) {
    if (i == kTallParagraph) {
      QString tall = address(i) + u' ';
      for (int w = 0; w < 2000; ++w)
        tall += QStringLiteral("word ");
      lines << tall + address(-i);
    } else {
      lines << QStringLiteral("line %1 ").arg(i) + address(i);
    }
  }
  return lines.join(u'\n');
}

// The addresses the highlighter marked.
QSet<QString> marked(const QTextEdit &editor) {
  QSet<QString> found;
  for (const QTextEdit::ExtraSelection &s : editor.extraSelections())
    if (s.format.fontUnderline())
      found.insert(s.cursor.selectedText());
  return found;
}

// The addresses in the blocks that show in the viewport, found through the caret's
// rectangle at each block's start and end.
QSet<QString> shown(const QTextEdit &editor) {
  const QRect view = editor.viewport()->rect();
  QSet<QString> found;
  for (QTextBlock b = editor.document()->begin(); b.isValid(); b = b.next()) {
    QTextCursor start(b);
    QTextCursor end(b);
    end.movePosition(QTextCursor::EndOfBlock);
    const int top = editor.cursorRect(start).top();
    const int bottom = editor.cursorRect(end).bottom();
    if (bottom < view.top() || top > view.bottom())
      continue;
    const int line = b.blockNumber();
    found.insert(address(line));
    if (line == kTallParagraph)
      found.insert(address(-line));
  }
  return found;
}

} // namespace

class tst_LinkHighlighter : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void theShownBlocksAreMarkedWhereverTheViewGoes_data() {
    QTest::addColumn<QList<int>>("scrollTo"); // vertical scroll values, in order; -1 the end
    QTest::newRow("top") << QList<int>{0};
    QTest::newRow("a little down") << QList<int>{0, 37, 90};
    QTest::newRow("the end") << QList<int>{-1};
    QTest::newRow("back to the top from the end") << QList<int>{-1, 0};
    QTest::newRow("inside a paragraph taller than the view") << QList<int>{-2};
  }

  void theShownBlocksAreMarkedWhereverTheViewGoes() {
    QFETCH(QList<int>, scrollTo);
    QTextEdit editor;
    editor.resize(420, 240);
    editor.setPlainText(documentText());
    LinkHighlighter links(&editor);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The whole text laid out, so that the scroll bar knows where the end is.
    editor.document()->documentLayout()->blockBoundingRect(editor.document()->lastBlock());
    QCoreApplication::processEvents();
    QScrollBar *bar = editor.verticalScrollBar();
    for (int value : scrollTo) {
      if (value == -1) {
        value = bar->maximum();
      } else if (value == -2) {
        // A little below the tall paragraph's top: neither its start nor its end shows.
        const QTextBlock tall = editor.document()->findBlockByNumber(kTallParagraph);
        value = int(editor.document()->documentLayout()->blockBoundingRect(tall).top()) + 300;
      }
      bar->setValue(value);
      links.refresh();
      const QSet<QString> expected = shown(editor);
      QVERIFY(!expected.isEmpty());
      QCOMPARE(marked(editor), expected);
      QCOMPARE(links.visibleLinkCount(), expected.size());
    }
  }
};

ORLAVO_WIDGET_TEST_MAIN(tst_LinkHighlighter)
#include "tst_LinkHighlighter.moc"
