#pragma once

#include <QObject>
#include <QPointer>

class QListWidget;
class QWidget;

namespace orlavo {

class MessageList;

// Shows the message list in a list box, one row per message number, kept up to date.
// In language debug mode the list lies over the client area so that a translator sees
// which entry fed which message; F6 hides and shows it.
class MessageListView : public QObject {
  Q_OBJECT
public:
  MessageListView(QListWidget *list, MessageList &messages, QWidget *clientArea, QObject *parent = nullptr);
  ~MessageListView() override;

  // Puts the list over the client area, visible and in front.
  void showOverClient();
  void toggle();

protected:
  bool eventFilter(QObject *watched, QEvent *e) override;

private:
  void fit();
  QPointer<QListWidget> m_list;
  MessageList &m_messages;
  QPointer<QWidget> m_client;
};

} // namespace orlavo
