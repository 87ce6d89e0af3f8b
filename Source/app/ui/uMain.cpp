#include "app/ui/uMain.h"

#include "app/ExitStatus.h"
#include "app/Rounding.h"
#include "app/StartupSequence.h"
#include "app/ui/CommandLineProcessing.h"
#include "app/ui/FallbackMessageDialog.h"
#include "app/ui/MainWindowLifecycle.h"
#include "app/ui/MainWindowOptions.h"
#include "speech/ui/ReadingCommands.h"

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
  setupUi(this);
  m_readingCommands = std::make_unique<ReadingCommands>(*this);
  resize(800, 600);
  m_commandLine = parseCommandLine(m_args, [](const QString &path) {
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
  });
  m_lifecycle = new MainWindowLifecycle(*this);
}

TNotepad::~TNotepad() = default;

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
  m_readingCommands->state().toolbar.Sapi5Selected = false;
  // 11.
  LoadRecentList();
  // 12.
  LoadOptions();
  // 13.
  DocModified = false;
  UpdateMenuBar();
  // 14. Files dropped on the window open as documents.
  setAcceptDrops(true);
  // 15.
  if (m_commandLine.languageDebug) {
    LanguageDebugMode = true;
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

// Steps whose subsystems are not built yet: each stays empty until its subsystem fills it.
void TNotepad::LoadCurrentLanguageFile() {}
void TNotepad::ResetNamedBookmarks() {}
void TNotepad::InitFilters() {}
void TNotepad::LoadRecentList() {}
void TNotepad::UpdateMenuBar() {}
void TNotepad::LoadTheHTMLHelp() {}
void TNotepad::BuildStylesMenu() {}
void TNotepad::UpdateRecentList() {}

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
  if (DocConverted)
    caption += QStringLiteral(" [") + Lng(33) + u']';
  setWindowTitle(caption);
  TaskbarTitle = QStringLiteral("%1 \u2014 Orlavo 5").arg(name);
}

void TNotepad::ApplicationEventsException(const QString &message) {
  WriteLog(message);
  if (unattended()) {
    EndUnattendedRun(exit_status::Error, message);
    return;
  }
  QMessageBox::critical(this, QString::fromLatin1(kApplicationTitle), message);
}

void TNotepad::LoadOptions() {
  loadMainWindowOptions(*this);
}

void TNotepad::SaveOptions() {
  saveMainWindowOptions(*this);
}

void TNotepad::ProcessCmdLineParams() {
  processCommandLine(*this, m_commandLine);
}

void TNotepad::FinishCloseAfterReading(bool spoken, const QString &failureReason) {
  if (spoken)
    EndUnattendedRun(exit_status::Ok, QString());
  else
    EndUnattendedRun(exit_status::NothingSpoken,
                     failureReason.isEmpty() ? QStringLiteral("nothing could be spoken") : failureReason);
}

void TNotepad::EndUnattendedRun(int status, const QString &reason) {
  if (m_exitStatus == exit_status::Ok)
    m_exitStatus = status;
  if (status != exit_status::Ok) {
    std::fprintf(stderr, "orlavo: %s\n", reason.toLocal8Bit().constData());
    std::fflush(stderr);
  }
  if (m_ending)
    return;
  m_ending = true;
  DocModified = false;
  // Closed from the message loop, so that the loop sees the last window go even when
  // this happens during start-up.
  QMetaObject::invokeMethod(
      this,
      [this] {
        DocModified = false;
        close();
      },
      Qt::QueuedConnection);
}

QString TNotepad::Lng(int n) const {
  if (Hooks.languageText)
    return Hooks.languageText(n);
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
  if (Hooks.messageText)
    return Hooks.messageText(n);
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
  if (Hooks.messageDialog)
    return Hooks.messageDialog(text, iconKind, caption, buttonsKind);
  return fallbackMessageDialog(this, text, iconKind, caption, buttonsKind);
}

bool TNotepad::TypeAndReadOn() const {
  return Hooks.typeAndReadOn ? Hooks.typeAndReadOn() : Options.typeAndRead;
}

QString TNotepad::TypeAndReadStatus() const {
  return TypeAndReadOn() ? MessageText(33) : QString();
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
  FormResize();
}

void TNotepad::FormResize() {
  TEXT->viewport()->update();
  // 15 % of the width, halves to even.
  Status_Action->setFixedWidth(static_cast<int>(roundHalfEvenRatio(qint64(width()) * 15, 100)));
}

void TNotepad::closeEvent(QCloseEvent *e) {
  if (!m_lifecycle->FormCloseQuery()) {
    e->ignore();
    return;
  }
  m_lifecycle->FormClose();
  e->accept();
}

} // namespace orlavo
