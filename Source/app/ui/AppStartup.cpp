#include "app/ui/AppStartup.h"

#include "app/ui/OrlavoApplication.h"
#include "app/ui/uMain.h"
#include "styles/ui/uMessage.h"

namespace orlavo {

AppStartup::AppStartup(OrlavoApplication &app, QStringList args) : m_app(app), m_args(std::move(args)) {}

AppStartup::~AppStartup() = default;

void AppStartup::setApplicationTitle(const QString &title) {
  QCoreApplication::setApplicationName(QStringLiteral("Orlavo"));
  QCoreApplication::setApplicationVersion(programVersion());
  QGuiApplication::setApplicationDisplayName(title);
}

bool AppStartup::createMainWindow() {
  m_window = std::make_unique<TNotepad>(m_args);
  m_window->LoggingEnabled = m_args.contains(QStringLiteral("/LOGGING"), Qt::CaseInsensitive);
  m_app.setErrorHandler([w = m_window.get()](const QString &m) { w->ApplicationEventsException(m); });
  if (!m_window->FormCreate())
    return false;
  m_window->show(); // FormShow runs from the show event
  return true;
}

void AppStartup::createSharedDialogs() {
  // The message dialog, preferences, get-more-voices and please-wait windows are
  // created here by their subsystems.
  m_window->frmMessage = new TfrmMessage(m_window.get());
}

void AppStartup::applyLanguage() {
  m_window->LoadLanguage();
}

bool AppStartup::loadStartupStyle() {
  // Empty until visual styles are loaded; no style means nothing can fail here.
  return true;
}

void AppStartup::runFirstActivation() {
  m_window->m_startupReachedActivation = true;
  m_window->FormActivate();
}

void AppStartup::checkAssociation() {
  // Empty until the text-file association exists.
}

void AppStartup::styleFirstRunDialog() {
  // Empty until dialogs take visual styles.
}

void AppStartup::runFirstRunDialog() {
  // Empty until the get-more-voices dialog exists.
}

void AppStartup::runAssociationSwitches() {
  // Empty until the text-file association exists.
}

void AppStartup::processCommandLine() {
  // Empty until the command line is processed.
}

int AppStartup::runMessageLoop() {
  if (m_endRequested)
    return 0;
  return QApplication::exec();
}

} // namespace orlavo
