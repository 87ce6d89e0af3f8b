/*
 * Mirrors a MessageList in a QListWidget, one row per message, and keeps that list laid over a
 * client widget. The changed callback rewrites single rows, and event filters refit the list
 * whenever it is shown or the client moves or resizes.
 */
#include "localisation/ui/MessageListView.h"

#include "localisation/MessageList.h"

#include <QEvent>
#include <QListWidget>

namespace orlavo {

MessageListView::MessageListView(QListWidget *list, MessageList &messages, QWidget *clientArea,
                                 QObject *parent)
    : QObject(parent), m_list(list), m_messages(messages), m_client(clientArea) {
  m_list->clear();
  for (int i = 0; i < messages.count(); ++i)
    m_list->addItem(messages.text(i));
  // Only existing rows are rewritten; a message number at or past the row count is ignored.
  m_messages.changed = [this](int n) {
    if (m_list && n < m_list->count())
      m_list->item(n)->setText(m_messages.text(n));
  };
  if (m_client) {
    // With the client's parent shared, fit can copy the client's geometry as it is, because both
    // widgets then use the same coordinates.
    if (m_list->parentWidget() != m_client->parentWidget())
      m_list->setParent(m_client->parentWidget());
    m_client->installEventFilter(this);
  }
  // Whoever shows the list (F6 too), it comes up over the client area.
  m_list->installEventFilter(this);
}

MessageListView::~MessageListView() {
  // The callback captures this, so it is cleared before the view goes.
  m_messages.changed = nullptr;
}

void MessageListView::fit() {
  if (!m_list || !m_client)
    return;
  m_list->setGeometry(m_client->geometry());
}

void MessageListView::showOverClient() {
  fit();
  m_list->show();
  m_list->raise();
}

void MessageListView::toggle() {
  if (!m_list->isHidden()) {
    m_list->hide();
  } else {
    showOverClient();
  }
}

bool MessageListView::eventFilter(QObject *watched, QEvent *e) {
  // isHidden, not isVisible: the list is placed before the main window is first shown.
  if (watched == m_list && e->type() == QEvent::Show) {
    fit();
    m_list->raise();
  }
  if (watched == m_client && (e->type() == QEvent::Resize || e->type() == QEvent::Move) && m_list &&
      !m_list->isHidden())
    fit();
  return QObject::eventFilter(watched, e);
}

} // namespace orlavo
