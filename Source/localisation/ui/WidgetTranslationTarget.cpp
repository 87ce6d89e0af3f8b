/*
 * Resolves the language routines' window and control names to live Qt objects and puts translated
 * texts on them. findWindow looks in a cache, then among the main window's descendants, then among
 * top-level widgets. findControl indexes a window's named objects once, breadth-first, and setText
 * routes each text through applyText by the object's kind. Control names that resolve to nothing
 * are collected in m_missing. The remaining operations forward to the Hooks given at construction
 * and do nothing, or return an empty string, when a hook is unset.
 */
#include "localisation/ui/WidgetTranslationTarget.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBox>

#include <deque>

namespace orlavo {

namespace {

bool isNamedWindow(const QWidget *w, const QString &name) {
  // Matches the class name, bare or after "::", or the object name; popup menus are windows in Qt
  // but never match.
  if (!w->isWindow() || qobject_cast<const QMenu *>(w))
    return false;
  const QString className = QString::fromLatin1(w->metaObject()->className());
  // "TfrmPref" is the class; its object is named "frmPref" as forms name their instances.
  return className == name || className.endsWith(QStringLiteral("::") + name) || w->objectName() == name ||
         (name.startsWith(u'T') && w->objectName() == name.mid(1));
}

// Every named object of a window, first found first, without entering other windows
// (dialogs owned by the main window) but with the window's menus.
QHash<QString, QObject *> indexControls(QWidget *window) {
  QHash<QString, QObject *> index;
  std::deque<QObject *> queue(window->children().begin(), window->children().end());
  while (!queue.empty()) {
    QObject *o = queue.front();
    queue.pop_front();
    // Another window is skipped with its whole subtree, since its children are never queued; menus
    // are still walked.
    if (auto *w = qobject_cast<QWidget *>(o); w && w->isWindow() && !qobject_cast<QMenu *>(w))
      continue;
    // In breadth-first order, the shallowest object wins when two share a name.
    if (!o->objectName().isEmpty() && !index.contains(o->objectName()))
      index.insert(o->objectName(), o);
    queue.insert(queue.end(), o->children().begin(), o->children().end());
  }
  return index;
}

} // namespace

WidgetTranslationTarget::WidgetTranslationTarget(QWidget *mainWindow, Hooks hooks)
    : m_main(mainWindow), m_hooks(std::move(hooks)) {}

QWidget *WidgetTranslationTarget::findWindow(const QString &window) const {
  if (window.isEmpty())
    return m_main;
  // The cached pointer is null once its window is deleted, and the name is checked again before it
  // is returned.
  if (QWidget *known = m_windows.value(window); known && isNamedWindow(known, window))
    return known;
  QWidget *found = nullptr;
  if (m_main) {
    const QList<QWidget *> owned = m_main->findChildren<QWidget *>();
    for (QWidget *w : owned)
      if (isNamedWindow(w, window)) {
        found = w;
        break;
      }
  }
  if (!found) {
    // A window that is not a descendant of the main window can only be found here.
    const QList<QWidget *> topLevel = QApplication::topLevelWidgets();
    for (QWidget *w : topLevel)
      if (isNamedWindow(w, window)) {
        found = w;
        break;
      }
  }
  // A window not found is looked for again: it may be made later.
  if (found)
    m_windows.insert(window, found);
  return found;
}

QObject *WidgetTranslationTarget::findControl(const QString &window, const QString &control) const {
  QWidget *w = findWindow(window);
  if (!w)
    return nullptr;
  // The index is built on the first lookup for this window name and then kept, so an object
  // created or renamed later is not found through it.
  auto it = m_controls.find(window);
  if (it == m_controls.end())
    it = m_controls.insert(window, indexControls(w));
  return it->value(control, nullptr);
}

void WidgetTranslationTarget::applyText(QObject *object, TextSlot slot, int index, const QString &text) {
  switch (slot) {
  // The checks run from the most specific kind: QAction and QMenu come before the QWidget cases,
  // and any other object gets a dynamic "text" property.
  case TextSlot::Caption:
    if (auto *a = qobject_cast<QAction *>(object))
      a->setText(text);
    else if (auto *m = qobject_cast<QMenu *>(object))
      m->setTitle(text);
    else if (auto *b = qobject_cast<QAbstractButton *>(object))
      b->setText(text);
    else if (auto *l = qobject_cast<QLabel *>(object))
      l->setText(text);
    else if (auto *g = qobject_cast<QGroupBox *>(object))
      g->setTitle(text);
    else if (auto *w = qobject_cast<QWidget *>(object); w && w->isWindow())
      w->setWindowTitle(text);
    else
      object->setProperty("text", text);
    break;
  case TextSlot::Hint:
    // A hint goes to both the tooltip and the status-bar tip; for a menu it goes on the menu's
    // action, which stands for the menu in its parent.
    if (auto *a = qobject_cast<QAction *>(object)) {
      a->setToolTip(text);
      a->setStatusTip(text);
    } else if (auto *m = qobject_cast<QMenu *>(object)) {
      m->menuAction()->setToolTip(text);
      m->menuAction()->setStatusTip(text);
    } else if (auto *w = qobject_cast<QWidget *>(object)) {
      w->setToolTip(text);
      w->setStatusTip(text);
    } else {
      object->setProperty("toolTip", text);
    }
    break;
  case TextSlot::Title:
    if (auto *w = qobject_cast<QWidget *>(object))
      w->setWindowTitle(text);
    else
      object->setProperty("windowTitle", text);
    break;
  case TextSlot::Page:
    if (auto *tabs = qobject_cast<QTabWidget *>(object)) {
      // An index past the last tab or tool-box item is ignored; for a stack, widget() returns null
      // when there is no page at that index.
      if (index < tabs->count())
        tabs->setTabText(index, text);
    } else if (auto *stack = qobject_cast<QStackedWidget *>(object)) {
      if (QWidget *page = stack->widget(index))
        page->setWindowTitle(text);
    } else if (auto *box = qobject_cast<QToolBox *>(object)) {
      if (index < box->count())
        box->setItemText(index, text);
    }
    break;
  }
}

void WidgetTranslationTarget::setText(const QString &window, const QString &control, TextSlot slot, int index,
                                      const QString &text) {
  QWidget *w = findWindow(window);
  if (!w)
    return;
  // An empty control name means the window itself, whatever the slot.
  if (control.isEmpty()) {
    w->setWindowTitle(text);
    return;
  }
  // Example: control SaveDlg with slot Title stores the text as property SaveDlgTitle on the
  // window even when no such control exists, which is why a missing Title control is not recorded.
  if (slot == TextSlot::Title)
    w->setProperty((control + QStringLiteral("Title")).toLatin1().constData(), text);
  if (QObject *o = findControl(window, control))
    applyText(o, slot, index, text);
  else if (slot != TextSlot::Title)
    m_missing << (window.isEmpty() ? control : window + u'.' + control);
}

bool WidgetTranslationTarget::windowExists(const QString &window) const {
  return findWindow(window) != nullptr;
}

void WidgetTranslationTarget::useDialogFontFace(const QString &window) {
  if (QWidget *w = findWindow(window)) {
    QFont f = w->font();
    // Only the family changes; the size and weight of the window's font stay.
    f.setFamily(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    w->setFont(f);
  }
}

QString WidgetTranslationTarget::documentName() const {
  return m_hooks.documentName ? m_hooks.documentName() : QString();
}

void WidgetTranslationTarget::setDocumentName(const QString &name) {
  if (m_hooks.setDocumentName)
    m_hooks.setDocumentName(name);
}

void WidgetTranslationTarget::updateWindowCaption() {
  if (m_hooks.updateWindowCaption)
    m_hooks.updateWindowCaption();
}

void WidgetTranslationTarget::rebuildStyleMenu() {
  if (m_hooks.rebuildStyleMenu)
    m_hooks.rebuildStyleMenu();
}

void WidgetTranslationTarget::toggleInfoPanel() {
  if (m_hooks.toggleInfoPanel)
    m_hooks.toggleInfoPanel();
}

QString WidgetTranslationTarget::typeAndReadStatusText() const {
  return m_hooks.typeAndReadStatusText ? m_hooks.typeAndReadStatusText() : QString();
}

void WidgetTranslationTarget::updateMenuBar() {
  if (m_hooks.updateMenuBar)
    m_hooks.updateMenuBar();
}

void WidgetTranslationTarget::raisePreferencesIfShowing() {
  QWidget *pref = findWindow(QStringLiteral("TfrmPref"));
  if (pref && pref->isVisible()) {
    pref->raise();
    pref->activateWindow();
  }
}

void WidgetTranslationTarget::writeLog(const QString &line) {
  if (m_hooks.writeLog)
    m_hooks.writeLog(line);
}

} // namespace orlavo
