#include "app/ui/AppStartup.h"

#include "app/ui/OrlavoApplication.h"
#include "app/ui/uMain.h"
#include "base/AppFolders.h"
#include "base/MessageDialogApi.h"
#include "base/ProfileIni.h"
#include "base/Trace.h"
#include "localisation/LanguageModule.h"
#include "localisation/TextNumbers.h"
#include "shell/AssociationFlow.h"
#include "shell/TextAssociation.h"
#include "styles/ui/VisualStyles.h"
#include "widgets/AfterPaint.h"

#include <QEvent>
#include <QIcon>
#include <QProcess>
#include <QStandardPaths>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <functional>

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

// Runs an action once, from the message loop, a little after the first thing the program
// paints: what the screen does not need waits until it is there, as AfterPaint's work does.
class AfterFirstPaint : public QObject {
public:
  explicit AfterFirstPaint(std::function<void()> action) : QObject(qApp), m_action(std::move(action)) {
    qApp->installEventFilter(this);
  }
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Paint && m_action) {
      qApp->removeEventFilter(this);
      QTimer::singleShot(AfterPaint::kSettleMs, this, [this] {
        const std::function<void()> action = std::move(m_action);
        deleteLater();
        action();
      });
    }
    return false;
  }

private:
  std::function<void()> m_action;
};

// The association's questions and reports go through the main window; a switch run has
// nobody to ask, so its failures go to standard error.
class StartupAssociationHost : public AssociationHost {
public:
  StartupAssociationHost(TNotepad &w, bool switchRun) : m_w(w), m_switchRun(switchRun) {}
  int askQuestion(int number) override {
    return m_w.MessageDialog(m_w.language().LngElements.text(number), message_icon::Question,
                             QStringLiteral("Orlavo"), message_buttons::YesNo);
  }
  void writeLog(const QString &line) override { m_w.WriteLog(line); }
  void reportFailure(const QString &message) override {
    if (m_switchRun) {
      std::fprintf(stderr, "orlavo: %s\n", message.toLocal8Bit().constData());
      return;
    }
    m_w.MessageDialog(m_w.Lng(kLngAssociationFailed).arg(message), message_icon::Error,
                      QStringLiteral("Orlavo"), message_buttons::Ok);
  }
  void associationChanged() override {
    // Desktops that cache the programs' file types read the applications folder again;
    // without the tool the cache is refreshed at the next login.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (!tool.isEmpty())
      QProcess::startDetached(tool, {XdgFolders::fromEnvironment().applicationsFolder()});
  }

private:
  TNotepad &m_w;
  bool m_switchRun;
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
  // The launcher's name ties the windows to it; the icon comes from the installed theme.
  // Looking it up loads the theme's index and the vector-image engine, which the first
  // picture of the window need not wait for: windows already shown take the icon when it
  // is set.
  QGuiApplication::setDesktopFileName(QStringLiteral("orlavo"));
  new AfterFirstPaint([] {
    const QString ownIcon = AppFolders::locate(QCoreApplication::applicationDirPath()).programFolder +
                            QStringLiteral("orlavo.svg");
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("orlavo"), QIcon(ownIcon)));
  });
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

AssociationFlow &AppStartup::association() {
  if (!m_associationFlow) {
    m_textAssociation = std::make_unique<TextAssociation>(XdgFolders::fromEnvironment(),
                                                          QCoreApplication::applicationFilePath(),
                                                          m_window->folders().optionsFile);
    m_associationHost = std::make_unique<StartupAssociationHost>(*m_window, associationSwitch(m_args) !=
                                                                                AssociationSwitch::None);
    m_associationFlow = std::make_unique<AssociationFlow>(*m_textAssociation, m_window->folders().optionsFile,
                                                          *m_associationHost, m_args);
  }
  return *m_associationFlow;
}

void AppStartup::checkAssociation() {
  // A run that must end by itself ("/R /C") asks nothing.
  if (m_window->unattended())
    return;
  association().Associate();
  m_window->options().takeAssociationCheckFlag(TProfileIni(m_window->folders().optionsFile));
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
  if (m_window->unattended())
    return;
  if (!association().StartReg()) {
    m_endRequested = true;
    m_switchStatus = association().failed() ? 1 : 0;
  }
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
    return m_switchStatus;
  const int status = QApplication::exec();
  // A run that ended by itself reports how it went.
  return m_window->exitStatus() != 0 ? m_window->exitStatus() : status;
}

} // namespace orlavo
