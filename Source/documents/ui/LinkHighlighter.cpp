#include "documents/ui/LinkHighlighter.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

#include <algorithm>

namespace orlavo {

namespace {
constexpr int kRefreshDelayMs = 150;
const int kLinkProperty = QTextFormat::UserProperty + 1;
// Blocks walked from the last top before the editor is asked instead (a jump far away).
constexpr int kLongestWalk = 400;
} // namespace

LinkHighlighter::LinkHighlighter(QTextEdit *editor) : QObject(editor), m_editor(editor) {
  m_refresh.setSingleShot(true);
  m_refresh.setInterval(kRefreshDelayMs);
  connect(&m_refresh, &QTimer::timeout, this, &LinkHighlighter::refresh);
  auto later = [this] { m_refresh.start(); };
  connect(editor->document(), &QTextDocument::contentsChanged, this, later);
  connect(editor, &QTextEdit::textChanged, this, later);
  connect(editor->verticalScrollBar(), &QScrollBar::valueChanged, this, later);
  connect(editor->horizontalScrollBar(), &QScrollBar::valueChanged, this, later);
  m_viewport = editor->viewport();
  m_viewport->installEventFilter(this);
}

// The shown blocks are found from their laid-out rectangles. Asking the editor for the
// cursor at the view's corners would also work out the character attributes of the blocks
// there, which the text engine keeps: as a long reading scrolled on, memory grew by every
// block that had passed the top or the bottom of the view.
QTextBlock LinkHighlighter::firstShownBlock() const {
  QTextDocument *doc = m_editor->document();
  const QAbstractTextDocumentLayout *layout = doc->documentLayout();
  const qreal top = m_editor->verticalScrollBar()->value();
  QTextBlock b = doc->findBlockByNumber(std::clamp(m_topBlockNumber, 0, doc->blockCount() - 1));
  for (int steps = 0; b.isValid(); ++steps) {
    if (steps > kLongestWalk)
      return m_editor->cursorForPosition(QPoint(0, 0)).block();
    const QRectF r = layout->blockBoundingRect(b);
    if (r.top() > top && b.previous().isValid())
      b = b.previous();
    else if (r.bottom() <= top && b.next().isValid())
      b = b.next();
    else
      break;
  }
  return b;
}

void LinkHighlighter::refresh() {
  QTextDocument *doc = m_editor->document();
  const QAbstractTextDocumentLayout *layout = doc->documentLayout();
  const QTextBlock first = firstShownBlock();
  m_topBlockNumber = first.blockNumber();
  const qreal bottom = m_editor->verticalScrollBar()->value() + m_editor->viewport()->height();
  QList<QTextEdit::ExtraSelection> marks;
  // Keep the selections other parts put there (none of them carry the link mark).
  for (const QTextEdit::ExtraSelection &s : m_editor->extraSelections())
    if (!s.format.hasProperty(kLinkProperty))
      marks.append(s);
  int links = 0;
  const QColor linkColour = m_editor->palette().color(QPalette::Link);
  for (QTextBlock b = first; b.isValid() && layout->blockBoundingRect(b).top() < bottom; b = b.next()) {
    for (const editorlogic::WebAddress &a : editorlogic::findWebAddresses(b.text())) {
      QTextEdit::ExtraSelection s;
      s.cursor = QTextCursor(doc);
      s.cursor.setPosition(b.position() + a.start);
      s.cursor.setPosition(b.position() + a.start + a.length, QTextCursor::KeepAnchor);
      s.format.setFontUnderline(true);
      s.format.setForeground(linkColour);
      s.format.setProperty(kLinkProperty, a.address);
      marks.append(s);
      ++links;
    }
  }
  m_visibleLinks = links;
  m_editor->setExtraSelections(marks);
}

QString LinkHighlighter::addressAt(const QPoint &viewportPos) const {
  const QTextCursor at = m_editor->cursorForPosition(viewportPos);
  // cursorForPosition gives the nearest gap; the character under the point must lie
  // inside the address, so a click past the end of a line does not count.
  const QRectF caret = m_editor->cursorRect(at);
  const int pos = at.position() - (viewportPos.x() < caret.left() ? 1 : 0);
  for (const QTextEdit::ExtraSelection &s : m_editor->extraSelections()) {
    if (!s.format.hasProperty(kLinkProperty))
      continue;
    if (pos >= s.cursor.selectionStart() && pos < s.cursor.selectionEnd())
      return s.format.property(kLinkProperty).toString();
  }
  return {};
}

bool LinkHighlighter::eventFilter(QObject *watched, QEvent *e) {
  // The editor may be half destroyed when its viewport's last events arrive: look only
  // at mouse buttons, and at the viewport kept from the start.
  const bool button = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease;
  if (!button || watched != m_viewport)
    return QObject::eventFilter(watched, e);
  if (e->type() == QEvent::MouseButtonPress) {
    auto *me = static_cast<QMouseEvent *>(e);
    m_pressedButton = me->button();
    m_pressedAddress = addressAt(me->position().toPoint());
  } else if (e->type() == QEvent::MouseButtonRelease) {
    auto *me = static_cast<QMouseEvent *>(e);
    const QString address = addressAt(me->position().toPoint());
    const bool complete =
        !address.isEmpty() && me->button() == m_pressedButton && address == m_pressedAddress;
    m_pressedAddress.clear();
    m_pressedButton = Qt::NoButton;
    if (complete) {
      Q_EMIT linkClicked(address, me->globalPosition().toPoint());
      return me->button() == Qt::RightButton; // the link menu replaces the editor menu
    }
  }
  return QObject::eventFilter(watched, e);
}

} // namespace orlavo
