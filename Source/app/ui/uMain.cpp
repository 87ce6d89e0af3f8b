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
      m_folders(AppFolders::locate(QCoreApplication::applicationDirPath())),
      m_log(m_folders.dataFolder) {
  setObjectName(QStringLiteral("Notepad"));
  setupUi(this);
  resize(800, 600);
}

TNotepad::~TNotepad() = default;

bool TNotepad::FormCreate() {
  // Floating-point exceptions are masked by default on this platform; nothing to set.
  m_folders.create();
  ProgramVersion = programVersion();
  m_log.setEnabled(LoggingEnabled);

  // Speech engines, language file, bookmarks, filters, voice list, recent list and
  // options are read here, in that order, by their own subsystems as they are added.

  // The editor fills the client area beside the information panel (built by setupUi).
  QRandomGenerator::global()->generate();
  DocModified = false;
  setAcceptDrops(true);

  if (!m_args.isEmpty() && m_args.first().toLower() == QStringLiteral("-lngdebug")) {
    LanguageDebugMode = true;
    UpdateWindowCaption();
  }
  DocModified = false;
  UpdateWindowCaption();
  return true;
}

void TNotepad::FormShow() {
  if (!FirstShowDone) {
    FirstShowDone = true;
    DocModified = false;
  }
  focusEditor();
}

void TNotepad::FormActivate() {
  if (!m_startupReachedActivation || FirstActivationDone)
    return;
  FirstActivationDone = true;
  ++m_firstActivationRuns;
  raise();
  activateWindow();
  DocModified = false;
  focusEditor();
}

void TNotepad::focusEditor() { TEXT->setFocus(Qt::OtherFocusReason); }

void TNotepad::SetBusyCursor(bool busy) {
  if (busy)
    setCursor(Qt::WaitCursor);
  else
    unsetCursor();
}

void TNotepad::SetStatusText(const QString &text) { StatusBar_MainText->setText(text); }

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
