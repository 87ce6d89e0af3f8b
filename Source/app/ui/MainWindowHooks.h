#pragma once

#include "base/MessageDialogApi.h"

#include <QString>
#include <QUrl>

#include <functional>

namespace orlavo {

struct ProgramOptions;

// The calls the main window's lifecycle (options, command line, close, drop, keys)
// makes into other subsystems. Each subsystem sets its entries when it is wired to the
// window; an entry left empty means that subsystem is not part of the program yet, and
// the step that needs it does what the comment says.
struct MainWindowHooks {
  // Localisation. Empty: the built-in English texts of the few numbers used here.
  std::function<QString(int)> languageText;  // Lng(n)
  std::function<QString(int)> messageText;   // message list LngElements, text n
  std::function<void()> toggleMessageList;   // F6 in language debug mode. Empty: nothing.
  std::function<QString()> languageFileName; // saved as [Other] Language. Empty: the name read

  // The styled message dialog. Empty: a standard message box with the same buttons.
  MessageDialogFn messageDialog;

  // Documents. Empty: no file is ever attached, nothing is opened, saved or remembered.
  std::function<bool()> fileAttached;
  std::function<void()> rememberCursorAsLastPosition; // before storing on a drop
  std::function<void()> storeDocumentMemory;
  std::function<bool(const QString &path, bool asHtmlSource)> openFile; // OPENFILE; false: not opened
  std::function<void()> save;                                           // Save; sets SaveCancelled
  std::function<void(const QString &path)> addToRecent;                 // and rebuild the recent menu
  std::function<void()> writeRecentList;                                // recent.ini
  std::function<void()> forgetNamedBookmarks;

  // Speech. Empty: nothing is ever read; the stored voice values are kept (SAPI 5
  // values brought onto the speed and pitch scale).
  std::function<bool()> isReading;
  std::function<void()> stopReading;
  std::function<void()> readFromBeginning; // "/R": the click of ReadFromTheBeginning_Button
  std::function<void()> passFirstSound;    // "/R": the first sound before the first picture
  std::function<void(const QString &file, bool mp3)> recordToFile; // "/R /F"
  std::function<void()> releaseSpeech;                             // final clean-up
  std::function<void(ProgramOptions &)> restoreVoice;              // LoadOptions: voice, speed, pitch
  std::function<void(ProgramOptions &)> saveVoice;                 // SaveOptions: Engine, Speed, Pitch, SAPI
  std::function<void(bool storedOn)> restoreTypeAndRead;           // LoadOptions: the Type and Read command
  std::function<bool()> typeAndReadOn;

  // Spell checking. Empty: never running.
  std::function<bool()> spellCheckRunning;

  // Styles and toolbars. Empty: nothing to arrange; the style name as read.
  std::function<void()> alignToolbars;
  std::function<QString()> loadedStyleName;

  // Dialogs created on demand, help windows. Empty: nothing to release.
  std::function<void()> destroyDialogs;
  std::function<void()> closeHelpWindows;

  // Opening a folder in the file manager. Empty: QDesktopServices.
  std::function<bool(const QUrl &)> openUrl;
};

} // namespace orlavo
