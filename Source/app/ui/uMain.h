#pragma once

#include "app/CommandLine.h"
#include "app/ui/MainWindowHooks.h"
#include "app/ui/MainWindowUi.h"
#include "base/AppFolders.h"
#include "base/AppLog.h"
#include "base/ProgramOptions.h"
#include "documents/DocumentSession.h"
#include "documents/ui/DocumentWindowApi.h"
#include "localisation/QtTranslations.h"
#include "preferences/ui/PreferencesWindowApi.h"
#include "speech/ui/ReadingWindowApi.h"
#include "spell/ui/SpellWindowApi.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

namespace orlavo {

class DocumentCommands;
class DocumentSession;
class InfoPanelController;
class LanguageModule;
class MainWindowLifecycle;
class MessageListView;
class AccessibleEventThrottle;
class AboutWindowApi;
class ReadingCommands;
class RecordWindowApi;
class SpellCommands;
class TfrmAbout;
class TfrmPlugin;
class PluginWindowApi;
class THelpWindow;
class TfrmLngInfo;
class TfrmVoiceInfo;
class TfrmEngines;
class VoiceInfoWindowApi;
class EnginesWindowApi;
class TfrmPref;
class TfrmMessage;
class TfrmRecord;
class VisualStyles;

// The main window: owns the editor, the document state and every dialog. Handlers
// read their widgets, make one call into the logic classes and show the result.
class TNotepad : public QMainWindow,
                 private ReadingWindowApi,
                 private DocumentWindowApi,
                 private SpellWindowApi,
                 private PreferencesWindowApi {
  Q_OBJECT
public:
  // args: the command-line arguments without the program name.
  explicit TNotepad(QStringList args, QWidget *parent = nullptr);
  ~TNotepad() override;

  // Reading aloud, the voice and speech toolbars, Type and Read.
  ReadingCommands &readingCommands() { return *m_readingCommands; }
  // The spell command and the preferences' spelling operations.
  SpellCommands &spelling() { return *m_spellCommands; }
  // The preferences dialog (File > Preferences); created on first use.
  void Preferences_ActionExecute();
  TfrmPref *preferences() const { return m_frmPref; }
  TfrmLngInfo *languageInfo() const { return m_frmLngInfo; }
  TfrmAbout *aboutBox() const { return m_frmAbout; }
  TfrmPlugin *pluginDialog() const { return m_frmPlugin; }
  // Help > Install plugin: the converter plug-in installer; created on first use.
  void Help_Plugin_Menu_ItemClick();
  // After the plug-in's installation: the filters again, and the waiting document opens.
  void converterInstalled();
  bool converterPluginInstalled() const;
  // Shows a topic of the help file in the help window (made on first use); a missing help
  // file is reported.
  void ShowHelpTopic(const QString &topic) override;
  THelpWindow *helpWindow() const { return m_helpWindow; }
  // The Help menu's about box: translated and shown, created on first use.
  void About_ActionExecute();
  // Information about the voice in the voice box (made on first use).
  void VoiceInfo_ActionExecute();
  TfrmVoiceInfo *voiceInfo() const { return m_frmVoiceInfo; }
  // The get-more-voices dialog: made at start-up, shown once on the first start with
  // the spoken welcome, and from the Help menu without it.
  void CreateEnginesDialog();
  void DoFirstRun();
  void GetMoreVoices_ActionExecute();
  TfrmEngines *enginesDialog() const { return m_frmEngines; }

  // Creation work; false when no speech engine exists and the program must end.
  bool FormCreate();
  void FormShow();
  void FormActivate();

  QString GetFileName() const;
  void SetBusyCursor(bool busy) override;
  void SetStatusText(const QString &text) override;
  void UpdateWindowCaption();
  bool WriteLog(const QString &line) const override { return m_log.WriteLog(line); }
  // The general error handler: logs the message and shows it; the program goes on.
  // A run that must end by itself shows nothing and ends with the error instead.
  void ApplicationEventsException(const QString &message) override;

  // Options (options.ini): read while the window is created, written on every close
  // request and when the preferences are confirmed.
  void LoadOptions();
  void SaveOptions() override;
  // The command line, at the end of start-up.
  void ProcessCmdLineParams();

  // The end of a reading started with "/R /C": the program ends by itself, with exit
  // status 0 when speech was heard (or written), otherwise a failure status and the
  // reason on standard error.
  void FinishCloseAfterReading(bool spoken, const QString &failureReason);
  void FinishCloseAfterReading(bool spoken) override;
  // Ends a run that must end by itself: records the exit status (the first failure
  // counts), reports a failure on standard error and closes the window without a
  // question once the message loop runs.
  void EndUnattendedRun(int status, const QString &reason);
  int exitStatus() const { return m_exitStatus; }
  bool unattended() const { return m_commandLine.unattended(); }
  const CommandLineRequest &commandLine() const { return m_commandLine; }

  // Texts of the current language, with the built-in English ones until the language
  // files are wired.
  QString Lng(int n) const override;
  QString MessageText(int n) const override;
  // The styled message dialog (message_icon, message_buttons -> message_result).
  int MessageDialog(const QString &text, int iconKind, const QString &caption, int buttonsKind) override;
  bool TypeAndReadOn() const;
  // Message text 33 while Type and Read is on, else empty.
  QString TypeAndReadStatus() const;

  // While speaking, the reports of the caret, progress and status texts reach assistive
  // technology at most this often.
  static constexpr int kSpeechReportIntervalMs = 500;
  AccessibleEventThrottle *speechReports() const { return m_speechReports; }

  // Language: the texts, the message list's contents and applying them to the windows.
  LanguageModule &language() override { return *m_language; }
  void LoadLanguage() override;
  void TranslateDialog(const QString &name) override;
  // Opens an address, or with lookUp the address of a key of the URL table's section.
  void OpenWebLink(const QString &nameOrAddress, bool lookUp, const QString &section);
  void OpenWebLink(const QString &nameOrAddress, bool lookUp) override;
  // Shows the record dialog (made on first use).
  void ReadToFile_ButtonClick();
  TfrmRecord *recordDialog();
  // Opens or closes the information panel and reloads its tips.
  void Help_Info_Menu_ItemClick();
  InfoPanelController *infoPanel() const { return m_infoPanel; }
  // The shared message dialog (start-up); MessageDialog uses it from then on.
  void CreateMessageDialog();

  // The visual styles: style menu, loading, menus, toolbars and their buttons.
  VisualStyles &styles() { return *m_styles; }
  MainWindowLifecycle &lifecycle() { return *m_lifecycle; }
  // The window's controls, actions and menus, found by the names the program uses.
  MainWindowUi &ui() { return m_ui; }
  const MainWindowUi &ui() const { return m_ui; }
  // The open document's state.
  DocumentSession &session() { return *m_session; }
  const DocumentSession &session() const { return *m_session; }
  // The lifecycle's calls into the subsystems.
  MainWindowHooks &hooks() { return m_hooks; }
  ProgramOptions &options() { return m_options; }
  const ProgramOptions &options() const { return m_options; }
  // The document commands (files, bookmarks, recent list, editing, formatting); created
  // in FormCreate.
  DocumentCommands &documents() { return *m_documents; }
  // The shared message dialog, created at start-up; null before.
  TfrmMessage *messageDialog() const { return m_frmMessage; }

  const AppFolders &folders() const override { return m_folders; }
  AppLog &log() { return m_log; }
  const QStringList &arguments() const { return m_args; }
  bool firstActivationDone() const { return FirstActivationDone; }
  int firstActivationRuns() const { return m_firstActivationRuns; }

  bool languageDebugMode() const { return m_languageDebugMode; }
  void setLanguageDebugMode(bool on) { m_languageDebugMode = on; }
  bool loggingEnabled() const { return m_loggingEnabled; }
  void setLoggingEnabled(bool on) { m_loggingEnabled = on; }
  // A second copy of the program that only passes its document on ("{Ghost}").
  bool ghostMode() const { return m_ghostMode; }
  void setGhostMode(bool on) { m_ghostMode = on; }
  // The application title as the task bar shows it.
  const QString &taskbarTitle() const { return m_taskbarTitle; }

  // What the command line asked of this run, set while it is processed.
  struct Switches {
    bool ReadAtStart = false;
    bool CloseAfterReading = false;
    bool RecordOutputGiven = false;
    QString RecordOutputFile;
    QString RecordOutputFormat; // upper case
  };
  Switches &switches() { return m_switches; }
  const Switches &switches() const { return m_switches; }

protected:
  bool event(QEvent *e) override;
  void showEvent(QShowEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  void closeEvent(QCloseEvent *e) override;

  // Start-up steps of other subsystems, called from FormCreate, FormShow and FormActivate.
  void ProbeSpeechEngines();
  bool CheckForEnginesInstalled();
  void LoadCurrentLanguageFile();
  void ResetNamedBookmarks();
  void InitFilters();
  void UpdateVoicesList(bool restoreSelection);
  void LoadRecentList();
  void UpdateMenuBar();
  void ShowSpeedAndPitch();
  void LoadTheHTMLHelp();
  void BuildStylesMenu();
  void UpdateRecentList();

private:
  ReadingWidgets readingWidgets() const;
  void connectReadingHooks();
  void disconnectReadingHooks();
  // ReadingWindowApi
  QWidget *dialogParent() override;
  QString programFolder() const override;
  bool closeAfterReadingRequested() const override;
  int typeAndReadMode() const override;

  void createSpellCommands();
  // SpellWindowApi
  ProgramOptions &programOptions() override { return m_options; }
  // PreferencesWindowApi
  void applyEditorAppearance() override;
  void showLanguageInfo(const QString &fileName) override;
  void AdvancedSpellingOptions() override;
  void AddCustomDictionary() override;
  void spellLanguageChosen(int index) override;
  void spellOptionsChanged() override;

  DocumentWidgets documentWidgets() const;
  void createDocumentCommands();
  void connectDocumentSession();
  void connectDocumentHooks();
  void disconnectDocumentHooks();
  // DocumentWindowApi
  bool windowActive() const override;
  bool isReading() const override;
  void stopReading() override;
  void readHelp(int number) override;
  bool lastPositionActive() const override;
  bool fontOverride() const override;
  int readingColor() const override;
  void applyStoredFontToWholeText() override;

  MainWindowUi m_ui;
  DocumentSession *m_session = nullptr; // child object
  MainWindowHooks m_hooks;
  ProgramOptions m_options;
  std::unique_ptr<DocumentCommands> m_documents; // created in FormCreate
  TfrmMessage *m_frmMessage = nullptr;           // child dialog, created at start-up
  QString m_programVersion;
  bool m_languageDebugMode = false;
  bool m_loggingEnabled = false;
  bool m_ghostMode = false;
  QString m_taskbarTitle;
  Switches m_switches;
  std::unique_ptr<ReadingCommands> m_readingCommands;
  void connectRecording();
  std::unique_ptr<RecordWindowApi> m_recordWindow;
  TfrmRecord *m_frmRecord = nullptr; // child dialog, made on first use
  std::unique_ptr<SpellCommands> m_spellCommands;
  TfrmPref *m_frmPref = nullptr;       // child dialog, created on first use
  TfrmLngInfo *m_frmLngInfo = nullptr; // child dialog, created on first use
  void connectSupport();
  std::unique_ptr<AboutWindowApi> m_aboutWindow;
  TfrmAbout *m_frmAbout = nullptr; // child dialog, created on first use
  std::unique_ptr<PluginWindowApi> m_pluginWindow;
  TfrmPlugin *m_frmPlugin = nullptr;   // child dialog, created on first use
  THelpWindow *m_helpWindow = nullptr; // child window, created on first use
  void connectVoiceDialogs();
  std::unique_ptr<VoiceInfoWindowApi> m_voiceInfoWindow;
  std::unique_ptr<EnginesWindowApi> m_enginesWindow;
  TfrmVoiceInfo *m_frmVoiceInfo = nullptr; // child dialog, created on first use
  TfrmEngines *m_frmEngines = nullptr;     // child dialog, created at start-up
  void focusEditor();
  void FormResize();
  void connectAccessibility();
  void nameEditorAfterDocument();
  AccessibleEventThrottle *m_speechReports = nullptr; // child object

  QStringList m_args;
  CommandLineRequest m_commandLine;
  MainWindowLifecycle *m_lifecycle = nullptr; // child object
  int m_exitStatus = 0;
  bool m_ending = false;
  AppFolders m_folders;
  AppLog m_log;
  bool FirstShowDone = false;
  bool FirstActivationDone = false;
  bool m_startupReachedActivation = false;
  int m_firstActivationRuns = 0;
  std::unique_ptr<LanguageModule> m_language;
  QtTranslations m_qtTranslations;
  MessageListView *m_messageList = nullptr;
  InfoPanelController *m_infoPanel = nullptr;
  VisualStyles *m_styles = nullptr; // child object
  void createVisualStyles();

  friend class AppStartup;
};

} // namespace orlavo
