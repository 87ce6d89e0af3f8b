#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

class QAbstractButton;
class QAction;

namespace orlavo {

// Links a menu item or a button to the action it runs. Activating the client runs the
// action. The client follows the action's state, but only the properties that change
// on the action are copied, so a caption set on the client alone (a translated menu
// item) stays until the action's own caption changes.
class ActionLink : public QObject {
  Q_OBJECT
public:
  // A menu item: follows caption, hints, enabled, visible, check state, icon and shortcut.
  // The item shows the action's shortcut but only the action answers the key: where
  // the item's copy of the key makes it ambiguous (the menu bar keeps the focus after a
  // menu was closed with Esc), the key still runs the action once.
  static ActionLink *linkItem(QAction *item, QAction *action);
  // A toolbar button: follows the enabled state of the action.
  static ActionLink *linkButton(QAbstractButton *button, QAction *action);

  QAction *action() const { return m_action; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  struct State {
    QString text, statusTip, toolTip;
    bool enabled = true, visible = true, checkable = false, checked = false;
    qint64 iconKey = 0;
    QList<QKeySequence> shortcuts;
  };

  ActionLink(QObject *client, QAction *action);
  static State stateOf(const QAction *action);
  void syncItem(bool all);

  QAction *m_action;
  QAction *m_item = nullptr;
  State m_last;
};

} // namespace orlavo
