/*
 * Builds the main window and runs its start-up, showing, first activation and closing, mostly by
 * delegating to subsystem objects it creates. The constructor builds the controls, the document
 * session, the reading commands, the lifecycle and the language module, and installs the m_hooks
 * functions. FormCreate then does the file-dependent steps in a fixed order and returns false when
 * CheckForEnginesInstalled fails. Lng, MessageText and MessageDialog consult m_hooks first and
 * fall back to built-in texts or a fallback dialog, so they also work before those hooks exist.
 * Show and activate events lead into FormShow and FormActivate, and a close event goes through the
 * lifecycle's close query.
 */
#include "app/ui/uMain.h"

#include "localisation/TextNumbers.h"

#include "app/ExitStatus.h"
#include "app/StartupSequence.h"
#include "app/ui/CommandLineProcessing.h"
#include "app/ui/MainWindowLifecycle.h"
#include "app/ui/MainWindowOptions.h"
#include "base/ProfileIni.h"
#include "base/Rounding.h"
#include "documents/DocumentSession.h"
#include "documents/ui/BookmarkCommands.h"
#include "documents/ui/DocumentCommands.h"
#include "documents/ui/FileCommands.h"
#include "localisation/LanguageModule.h"
#include "localisation/ui/InfoPanelController.h"
#include "localisation/ui/MessageListView.h"
#include "localisation/ui/WidgetTranslationTarget.h"
#include "recording/ui/RecordWindowApi.h"
#include "recording/ui/uRecord.h"
#include "shell/WebLinks.h"
#include "speech/ui/EnginesWindowApi.h"
#include "speech/ui/ReadingCommands.h"
#include "speech/ui/VoiceInfoWindowApi.h"
#include "spell/ui/SpellCommands.h"
#include "styles/ui/StyleDialogs.h"
#include "styles/ui/VisualStyles.h"
#include "styles/ui/uMessage.h"
#include "support/ui/AboutWindowApi.h"
#include "support/ui/BugReportWindowApi.h"
#include "support/ui/PluginWindowApi.h"
#include "support/ui/uAbout.h"
#include "support/ui/uPlugin.h"
#include "widgets/FallbackMessageDialog.h"
#include "widgets/FitText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QResizeEvent>
#include <QShowEvent>

#include <cstdio>

namespace orlavo {

TNotepad::TNotepad(QStringList args, QWidget *parent)
    : QMainWindow(parent), m_args(std::move(args)),
      m_folders(AppFolders::locate(QCoreApplication::applicationDirPath())), m_log(m_folders.dataFolder) {
  setObjectName(QStringLiteral("Notepad"));
  // setupUi runs first because every later step reads controls from m_ui.
  m_ui.setupUi(this);
  m_session = new DocumentSession(this);
  connectDocumentSession();
  // The window passes itself as the ReadingWindowApi that the reading commands call back into; the
  // static_cast selects that base.
  m_readingCommands =
      std::make_unique<ReadingCommands>(readingWidgets(), static_cast<ReadingWindowApi &>(*this));
  connectReadingHooks();
  connectAccessibility();
  createSpellCommands();
  resize(800, 600);
  // Parsed now and used later: the language debug flag is read in FormCreate, and the whole result
  // in ProcessCmdLineParams.
  m_commandLine = parseCommandLine(m_args);
  m_lifecycle = new MainWindowLifecycle(*this);

  m_language = std::make_unique<LanguageModule>(m_folders.programFolder);
  m_messageList = new MessageListView(m_ui.LngElements, m_language->LngElements, m_ui.TEXT, this);
  // Once these hooks are installed, Lng and MessageText stop using their built-in fallback texts
  // and answer from the language module.
  m_hooks.languageText = [this](int n) { return m_language->Lng(n); };
  m_hooks.messageText = [this](int n) { return m_language->LngElements.text(n); };
  m_hooks.languageFileName = [this] { return m_language->LanguageFileName; };
  m_hooks.toggleMessageList = [this] { m_messageList->toggle(); };
  // Runs last, because its services call into m_readingCommands and the texts, which exist by now.
  createVisualStyles();
}

void TNotepad::createVisualStyles() {
  VisualStyles::Services s;
  s.messageText = [this](int n) { return MessageText(n); };
  s.languageText = [this](int n) { return Lng(n); };
  s.writeLog = [this](const QString &line) { WriteLog(line); };
  s.reportError = [this](const QString &message) { ApplicationEventsException(message); };
  s.setVoiceBoxBusyColor = [this](const QColor &c) { m_readingCommands->setVoiceBoxBusyColor(c); };
  s.setStatusText = [this](const QString &text) { SetStatusText(text); };
  s.restyleDialogs = [this](const LoadedStyle &style) {
    // The message dialog is created lazily, so it may not exist when a style is applied.
    if (m_frmMessage) {
      m_frmMessage->setStyleValues(messageStyleOf(style.values), style.folder);
      m_frmMessage->setRestyleMark(true);
    }
    // Each top-level dialog that has a style row is only marked for restyling here, not restyled
    // at once.
    for (QWidget *w : QApplication::topLevelWidgets())
      if (dialogStyleRowOf(w))
        setRestyleMark(w, true);
  };
  m_styles = new VisualStyles(this, m_folders.programFolder, std::move(s));
  // Parented to m_styles, so it is destroyed with it. It asks for the current style through the
  // getter each time instead of keeping a copy.
  new DialogStyler([this]() -> const LoadedStyle & { return m_styles->current(); }, m_styles);
  m_hooks.alignToolbars = [this] { m_styles->AlignToolbars(); };
  m_hooks.loadedStyleName = [this] { return m_styles->CurrentStyleName; };
}

void TNotepad::CreateMessageDialog() {
  // At most one dialog. Until it exists, MessageDialog has no hook and uses the fallback dialog.
  if (m_frmMessage)
    return;
  m_frmMessage = new TfrmMessage(this);
  m_hooks.messageDialog = [this](const QString &text, int icon, const QString &caption, int buttons) {
    return m_frmMessage->Execute(text, icon, caption, buttons);
  };
}

TNotepad::~TNotepad() {
  // The record dialog uses the window through the adapter: it goes first.
  delete m_frmRecord;
  m_frmRecord = nullptr;
  delete m_frmAbout;
  m_frmAbout = nullptr;
  // The installer uses the window through the adapter: it goes before the adapter.
  delete m_frmPlugin;
  m_frmPlugin = nullptr;
  // Each subsystem's hooks are removed before its object is reset, so nothing calls into an object
  // that is being destroyed.
  disconnectDocumentHooks();
  m_documents.reset();
  disconnectReadingHooks();
  m_readingCommands.reset();
  // The hook into the spell commands is cleared before they go.
  m_hooks.spellCheckRunning = nullptr;
  m_spellCommands.reset();
  // The list view unhooks itself from the message list, which goes with m_language.
  delete m_messageList;
}

bool TNotepad::FormCreate() {
  // Floating-point exceptions are masked by default on this platform; nothing to set.
  // Folders, settings files and the log.
  m_folders.create();
  m_programVersion = programVersion();
  m_log.setEnabled(m_loggingEnabled);
  // Speech engines; without any the program ends here.
  ProbeSpeechEngines();
  // Returning false leaves every later start-up step undone.
  if (!CheckForEnginesInstalled())
    return false;
  // The editor fills the client area beside the information panel (built by setupUi).
  LoadCurrentLanguageFile();
  // Named bookmarks empty, their menu items hidden.
  createDocumentCommands();
  connectRecording();
  connectSupport();
  connectVoiceDialogs();
  ResetNamedBookmarks();
  InitFilters();
  QRandomGenerator::global()->generate();
  UpdateVoicesList(false);
  m_readingCommands->state().toolbar.Sapi5Selected = false;
  LoadRecentList();
  LoadOptions();
  // The options have named the style: its pictures are read while the window is made
  // ready and shown.
  m_styles->PrefetchStartupStyle();
  m_session->setDocModified(false);
  UpdateMenuBar();
  // Built only once, so a second run keeps the existing controller.
  if (!m_infoPanel) {
    InfoPanelController::Widgets panel;
    panel.InfoPanel = m_ui.InfoPanel;
    panel.Help_Info_Menu_Item = m_ui.Help_Info_Menu_Item;
    panel.InfoPanel_CloseButton = m_ui.InfoPanel_CloseButton;
    panel.Links = {m_ui.Link1, m_ui.Link2, m_ui.Link3, m_ui.Link4};
    panel.Shape14 = m_ui.Shape14;
    panel.TipText = m_ui.TipText;
    panel.PrevTip_Button = m_ui.PrevTip_Button;
    panel.ReadTip_Button = m_ui.ReadTip_Button;
    panel.NextTip_Button = m_ui.NextTip_Button;
    panel.Contents = m_ui.RightPanel;
    InfoPanelController::Services services;
    services.tipsFile = [this] { return m_language->tipsFilePath(); };
    services.missingText = [this] { return m_language->LngElements.text(kMsgTipsNotLoaded); };
    services.openLink = [this](const QString &key) { OpenWebLink(key, true); };
    services.writeLog = [this](const QString &line) { WriteLog(line); };
    m_infoPanel = new InfoPanelController(panel, services, {}, this);
  }
  // The panel always starts collapsed, whatever width the controller set.
  m_ui.InfoPanel->setFixedWidth(InfoPanelLayout::kClosedWidth);
  // Files dropped on the window open as documents.
  setAcceptDrops(true);
  // A command-line language debug run shows the message list over the client area and marks the
  // caption.
  if (m_commandLine.languageDebug) {
    m_languageDebugMode = true;
    m_language->texts.LanguageDebugMode = true;
    m_messageList->showOverClient();
    UpdateWindowCaption();
  }
  // Cleared again after every loading step, so changes made during start-up do not count as
  // unsaved edits.
  m_session->setDocModified(false);
  UpdateWindowCaption();
  return true;
}

void TNotepad::FormShow() {
  // Only the first showing clears the modified flag; later showings keep the document's state.
  if (!FirstShowDone) {
    FirstShowDone = true;
    m_session->setDocModified(false);
  }
  ShowSpeedAndPitch();
  // Offered only while the converter is missing; decided at each showing, so an
  // installation keeps the item until the next start.
  m_ui.Help_Plugin_Menu_Item->setVisible(!converterPluginInstalled());
  UpdateMenuBar();
  focusEditor();
}

void TNotepad::FormActivate() {
  // Runs once, and only after start-up has set m_startupReachedActivation. Activations before that
  // return early without using up the single run.
  if (!m_startupReachedActivation || FirstActivationDone)
    return;
  FirstActivationDone = true;
  ++m_firstActivationRuns;
  raise();
  activateWindow();
  LoadTheHTMLHelp();
  BuildStylesMenu();
  UpdateMenuBar();
  UpdateRecentList();
  m_session->setDocModified(false);
  focusEditor();
}

// Speech steps: the reading commands own the voice object and the voice catalogue.
void TNotepad::ProbeSpeechEngines() {
  m_readingCommands->ProbeSpeechEngines();
}
bool TNotepad::CheckForEnginesInstalled() {
  return m_readingCommands->CheckForEnginesInstalled();
}
void TNotepad::UpdateVoicesList(bool restoreSelection) {
  m_readingCommands->UpdateVoicesList(restoreSelection);
}
void TNotepad::ShowSpeedAndPitch() {
  m_readingCommands->ShowSpeedAndPitch();
}

void TNotepad::LoadCurrentLanguageFile() {
  // Reads Language from section Other, with english.lng when the key is absent.
  m_language->LanguageFileName =
      TProfileIni(m_folders.optionsFile)
          .ReadString(QStringLiteral("Other"), QStringLiteral("Language"), QStringLiteral("english.lng"));
  // An unreadable file keeps the built-in association questions; applying the language
  // reports the file again.
  const QString error = m_language->LoadStartupLanguageFile();
  if (!error.isEmpty())
    WriteLog(error);
}

void TNotepad::ResetNamedBookmarks() {
  m_documents->bookmarks().ResetNamedBookmarks();
}
void TNotepad::InitFilters() {
  m_documents->files().InitFilters();
}
void TNotepad::LoadRecentList() {
  m_documents->bookmarks().ReadRecentList();
}

// Steps whose subsystems are not built yet: each stays empty until its subsystem fills it.
void TNotepad::UpdateMenuBar() {
  m_styles->UpdateMenuBar();
}
void TNotepad::BuildStylesMenu() {
  m_styles->BuildStyleMenu();
}
void TNotepad::LoadTheHTMLHelp() {}
void TNotepad::UpdateRecentList() {
  // Guarded because m_documents exists only once FormCreate has called createDocumentCommands.
  if (m_documents)
    m_documents->bookmarks().UpdateRecentList();
}

namespace {

// The hooks capture the raw window pointer, so a target built from them must not outlive the
// window; both callers keep theirs on the stack.
WidgetTranslationTarget::Hooks languageHooks(TNotepad *w, std::function<void()> updateMenuBar,
                                             std::function<void()> rebuildStyleMenu) {
  WidgetTranslationTarget::Hooks h;
  h.documentName = [w] { return w->session().DocFileName(); };
  h.setDocumentName = [w](const QString &name) { w->session().setDocFileName(name); };
  h.updateWindowCaption = [w] { w->UpdateWindowCaption(); };
  h.rebuildStyleMenu = std::move(rebuildStyleMenu);
  h.toggleInfoPanel = [w] { w->Help_Info_Menu_ItemClick(); };
  h.typeAndReadStatusText = [w] { return w->TypeAndReadStatus(); };
  h.updateMenuBar = std::move(updateMenuBar);
  h.writeLog = [w](const QString &line) { w->WriteLog(line); };
  return h;
}

} // namespace

void TNotepad::LoadLanguage() {
  // The target lives only for this call.
  WidgetTranslationTarget target(this, languageHooks(
                                           this, [this] { UpdateMenuBar(); }, [this] { BuildStylesMenu(); }));
  m_language->LoadLanguage(target);
  // Fixed-width links keep their whole text in longer languages.
  for (QLabel *link : {m_ui.Link1, m_ui.Link2, m_ui.Link3, m_ui.Link4})
    fitLabelText(link);
  // The toolkit's own dialogs and buttons speak the interface language too.
  m_qtTranslations.apply(
      localeForLanguageFile(m_language->LngStr(QStringLiteral("Name")), m_language->LanguageFileName));
}

void TNotepad::TranslateDialog(const QString &name) {
  WidgetTranslationTarget target(this, languageHooks(
                                           this, [this] { UpdateMenuBar(); }, [this] { BuildStylesMenu(); }));
  m_language->TranslateDialog(name, target);
}

// The link table is read from the program folder on every call.
void TNotepad::OpenWebLink(const QString &nameOrAddress, bool lookUp, const QString &section) {
  ::orlavo::OpenWebLink(UrlTable(UrlTable::fileIn(m_folders.programFolder)), nameOrAddress, lookUp, section);
}

void TNotepad::Help_Info_Menu_ItemClick() {
  if (m_infoPanel)
    m_infoPanel->Help_Info_Menu_ItemClick();
}

void TNotepad::focusEditor() {
  m_ui.TEXT->setFocus(Qt::OtherFocusReason);
}

void TNotepad::SetBusyCursor(bool busy) {
  if (busy)
    setCursor(Qt::WaitCursor);
  else
    unsetCursor();
}

void TNotepad::SetStatusText(const QString &text) {
  m_ui.StatusBar_MainText->setText(text);
}

void TNotepad::UpdateWindowCaption() {
  // Only the file part of the name is kept; for example, docs/notes.txt becomes notes.txt.
  const QString name = QFileInfo(m_session->DocFileName()).fileName();
  // Markers follow in a fixed order: ghost, language debug, then converted. For example:
  // "notes.txt — Orlavo  {Ghost} (Language debug mode)".
  QString caption = QStringLiteral("%1 \u2014 Orlavo").arg(name);
  if (m_ghostMode)
    caption += QStringLiteral("  {Ghost}");
  if (m_languageDebugMode)
    caption += QStringLiteral(" (Language debug mode)");
  if (m_session->DocConverted())
    caption += QStringLiteral(" [") + Lng(kLngConvertedReadOnly) + u']';
  setWindowTitle(caption);
  nameEditorAfterDocument();
  // The taskbar title takes the same name but none of the markers.
  m_taskbarTitle = QStringLiteral("%1 \u2014 Orlavo 5").arg(name);
}

void TNotepad::ApplicationEventsException(const QString &message) {
  WriteLog(message);
  // An unattended run never opens a message box that would wait for a user; it ends with an error
  // status instead.
  if (unattended()) {
    EndUnattendedRun(exit_status::Error, message);
    return;
  }
  QMessageBox::critical(this, QString::fromLatin1(kApplicationTitle), message);
}

void TNotepad::LoadOptions() {
  loadMainWindowOptions(*this);
  spellOptionsChanged();
  m_styles->StartupStyleName = m_options.style;
  m_styles->CurrentStyleName = QStringLiteral("-");
  m_styles->StyleFolder = m_styles->folderOf(m_options.style);
}

void TNotepad::SaveOptions() {
  saveMainWindowOptions(*this);
}

void TNotepad::ProcessCmdLineParams() {
  processCommandLine(*this, m_commandLine);
}

void TNotepad::FinishCloseAfterReading(bool spoken, const QString &failureReason) {
  // A failed reading with no reason given gets a default reason text.
  if (spoken)
    EndUnattendedRun(exit_status::Ok, QString());
  else
    EndUnattendedRun(exit_status::NothingSpoken,
                     failureReason.isEmpty() ? QStringLiteral("nothing could be spoken") : failureReason);
}

void TNotepad::EndUnattendedRun(int status, const QString &reason) {
  // Only the first non-Ok status is kept. For example, Ok then Error stores Error, but Error then
  // NothingSpoken keeps Error.
  if (m_exitStatus == exit_status::Ok)
    m_exitStatus = status;
  if (status != exit_status::Ok) {
    // Every non-Ok call prints its reason, even after the first.
    std::fprintf(stderr, "orlavo: %s\n", reason.toLocal8Bit().constData());
    std::fflush(stderr);
  }
  // The close is scheduled only once, however many times the run is ended.
  if (m_ending)
    return;
  m_ending = true;
  // The flag is cleared now and again just before close, so the close query never asks to save,
  // even if the document changed in between.
  m_session->setDocModified(false);
  // Closed from the message loop, so that the loop sees the last window go even when
  // this happens during start-up.
  QMetaObject::invokeMethod(
      this,
      [this] {
        m_session->setDocModified(false);
        close();
      },
      Qt::QueuedConnection);
}

QString TNotepad::Lng(int n) const {
  // Until the hook is installed, only two numbers have built-in English texts; every other number
  // gives an empty string.
  if (m_hooks.languageText)
    return m_hooks.languageText(n);
  switch (n) {
  case 33:
    return QStringLiteral("converted");
  case 2015:
    return QStringLiteral(
        "The spelling check is still running. Please wait until it ends, then close Orlavo.");
  default:
    return QString();
  }
}

QString TNotepad::MessageText(int n) const {
  // Same fallback scheme as Lng: a few fixed texts before the language hook exists, and an empty
  // string otherwise.
  if (m_hooks.messageText)
    return m_hooks.messageText(n);
  switch (n) {
  case 2:
    return QStringLiteral("Document is not saved. Do you want to save it now?");
  case 31:
    return QStringLiteral("Editor");
  case 32:
    return QStringLiteral("Reading");
  case 33:
    return QStringLiteral(" (Type and Read)");
  case 37:
    return QStringLiteral("Untitled");
  default:
    return QString();
  }
}

int TNotepad::MessageDialog(const QString &text, int iconKind, const QString &caption, int buttonsKind) {
  // Until CreateMessageDialog installs its hook, messages go to the fallback dialog.
  if (m_hooks.messageDialog)
    return m_hooks.messageDialog(text, iconKind, caption, buttonsKind);
  return fallbackMessageDialog(this, text, iconKind, caption, buttonsKind);
}

bool TNotepad::TypeAndReadOn() const {
  // Without the hook, the stored option decides.
  return m_hooks.typeAndReadOn ? m_hooks.typeAndReadOn() : m_options.typeAndRead;
}

QString TNotepad::TypeAndReadStatus() const {
  return TypeAndReadOn() ? MessageText(kMsgTypeAndRead) : QString();
}

bool TNotepad::event(QEvent *e) {
  // Every activation calls FormActivate; its own guard reduces this to a single run.
  if (e->type() == QEvent::WindowActivate)
    FormActivate();
  return QMainWindow::event(e);
}

void TNotepad::showEvent(QShowEvent *e) {
  QMainWindow::showEvent(e);
  // Show events that come from the window system, such as a restore, are skipped; only shows the
  // program asks for run FormShow.
  if (!e->spontaneous())
    FormShow();
}

void TNotepad::resizeEvent(QResizeEvent *e) {
  QMainWindow::resizeEvent(e);
  FormResize();
}

// For a width of 830: 830 × 15 = 12450 and 12450 / 100 = 124.5, which rounds to the even 124. A
// width of 850 gives 127.5, which rounds to 128.
void TNotepad::FormResize() {
  // The editor's viewport is repainted on every resize.
  m_ui.TEXT->viewport()->update();
  // At least 15 % of the width, halves to even; wider when its text needs it.
  m_ui.Status_Action->setMinimumWidth(static_cast<int>(roundHalfEvenRatio(qint64(width()) * 15, 100)));
}

void TNotepad::closeEvent(QCloseEvent *e) {
  // A refused close leaves the window open, and FormClose runs only once the close is accepted.
  if (!m_lifecycle->FormCloseQuery()) {
    e->ignore();
    return;
  }
  m_lifecycle->FormClose();
  e->accept();
}

} // namespace orlavo
