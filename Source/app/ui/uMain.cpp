#include "app/ui/uMain.h"

#include "app/ProfileIni.h"
#include "app/StartupSequence.h"
#include "localisation/LanguageModule.h"
#include "localisation/ui/InfoPanelController.h"
#include "localisation/ui/MessageListView.h"
#include "localisation/ui/WidgetTranslationTarget.h"
#include "shell/WebLinks.h"
#include "styles/ui/uMessage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QResizeEvent>
#include <QShortcut>
#include <QShowEvent>

#include <cmath>

namespace orlavo {

TNotepad::TNotepad(QStringList args, QWidget *parent)
    : QMainWindow(parent), m_args(std::move(args)),
      m_folders(AppFolders::locate(QCoreApplication::applicationDirPath())), m_log(m_folders.dataFolder) {
  setObjectName(QStringLiteral("Notepad"));
  setupUi(this);
  resize(800, 600);
  m_language = std::make_unique<LanguageModule>(m_folders.programFolder);
  m_messageList = new MessageListView(LngElements, m_language->LngElements, TEXT, this);
}

TNotepad::~TNotepad() {
  // The list view unhooks itself from the message list, which goes with m_language.
  delete m_messageList;
}

bool TNotepad::FormCreate() {
  // 1. Floating-point exceptions are masked by default on this platform; nothing to set.
  // 2. Folders and settings files.
  m_folders.create();
  // 3.
  ProgramVersion = programVersion();
  m_log.setEnabled(LoggingEnabled);
  // 4-5. Speech engines; without any the program ends here.
  ProbeSpeechEngines();
  if (!CheckForEnginesInstalled())
    return false;
  // 6. The editor fills the client area beside the information panel (built by setupUi).
  // 7. The current language file.
  LoadCurrentLanguageFile();
  // 8. Named bookmarks empty, their menu items hidden.
  ResetNamedBookmarks();
  // 9.
  InitFilters();
  QRandomGenerator::global()->generate();
  // 10.
  UpdateVoicesList(false);
  // 11.
  LoadRecentList();
  // 12.
  LoadOptions();
  // 13.
  DocModified = false;
  UpdateMenuBar();
  if (!m_infoPanel) {
    InfoPanelController::Widgets panel;
    panel.InfoPanel = InfoPanel;
    panel.Help_Info_Menu_Item = Help_Info_Menu_Item;
    panel.InfoPanel_CloseButton = InfoPanel_CloseButton;
    panel.Links = {Link1, Link2, Link3, Link4};
    panel.Shape14 = Shape14;
    panel.TipText = TipText;
    panel.PrevTip_Button = PrevTip_Button;
    panel.ReadTip_Button = ReadTip_Button;
    panel.NextTip_Button = NextTip_Button;
    InfoPanelController::Services services;
    services.tipsFile = [this] { return m_language->tipsFilePath(); };
    services.missingText = [this] { return m_language->LngElements.text(41); };
    services.openLink = [this](const QString &key) { OpenWebLink(key, true); };
    services.writeLog = [this](const QString &line) { WriteLog(line); };
    m_infoPanel = new InfoPanelController(panel, services, {}, this);
  }
  InfoPanel->setFixedWidth(InfoPanelLayout::kClosedWidth);
  // 14. Files dropped on the window open as documents.
  setAcceptDrops(true);
  // 15.
  if (!m_args.isEmpty() && m_args.first().toLower() == QStringLiteral("-lngdebug")) {
    LanguageDebugMode = true;
    m_language->texts.LanguageDebugMode = true;
    m_messageList->showOverClient();
    auto *f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    f6->setContext(Qt::WindowShortcut);
    connect(f6, &QShortcut::activated, this, &TNotepad::ToggleMessageList);
    UpdateWindowCaption();
  }
  // 16.
  DocModified = false;
  UpdateWindowCaption();
  return true;
}

void TNotepad::FormShow() {
  if (!FirstShowDone) {
    FirstShowDone = true;
    DocModified = false;
  }
  ShowSpeedAndPitch();
  UpdateMenuBar();
  focusEditor();
}

void TNotepad::FormActivate() {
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
  DocModified = false;
  focusEditor();
}

// Steps whose subsystems are not built yet: each stays empty until its subsystem fills it.
void TNotepad::ProbeSpeechEngines() {}
bool TNotepad::CheckForEnginesInstalled() {
  return true;
}
void TNotepad::LoadCurrentLanguageFile() {
  m_language->LanguageFileName = TProfileIni(m_folders.optionsFile)
                                     .ReadString(QStringLiteral("Other"), QStringLiteral("Language"),
                                                 QStringLiteral("english.lng"));
  // An unreadable file keeps the built-in association questions; applying the language
  // reports the file again.
  const QString error = m_language->LoadStartupLanguageFile();
  if (!error.isEmpty())
    WriteLog(error);
}
void TNotepad::ResetNamedBookmarks() {}
void TNotepad::InitFilters() {}
void TNotepad::UpdateVoicesList(bool /*restoreSelection*/) {}
void TNotepad::LoadRecentList() {}
void TNotepad::LoadOptions() {}
void TNotepad::UpdateMenuBar() {}
void TNotepad::ShowSpeedAndPitch() {}
void TNotepad::LoadTheHTMLHelp() {}
void TNotepad::BuildStylesMenu() {}
void TNotepad::UpdateRecentList() {}

QString TNotepad::Lng(int n) {
  return m_language->Lng(n);
}

namespace {

WidgetTranslationTarget::Hooks languageHooks(TNotepad *w, std::function<void()> updateMenuBar,
                                             std::function<void()> rebuildStyleMenu) {
  WidgetTranslationTarget::Hooks h;
  h.documentName = [w] { return w->DocFileName; };
  h.setDocumentName = [w](const QString &name) { w->DocFileName = name; };
  h.updateWindowCaption = [w] { w->UpdateWindowCaption(); };
  h.rebuildStyleMenu = std::move(rebuildStyleMenu);
  h.toggleInfoPanel = [w] { w->Help_Info_Menu_ItemClick(); };
  h.updateMenuBar = std::move(updateMenuBar);
  h.writeLog = [w](const QString &line) { w->WriteLog(line); };
  return h;
}

} // namespace

void TNotepad::LoadLanguage() {
  WidgetTranslationTarget target(this, languageHooks(this, [this] { UpdateMenuBar(); },
                                                     [this] { BuildStylesMenu(); }));
  m_language->LoadLanguage(target);
}

void TNotepad::TranslateDialog(const QString &name) {
  WidgetTranslationTarget target(this, languageHooks(this, [this] { UpdateMenuBar(); },
                                                     [this] { BuildStylesMenu(); }));
  m_language->TranslateDialog(name, target);
}

int TNotepad::MessageDialog(const QString &text, int iconKind, const QString &caption, int buttonsKind) {
  if (!frmMessage)
    frmMessage = new TfrmMessage(this);
  return frmMessage->Execute(text, iconKind, caption, buttonsKind);
}

void TNotepad::OpenWebLink(const QString &nameOrAddress, bool lookUp, const QString &section) {
  ::orlavo::OpenWebLink(UrlTable(UrlTable::fileIn(m_folders.programFolder)), nameOrAddress, lookUp, section);
}

void TNotepad::Help_Info_Menu_ItemClick() {
  if (m_infoPanel)
    m_infoPanel->Help_Info_Menu_ItemClick();
}

void TNotepad::ToggleMessageList() {
  if (LanguageDebugMode)
    m_messageList->toggle();
}

void TNotepad::focusEditor() {
  TEXT->setFocus(Qt::OtherFocusReason);
}

void TNotepad::SetBusyCursor(bool busy) {
  if (busy)
    setCursor(Qt::WaitCursor);
  else
    unsetCursor();
}

void TNotepad::SetStatusText(const QString &text) {
  StatusBar_MainText->setText(text);
}

void TNotepad::UpdateWindowCaption() {
  const QString name = QFileInfo(DocFileName).fileName();
  QString caption = QStringLiteral("%1 \u2014 Orlavo").arg(name);
  if (GhostMode)
    caption += QStringLiteral("  {Ghost}");
  if (LanguageDebugMode)
    caption += QStringLiteral(" (Language debug mode)");
  setWindowTitle(caption);
  TaskbarTitle = QStringLiteral("%1 \u2014 Orlavo 5").arg(name);
}

void TNotepad::ApplicationEventsException(const QString &message) {
  WriteLog(message);
  QMessageBox::critical(this, QString::fromLatin1(kApplicationTitle), message);
}

bool TNotepad::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate)
    FormActivate();
  return QMainWindow::event(e);
}

void TNotepad::showEvent(QShowEvent *e) {
  QMainWindow::showEvent(e);
  if (!e->spontaneous())
    FormShow();
}

void TNotepad::resizeEvent(QResizeEvent *e) {
  QMainWindow::resizeEvent(e);
  // Halves round to even, as every width rule of the window does.
  Status_Action->setFixedWidth(static_cast<int>(std::nearbyint(e->size().width() * 0.15)));
}

} // namespace orlavo
