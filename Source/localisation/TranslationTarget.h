#pragma once

#include <QString>
#include <QStringView>

namespace orlavo {

// Where a translated text goes on a control.
enum class TextSlot : unsigned char {
  Caption, // caption of a control; for the window itself (empty control name) its title bar
  Hint,    // hint (tool tip) of a control or action
  Title,   // title of a file dialog
  Page,    // name of a notebook page (index = page number)
};

// What the language routines write to. The windows implement it over their controls
// found by objectName; tests implement it with a recording fake.
//
// Window names: empty for the main window, otherwise the window's class name
// ("TfrmMessage", "TfrmPref", ...).
class TranslationTarget {
public:
  virtual ~TranslationTarget() = default;

  virtual void setText(const QString &window, const QString &control, TextSlot slot, int index,
                       const QString &text) = 0;
  // Dialogs created on demand: false until the dialog has been created.
  virtual bool windowExists(const QString &window) const = 0;
  // The record dialog takes the system's dialog font face before its texts.
  virtual void useDialogFontFace(const QString &window) = 0;

  // The document name (DocFileName) and the caption built from it.
  virtual QString documentName() const = 0;
  virtual void setDocumentName(const QString &name) = 0;
  virtual void updateWindowCaption() = 0;

  virtual void rebuildStyleMenu() = 0;
  // Runs the information panel's open/close command once.
  virtual void toggleInfoPanel() = 0;
  // The Type and Read part of the status text ("" while the mode is off).
  virtual QString typeAndReadStatusText() const = 0;
  virtual void updateMenuBar() = 0;
  // Brings the preferences dialog to the front when it is showing.
  virtual void raisePreferencesIfShowing() = 0;
  virtual void writeLog(const QString &line) = 0;
};

} // namespace orlavo
