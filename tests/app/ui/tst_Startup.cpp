#include "TestEnvironment.h"

#include "app/StartupSequence.h"
#include "app/ui/AppStartup.h"
#include "app/ui/OrlavoApplication.h"
#include "app/ui/uMain.h"
#include "base/ProfileIni.h"
#include "speech/ui/ReadingCommands.h"
#include "speech/ui/uEngines.h"
#include "speech/ui/uSAPI4Voice.h"
#include "styles/ui/VisualStyles.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <stdexcept>

using namespace orlavo;

namespace {

// An object whose event handler fails, as a handler with an uncaught error would.
class ThrowingObject : public QObject {
public:
  bool event(QEvent *e) override {
    if (e->type() == QEvent::User)
      throw std::runtime_error("Disk full while writing the options");
    return QObject::event(e);
  }
};

QString firstRunOption() {
  const QString options = qEnvironmentVariable("XDG_DATA_HOME") + "/Fenwold/Orlavo/options.ini";
  return TProfileIni(options).ReadString("Other", "FirstRun", "absent");
}

// Runs `then` once the message loop runs; a get-more-voices dialog showing first is
// closed (and counted) before.
void afterFirstRunDialog(int &dialogsShown, std::function<void()> then) {
  QTimer::singleShot(0, qApp, [&dialogsShown, then] {
    if (auto *d = qobject_cast<TfrmEngines *>(QApplication::activeModalWidget())) {
      ++dialogsShown;
      d->Close_Button->click();
      afterFirstRunDialog(dialogsShown, then);
      return;
    }
    then();
  });
}

} // namespace

class TestStartup : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void realStartupCreatesFoldersAndActivatesOnce();
  void languageDebugSwitchInAnyCase_data();
  void languageDebugSwitchInAnyCase();
  void uncaughtErrorReachesTheGeneralHandler();
  void startupLoadsTheStyleOfTheOptions();
  void aStyleThatDoesNotExistEndsTheProgram();
};

namespace {

void writeOptions(const QByteArray &text) {
  const QString data = qEnvironmentVariable("XDG_DATA_HOME") + "/Fenwold/Orlavo/";
  QDir().mkpath(data);
  QFile f(data + "options.ini");
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // A returning user: the first start's dialog was shown before.
  f.write(text + "\n[Other]\nFirstRun=0\n");
}

} // namespace

void TestStartup::startupLoadsTheStyleOfTheOptions() {
  writeOptions("[View]\nStyle=Graphite\n");
  auto *app = static_cast<OrlavoApplication *>(qApp);
  AppStartup startup(*app, {});
  QString loaded;
  bool checked = false;
  QTimer::singleShot(0, qApp, [&] {
    TNotepad *w = startup.mainWindow();
    loaded = w->styles().current().name;
    for (QAction *a : w->ui().View_VisualStyle_Menu_Item->actions())
      checked = checked || (a->text() == "Graphite" && a->isChecked());
    w->close();
    qApp->quit();
  });
  QCOMPARE(runStartup(startup), 0);
  QCOMPARE(loaded, QStringLiteral("Graphite"));
  QVERIFY(checked);
  writeOptions("");
}

void TestStartup::aStyleThatDoesNotExistEndsTheProgram() {
  writeOptions("[View]\nStyle=Nope\n");
  auto *app = static_cast<OrlavoApplication *>(qApp);
  AppStartup startup(*app, {});
  QString shown;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, qApp, [&] {
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->accept();
    }
  });
  answer.start(20);
  QCOMPARE(runStartup(startup), 1);
  QCOMPARE(shown,
           QStringLiteral("Unable to load visual style: Nope.\nPlease contact our support team to solve this "
                          "problem."));
  writeOptions("");
}

void TestStartup::realStartupCreatesFoldersAndActivatesOnce() {
  const QString data = qEnvironmentVariable("XDG_DATA_HOME") + "/Fenwold/Orlavo/";
  QDir(data).removeRecursively();
  auto *app = static_cast<OrlavoApplication *>(qApp);
  AppStartup startup(*app, {});
  // The user's first start shows the get-more-voices dialog; then leave the message
  // loop as soon as it runs.
  int firstRunDialogs = 0;
  const TVoiceListItem *firstVoice = nullptr;
  bool warned = false;
  afterFirstRunDialog(firstRunDialogs, [&] {
    TNotepad *w = startup.mainWindow();
    // A fresh profile speaks with the system's default voice, not a Flite mode, and
    // warns of nothing.
    firstVoice = w->readingCommands().state().selectedEntry();
    warned = qobject_cast<TfrmSAPI4Voice *>(QApplication::activeModalWidget()) != nullptr;
    QVERIFY(w);
    // Activations after start-up do nothing more.
    for (int i = 0; i < 3; ++i) {
      QEvent activate(QEvent::WindowActivate);
      QCoreApplication::sendEvent(w, &activate);
    }
    w->close();
    qApp->quit();
  });
  const int status = runStartup(startup);
  QCOMPARE(status, 0);
  QVERIFY(QDir(data).exists());
  QVERIFY(QDir(data + "Temp").exists());
  QCOMPARE(startup.mainWindow()->firstActivationRuns(), 1);
  QCOMPARE(firstRunDialogs, 1);
  QVERIFY(firstVoice);
  QCOMPARE(firstVoice->Kind, kSapi5);
  QVERIFY(!warned);
  QCOMPARE(firstRunOption(), QStringLiteral("0"));
  QCOMPARE(qApp->property("applicationTitle").toString(), QStringLiteral("Orlavo 5"));
  // A display name would be appended to every window title on X11.
  QVERIFY(QGuiApplication::applicationDisplayName() == QCoreApplication::applicationName());
  QVERIFY(startup.mainWindow()->windowTitle().startsWith(QStringLiteral("Untitled \u2014 Orlavo")));
}

void TestStartup::languageDebugSwitchInAnyCase_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<bool>("debug");
  QTest::newRow("lower") << QStringList{"-lngdebug"} << true;
  QTest::newRow("capitals") << QStringList{"-LngDebug"} << true;
  QTest::newRow("second argument") << QStringList{"file.txt", "-lngdebug"} << false;
  QTest::newRow("none") << QStringList{} << false;
}

void TestStartup::languageDebugSwitchInAnyCase() {
  QFETCH(QStringList, args);
  QFETCH(bool, debug);
  TNotepad w(args);
  QVERIFY(w.FormCreate());
  QCOMPARE(w.languageDebugMode(), debug);
  QCOMPARE(w.windowTitle().endsWith(QStringLiteral(" (Language debug mode)")), debug);
}

void TestStartup::uncaughtErrorReachesTheGeneralHandler() {
  auto *app = static_cast<OrlavoApplication *>(qApp);
  QStringList seen;
  app->setErrorHandler([&](const QString &m) { seen << m; });
  ThrowingObject target;
  QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
  QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  // Both errors were handled and the program went on.
  QCOMPARE(seen, (QStringList{"Disk full while writing the options", "Disk full while writing the options"}));
  app->setErrorHandler({});
}

int main(int argc, char **argv) {
  orlavo::test::isolateHome();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  OrlavoApplication app(argc, argv);
  TestStartup tc;
  return QTest::qExec(&tc, argc, argv);
}

#include "tst_Startup.moc"
