#pragma once

#include "app/AppFolders.h"
#include "app/AppLog.h"
#include "app/ui/MainWindowUi.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

namespace orlavo {

class InfoPanelController;
class LanguageModule;
class MessageListView;
class TfrmMessage;

// The main window: owns the editor, the document state and every dialog. Handlers
// read their widgets, make one call into the logic classes and show the result.
class TNotepad : public QMainWindow, public MainWindowUi {
  Q_OBJECT
public:
  // args: the command-line arguments without the program name.
  explicit TNotepad(QStringList args, QWidget *parent = nullptr);
  ~TNotepad() override;

  // Creation work; false when no speech engine exists and the program must end.
  bool FormCreate();
  void FormShow();
  void FormActivate();

  QString GetFileName() const { return DocFileName; }
  void SetBusyCursor(bool busy);
  void SetStatusText(const QString &text);
  void UpdateWindowCaption();
  bool WriteLog(const QString &line) const { return m_log.WriteLog(line); }
  // The general error handler: logs the message and shows it; the program goes on.
  void ApplicationEventsException(const QString &message);

  // Language: the texts, the message list LngElements' contents and applying them.
  LanguageModule &language() { return *m_language; }
  QString Lng(int n);
  void LoadLanguage();
  void TranslateDialog(const QString &name);
  // The styled message dialog; 990..993 for the button pressed, 2 for the close box.
  int MessageDialog(const QString &text, int iconKind, const QString &caption, int buttonsKind);
  // Opens an address, or with lookUp the address of a key of the URL table's section.
  void OpenWebLink(const QString &nameOrAddress, bool lookUp, const QString &section = QStringLiteral("URLs"));
  // Opens or closes the information panel and reloads its tips.
  void Help_Info_Menu_ItemClick();
  // F6 in language debug mode.
  void ToggleMessageList();
  InfoPanelController *infoPanel() const { return m_infoPanel; }

  const AppFolders &folders() const { return m_folders; }
  AppLog &log() { return m_log; }
  const QStringList &arguments() const { return m_args; }
  bool firstActivationDone() const { return FirstActivationDone; }
  int firstActivationRuns() const { return m_firstActivationRuns; }

  // Run-wide state.
  QString ProgramVersion;
  bool Sapi5Available = false;
  QString DocFileName = QStringLiteral("Untitled");
  bool DocModified = false;
  bool DocConverted = false;
  QString DocOpenExt = QStringLiteral("TXT");
  bool HtmlSourceMode = false;
  bool SaveCancelled = false;
  QString FileToOpen;
  bool ListOpen = false;
  QString ConvertedTextFile;
  QString PendingConvertFile;
  bool LanguageDebugMode = false;
  bool LoggingEnabled = false;
  bool GhostMode = false;
  QString TaskbarTitle; // the application title as the task bar shows it
  TfrmMessage *frmMessage = nullptr; // shared dialog, created at start-up

protected:
  bool event(QEvent *e) override;
  void showEvent(QShowEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;

  // Start-up steps of other subsystems, called from FormCreate, FormShow and FormActivate.
  void ProbeSpeechEngines();
  bool CheckForEnginesInstalled();
  void LoadCurrentLanguageFile();
  void ResetNamedBookmarks();
  void InitFilters();
  void UpdateVoicesList(bool restoreSelection);
  void LoadRecentList();
  void LoadOptions();
  void UpdateMenuBar();
  void ShowSpeedAndPitch();
  void LoadTheHTMLHelp();
  void BuildStylesMenu();
  void UpdateRecentList();

private:
  void focusEditor();

  QStringList m_args;
  AppFolders m_folders;
  AppLog m_log;
  bool FirstShowDone = false;
  bool FirstActivationDone = false;
  bool m_startupReachedActivation = false;
  int m_firstActivationRuns = 0;
  std::unique_ptr<LanguageModule> m_language;
  MessageListView *m_messageList = nullptr;
  InfoPanelController *m_infoPanel = nullptr;

  friend class AppStartup;
};

} // namespace orlavo
