/*
 * Checks a shown window's accessibility tree and Tab order, so widget tests can find controls a
 * screen reader cannot name and tab stops a user cannot see. collect recurses from the window's
 * QAccessible interface and skips hidden subtrees and scroll bars. It reports each interactive or
 * Tab-reachable control that has no name of its own and no named Label relation. tabCycle moves
 * real focus with simulated Tab presses, so the window must be shown with a focus widget.
 * tabStopsOutsideWindow then tests the widgets it returns against ancestor clipping and the window
 * rectangle.
 */
#include "AccessibilityCheck.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

namespace orlavo::test {

namespace {

// Roles treated as controls even when Tab cannot reach them.
bool isInteractive(QAccessible::Role role) {
  switch (role) {
  case QAccessible::PushButton:
  case QAccessible::CheckBox:
  case QAccessible::RadioButton:
  case QAccessible::ComboBox:
  case QAccessible::EditableText:
  case QAccessible::SpinBox:
  case QAccessible::Slider:
  case QAccessible::Dial:
  case QAccessible::ButtonMenu:
  case QAccessible::ButtonDropDown:
  case QAccessible::ButtonDropGrid:
  case QAccessible::List:
  case QAccessible::Table:
  case QAccessible::Tree:
  case QAccessible::PageTabList:
  case QAccessible::ProgressBar:
  case QAccessible::Link:
    return true;
  default:
    return false;
  }
}

QString roleName(QAccessible::Role role) {
  return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

// Joins names from the window down, using the class name where objectName is empty: an unnamed
// QPushButton in a frame "form" in window "dlg" gives "dlg/form/QPushButton". The walk stops at
// the first window, so an owner window is never included.
QString pathOf(QObject *object) {
  QStringList names;
  for (QObject *o = object; o; o = o->parent()) {
    names.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                            : o->objectName());
    if (o->isWidgetType() && static_cast<QWidget *>(o)->isWindow())
      break;
  }
  return names.join(u'/');
}

// A Label relation whose target has a non-blank name also counts as naming the control, as a
// QLabel buddy does.
bool hasLabel(QAccessibleInterface *iface) {
  const auto labels = iface->relations(QAccessible::Label);
  for (const auto &label : labels)
    if (label.first && !label.first->text(QAccessible::Name).trimmed().isEmpty())
      return true;
  return false;
}

void collect(QAccessibleInterface *iface, QStringList &unnamed, int depth) {
  // Recursion stops past depth 64, whatever the tree's shape.
  if (!iface || !iface->isValid() || depth > 64)
    return;
  const QAccessible::State state = iface->state();
  // Returning here skips the node's children as well, so nothing under a hidden node is reported.
  if (state.invisible || state.offscreen)
    return;
  const QAccessible::Role role = iface->role();
  if (role == QAccessible::ScrollBar)
    return;
  // Whatever Tab can reach is a control, whatever its kind.
  const auto *widget = qobject_cast<const QWidget *>(iface->object());
  const bool tabStop = widget && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled();
  if ((isInteractive(role) || tabStop) && iface->text(QAccessible::Name).trimmed().isEmpty() &&
      !hasLabel(iface))
    unnamed << roleName(role) + u' ' + pathOf(iface->object());
  for (int i = 0; i < iface->childCount(); ++i)
    collect(iface->child(i), unnamed, depth + 1);
}

// Editors that insert Tab as text; tabCycle sends them Ctrl+Tab to move focus on.
bool takesTab(QWidget *w) {
  if (auto *edit = qobject_cast<QTextEdit *>(w))
    return !edit->tabChangesFocus() && !edit->isReadOnly();
  if (auto *edit = qobject_cast<QPlainTextEdit *>(w))
    return !edit->tabChangesFocus() && !edit->isReadOnly();
  return false;
}

} // namespace

QStringList unnamedControls(QWidget *window) {
  QStringList unnamed;
  collect(QAccessible::queryAccessibleInterface(window), unnamed, 0);
  return unnamed;
}

QList<QWidget *> tabCycle(QWidget *window, int maxSteps) {
  QList<QWidget *> visited;
  // With no focus widget in the window the result is empty.
  QWidget *start = window->focusWidget();
  if (!start)
    return visited;
  visited << start;
  for (int i = 0; i < maxSteps; ++i) {
    QWidget *now = QApplication::focusWidget();
    if (!now)
      break;
    QTest::keyClick(now, Qt::Key_Tab, takesTab(now) ? Qt::ControlModifier : Qt::NoModifier);
    QWidget *next = QApplication::focusWidget();
    // The loop ends when focus is lost, comes back to the start, or stays put, as it does with a
    // single stop.
    if (!next || next == start || next == now)
      break;
    visited << next;
  }
  return visited;
}

QStringList tabStopsOutsideWindow(QWidget *window, const QList<QWidget *> &cycle) {
  QStringList outside;
  for (QWidget *w : cycle) {
    const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
    // Every parent clips: the part of the widget that its parents show.
    QRect shown = inWindow;
    for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
      shown &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    // A child at x=50 and 100 wide inside a parent at x=0 and 120 wide is shown only 70 wide, so
    // it is reported.
    if (!w->isVisible() || shown != inWindow || !window->rect().contains(inWindow))
      outside << pathOf(w);
  }
  return outside;
}

} // namespace orlavo::test
