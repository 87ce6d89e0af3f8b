#pragma once

#include "localisation/TranslationTarget.h"

#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace orlavo {

// The language routines' target over real windows: a window is the main window (name "")
// or a dialog found by its class name ("TfrmPref"), a control is found by its objectName
// inside that window (not inside other windows it owns). A control that does not exist
// is skipped; a file dialog title whose dialog does not exist yet is kept as the
// window's property "<control>Title" for the code that creates that dialog.
class WidgetTranslationTarget : public TranslationTarget {
public:
  // The main window's own operations that the language routines call.
  struct Hooks {
    std::function<QString()> documentName;
    std::function<void(const QString &)> setDocumentName;
    std::function<void()> updateWindowCaption;
    std::function<void()> rebuildStyleMenu;
    std::function<void()> toggleInfoPanel;
    std::function<QString()> typeAndReadStatusText;
    std::function<void()> updateMenuBar;
    std::function<void(const QString &)> writeLog;
  };

  WidgetTranslationTarget(QWidget *mainWindow, Hooks hooks);

  void setText(const QString &window, const QString &control, TextSlot slot, int index,
               const QString &text) override;
  bool windowExists(const QString &window) const override;
  void useDialogFontFace(const QString &window) override;
  QString documentName() const override;
  void setDocumentName(const QString &name) override;
  void updateWindowCaption() override;
  void rebuildStyleMenu() override;
  void toggleInfoPanel() override;
  QString typeAndReadStatusText() const override;
  void updateMenuBar() override;
  void raisePreferencesIfShowing() override;
  void writeLog(const QString &line) override;

  QWidget *findWindow(const QString &window) const;
  QObject *findControl(const QString &window, const QString &control) const;
  // Controls asked for that did not exist (for checks of the windows).
  const QStringList &missing() const { return m_missing; }

  // Puts a text on one object as its kind takes it.
  static void applyText(QObject *object, TextSlot slot, int index, const QString &text);

private:
  QPointer<QWidget> m_main;
  Hooks m_hooks;
  mutable QHash<QString, QHash<QString, QObject *>> m_controls; // window -> objectName -> control
  // Windows found by name: each text names its window, and finding one walks every widget
  // of the main window.
  mutable QHash<QString, QPointer<QWidget>> m_windows;
  QStringList m_missing;
};

} // namespace orlavo
