#pragma once

#include <QString>

class QAction;
class QLabel;
class QTextEdit;
class QWidget;

namespace orlavo {

struct AppFolders;
struct ProgramOptions;

// The main window's controls that the spelling commands drive. The window owns them;
// they outlive the commands.
struct SpellWidgets {
  QTextEdit *TEXT = nullptr;
  QAction *Edit_Speller_Action = nullptr;
  QLabel *Status_Action = nullptr;
};

// What the spelling commands ask of the main window besides its controls.
class SpellWindowApi {
public:
  virtual ~SpellWindowApi() = default;
  virtual QWidget *dialogParent() = 0;
  // Language text n and message text n of the current language.
  virtual QString Lng(int n) const = 0;
  virtual QString MessageText(int n) const = 0;
  virtual int MessageDialog(const QString &text, int iconKind, const QString &caption, int buttonsKind) = 0;
  // The [Speller] options (language, change count, the words passed over); the
  // spelling options dialog changes them in place.
  virtual ProgramOptions &programOptions() = 0;
  virtual const AppFolders &folders() const = 0;
};

} // namespace orlavo
