#pragma once

#include "documents/EditorLogic.h"

#include <QObject>
#include <QPoint>
#include <QTextBlock>
#include <QTimer>

class QTextEdit;

namespace orlavo {

// Shows the web addresses in the editor as links and reports a complete click on one
// (press and release of the same button on the same link). The marks are display
// only: they are not part of the document, its undo history or what is saved. Only
// the visible paragraphs are scanned, so a large document costs nothing more.
class LinkHighlighter : public QObject {
  Q_OBJECT
public:
  explicit LinkHighlighter(QTextEdit *editor);

  // The address under a viewport point, or empty.
  QString addressAt(const QPoint &viewportPos) const;
  // Refresh the marks now (normally done shortly after a change or scroll).
  void refresh();
  int visibleLinkCount() const { return m_visibleLinks; }

Q_SIGNALS:
  void linkClicked(const QString &address, const QPoint &globalPos);

protected:
  bool eventFilter(QObject *watched, QEvent *e) override;

private:
  // The first block the viewport shows.
  QTextBlock firstShownBlock() const;

  QTextEdit *m_editor;
  QWidget *m_viewport = nullptr;
  QTimer m_refresh;
  // Where the last refresh found the top of the view: the next one walks from there.
  int m_topBlockNumber = 0;
  QString m_pressedAddress;
  Qt::MouseButton m_pressedButton = Qt::NoButton;
  int m_visibleLinks = 0;
};

} // namespace orlavo
