#include "app/ui/uMain.h"

#include "app/StartupSequence.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QResizeEvent>
#include <QShowEvent>

#include <cmath>

namespace orlavo {

TNotepad::TNotepad(QStringList args, QWidget *parent)
    : QMainWindow(parent), m_args(std::move(args)),
      m_folders(AppFolders::locate(QCoreApplication::applicationDirPath())), m_log(m_folders.dataFolder) {
  setObjectName(QStringLiteral("Notepad"));
  setupUi(this);
  resize(800, 600);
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
  if (!m_args.isEmpty() && m_args.first().toLower() == QStringLiteral("-lngdebug")) {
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

// Steps whose subsystems are not built yet: each stays empty until its subsystem fills it.
void TNotepad::ProbeSpeechEngines() {}
bool TNotepad::CheckForEnginesInstalled() {
  return true;
}
void TNotepad::LoadCurrentLanguageFile() {}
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
