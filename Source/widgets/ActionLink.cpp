/*
 * Ties a menu item or a button to the QAction it runs, with the link as a child of the client so
 * it lives as long as the client. linkItem copies the action's whole state once, then on each
 * change copies only the properties that differ from the snapshot in m_last. linkButton follows
 * only the enabled state. For menu items, an event filter on both the item and the action turns
 * shortcut events into a single trigger.
 */
#include "widgets/ActionLink.h"

#include <QAbstractButton>
#include <QAction>
#include <QShortcutEvent>

namespace orlavo {

ActionLink::ActionLink(QObject *client, QAction *action) : QObject(client), m_action(action) {}

ActionLink::State ActionLink::stateOf(const QAction *action) {
  State s;
  s.text = action->text();
  s.statusTip = action->statusTip();
  s.toolTip = action->toolTip();
  s.enabled = action->isEnabled();
  s.visible = action->isVisible();
  s.checkable = action->isCheckable();
  s.checked = action->isChecked();
  // Icons are compared through their cache key, so syncItem can tell whether the icon changed
  // without holding an icon of its own.
  s.iconKey = action->icon().cacheKey();
  s.shortcuts = action->shortcuts();
  return s;
}

ActionLink *ActionLink::linkItem(QAction *item, QAction *action) {
  auto *link = new ActionLink(item, action);
  link->m_item = item;
  // The item is only ever reached through its menu; the action holds the window-wide key.
  item->setShortcutContext(Qt::WidgetShortcut);
  link->syncItem(true);
  connect(action, &QAction::changed, link, [link] { link->syncItem(false); });
  // The item's triggered signal runs the action, so the action's own handlers do the work.
  connect(item, &QAction::triggered, action, [action] { action->trigger(); });
  item->installEventFilter(link);
  action->installEventFilter(link);
  return link;
}

bool ActionLink::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::Shortcut || !m_item)
    return QObject::eventFilter(watched, event);
  // The key reached the item, or reached the action as ambiguous because the item holds
  // the same key: either way it is this one command, run once.
  const bool ambiguous = static_cast<QShortcutEvent *>(event)->isAmbiguous();
  // The event is consumed in both cases; a disabled action simply runs nothing.
  if (watched == m_item || (watched == m_action && ambiguous)) {
    if (m_action->isEnabled())
      m_action->trigger();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

ActionLink *ActionLink::linkButton(QAbstractButton *button, QAction *action) {
  auto *link = new ActionLink(button, action);
  button->setEnabled(action->isEnabled());
  connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
  connect(button, &QAbstractButton::clicked, action, [action] { action->trigger(); });
  return link;
}

void ActionLink::syncItem(bool all) {
  const State now = stateOf(m_action);
  // Example: a translated caption set on the item stays when the action changes only its enabled
  // state, because the action's text still equals m_last.text.
  if (all || now.text != m_last.text)
    m_item->setText(now.text);
  if (all || now.statusTip != m_last.statusTip)
    m_item->setStatusTip(now.statusTip);
  if (all || now.toolTip != m_last.toolTip)
    m_item->setToolTip(now.toolTip);
  if (all || now.enabled != m_last.enabled)
    m_item->setEnabled(now.enabled);
  if (all || now.visible != m_last.visible)
    m_item->setVisible(now.visible);
  if (all || now.checkable != m_last.checkable)
    m_item->setCheckable(now.checkable);
  if (all || now.checked != m_last.checked)
    m_item->setChecked(now.checked);
  if (all || now.iconKey != m_last.iconKey)
    m_item->setIcon(m_action->icon());
  if (all || now.shortcuts != m_last.shortcuts)
    m_item->setShortcuts(now.shortcuts);
  m_last = now;
}

} // namespace orlavo
