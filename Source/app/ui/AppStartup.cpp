#include "app/ui/AppStartup.h"

#include "app/ui/OrlavoApplication.h"
#include "app/ui/uMain.h"
#include "base/Trace.h"
#include "styles/ui/VisualStyles.h"

#include <QEvent>
#include <QTextEdit>

namespace orlavo {

namespace {

// Says "SHOWN" once the editor has painted what start-up put in it (ORLAVO_TRACE=shown),
// so a measurement sees when the document is on the screen.
class FirstPaintTrace : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QMetaObject::invokeMethod(
          this,
          [this] {
            traceLine("SHOWN");
            deleteLater();
          },
          Qt::QueuedConnection);
    }
    return false;
  }
};

} // namespace

AppStartup::AppStartup(OrlavoApplication &app, QStringList args) : m_app(app), m_args(std::move(args)) {}

AppStartup::~AppStartup() = default;

void AppStartup::setApplicationTitle(const QString &title) {
  QCoreApplication::setApplicationName(QStringLiteral("Orlavo"));
  QCoreApplication::setApplicationVersion(programVersion());
  // No display name: on X11 Qt appends it to every window title, which would double the
  // program's name in the caption. The title is kept for what shows the application.
  qApp->setProperty("applicationTitle", title);
}

bool AppStartup::createMainWindow() {
  m_window = std::make_unique<TNotepad>(m_args);
  m_window->setLoggingEnabled(m_window->commandLine().logging);
  m_app.setErrorHandler([w = m_window.get()](const QString &m) { w->ApplicationEventsException(m); });
  if (!m_window->FormCreate())
    return false;
  m_window->show(); // FormShow runs from the show event
  return true;
}

void AppStartup::createSharedDialogs() {
  // The message dialog, preferences, get-more-voices and please-wait windows are
  // created here by their subsystems.
  m_window->CreateMessageDialog();
  m_window->CreateEnginesDialog();
}

void AppStartup::applyLanguage() {
  m_window->LoadLanguage();
}

bool AppStartup::loadStartupStyle() {
  // A run that ends by itself reports the failure on standard error instead of a box.
  if (m_window->styles().StartupLoadStyle(m_window->unattended()))
    return true;
  if (m_window->unattended())
    m_window->EndUnattendedRun(1, m_window->styles().lastError());
  return false;
}

void AppStartup::runFirstActivation() {
  m_window->m_startupReachedActivation = true;
  m_window->FormActivate();
}

void AppStartup::checkAssociation() {
  // A run that must end by itself ("/R /C") asks nothing.
  if (m_window->unattended())
    return;
  // Empty until the text-file association exists.
}

void AppStartup::styleFirstRunDialog() {
  // The dialog takes the current style when it is shown (the dialog styler).
}

void AppStartup::runFirstRunDialog() {
  // A run that must end by itself ("/R /C") shows no dialog.
  if (m_window->unattended())
    return;
  m_window->DoFirstRun();
}

void AppStartup::runAssociationSwitches() {
  // Empty until the text-file association exists.
}

void AppStartup::processCommandLine() {
  m_window->ProcessCmdLineParams();
  if (traceRequested("shown")) {
    QWidget *editor = m_window->ui().TEXT->viewport();
    editor->installEventFilter(new FirstPaintTrace(editor));
  }
}

int AppStartup::runMessageLoop() {
  if (m_endRequested)
    return 0;
  const int status = QApplication::exec();
  // A run that ended by itself reports how it went.
  return m_window->exitStatus() != 0 ? m_window->exitStatus() : status;
}

} // namespace orlavo
