#pragma once

#include <QString>

class QAction;
class QTextEdit;
class QWidget;

namespace orlavo {

struct AppFolders;
class LanguageModule;
struct ProgramOptions;

// The main window's controls that the preferences show and change. The window owns
// them; they outlive the dialog.
struct PreferencesWidgets {
  QTextEdit *TEXT = nullptr;
  QAction *StandardToolbar_Action = nullptr;
  QAction *FormatToolBar_Action = nullptr;
  QAction *SpeechToolbar_Action = nullptr;
  QAction *VoiceToolbar_Action = nullptr;
  QAction *View_Status_Menu_Item = nullptr;
  QAction *WordWrap_Action = nullptr;
  QWidget *ProgramStatusBar = nullptr;
};

// What the preferences dialog asks of the main window besides its controls.
class PreferencesWindowApi {
public:
  virtual ~PreferencesWindowApi() = default;
  virtual ProgramOptions &programOptions() = 0;
  virtual const AppFolders &folders() const = 0;
  virtual LanguageModule &language() = 0;
  // Applies the current language to every window, or to one dialog ("Pref").
  virtual void LoadLanguage() = 0;
  virtual void TranslateDialog(const QString &name) = 0;
  virtual void SaveOptions() = 0;
  // Speaks spoken-help text number n.
  virtual void readHelp(int number) = 0;
  // Shows a topic of the help file in the help window.
  virtual void ShowHelpTopic(const QString &topic) = 0;
  // Gives the editor the options' default font (every character), background colour
  // and word wrap; the caret stays where it was.
  virtual void applyEditorAppearance() = 0;
  // The language information of a file of Languages/, shown modally.
  virtual void showLanguageInfo(const QString &fileName) = 0;
  // The spelling operations: the spelling options, a custom word list, and the
  // dictionary chosen in the list (tells when none is installed for it).
  virtual void AdvancedSpellingOptions() = 0;
  virtual void AddCustomDictionary() = 0;
  virtual void spellLanguageChosen(int index) = 0;
  // The spelling options changed (the underlining while typing follows them).
  virtual void spellOptionsChanged() = 0;
  // The general error handler: logs and shows the message.
  virtual void ApplicationEventsException(const QString &message) = 0;
};

} // namespace orlavo
