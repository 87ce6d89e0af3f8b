#include "TestEnvironment.h"

#include "app/StartupSequence.h"
#include "app/ui/AppStartup.h"
#include "app/ui/OrlavoApplication.h"
#include "app/ui/ToolkitWarmUp.h"
#include "app/ui/uMain.h"
#include "base/ProfileIni.h"
#include "documents/ui/DocumentContext.h"
#include "speech/ui/ReadingCommands.h"
#include "speech/ui/uEngines.h"
#include "speech/ui/uSAPI4Voice.h"
#include "styles/PictureFile.h"
#include "styles/ui/VisualStyles.h"
#include "styles/ui/uMessage.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMenu>
#include <QMessageBox>
#include <QSemaphore>
#include <QSet>
#include <QTextEdit>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

#include <algorithm>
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

} // namespace

class TestStartup : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void theIconPluginLoadedAheadReadsPicturesOnTheMainThread();
  void realStartupCreatesFoldersAndActivatesOnce();
  void languageDebugSwitchInAnyCase_data();
  void languageDebugSwitchInAnyCase();
  void uncaughtErrorReachesTheGeneralHandler();
  void startupLoadsTheStyleOfTheOptions();
  void aStyleThatDoesNotExistEndsTheProgram();
  void associationSwitchesRegisterThenGiveBackAndEnd();
  void theWindowsTakeTheProgramIconOnceShown();
  void theWarmUpStartsEveryPoolThreadAndHoldsNone();
  void aDocumentOpenedAtStartIsInTheWindowsFirstPicture_data();
  void aDocumentOpenedAtStartIsInTheWindowsFirstPicture();
};

namespace {

QString optionsFile() {
  return qEnvironmentVariable("XDG_DATA_HOME") + "/Fenwold/Orlavo/options.ini";
}

// Options without the start-up question about text files unless asked for.
void writeOptions(const QByteArray &text, bool checkAssociation = false) {
  QVERIFY(test::writeOptions(text, checkAssociation));
}

QString mimeAppsFile() {
  return qEnvironmentVariable("XDG_CONFIG_HOME") + "/mimeapps.list";
}

QByteArray fileBytes(const QString &name) {
  QFile f(name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers the program's questions in turn, as the user would, and records their texts.
class QuestionAnswerer : public QObject {
public:
  explicit QuestionAnswerer(QList<bool> yes) : m_yes(std::move(yes)) {
    connect(&m_timer, &QTimer::timeout, this, [this] {
      QWidget *modal = QApplication::activeModalWidget();
      if (!modal || m_yes.isEmpty())
        return;
      if (auto *box = qobject_cast<TfrmMessage *>(modal)) {
        asked << box->Text->text();
        (m_yes.takeFirst() ? box->Yes_Button : box->No_Button)->click();
      } else if (auto *plain = qobject_cast<QMessageBox *>(modal)) {
        asked << plain->text();
        plain->button(m_yes.takeFirst() ? QMessageBox::Yes : QMessageBox::No)->click();
      }
    });
    m_timer.start(20);
  }
  QStringList asked;

private:
  QList<bool> m_yes;
  QTimer m_timer;
};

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
  // A first start asks whether text files should open with the program (Yes) and
  // whether to ask at every start (No), then shows the get-more-voices dialog; then
  // leave the message loop as soon as it runs.
  QuestionAnswerer answers({true, false});
  int firstRunDialogs = 0;
  const TVoiceListItem *firstVoice = nullptr;
  bool warned = false;
  QTimer leave;
  QObject::connect(&leave, &QTimer::timeout, qApp, [&] {
    if (answers.asked.size() < 2)
      return;
    QWidget *modal = QApplication::activeModalWidget();
    if (auto *d = qobject_cast<TfrmEngines *>(modal)) {
      ++firstRunDialogs;
      d->Close_Button->click();
      return;
    }
    // Between the last question and the get-more-voices dialog nothing is modal for a
    // moment: the start reaches its message loop only after that dialog.
    if (firstRunDialogs == 0 || (modal && !qobject_cast<TfrmSAPI4Voice *>(modal)))
      return;
    leave.stop();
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
  leave.start(10);
  const int status = runStartup(startup);
  QCOMPARE(status, 0);
  QVERIFY(QDir(data).exists());
  QVERIFY(QDir(data + "Temp").exists());
  QCOMPARE(startup.mainWindow()->firstActivationRuns(), 1);
  QCOMPARE(answers.asked.size(), 2);
  QVERIFY(answers.asked.first().contains(QStringLiteral("associated with Orlavo")));
  QVERIFY(fileBytes(mimeAppsFile()).contains("[Default Applications]\ntext/plain=orlavo.desktop;\n"));
  QVERIFY(!TProfileIni(optionsFile()).ReadBool("Miscellaneous", "Check_TXT_Extension", true));
  QVERIFY(!startup.mainWindow()->options().checkExt);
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

void TestStartup::associationSwitchesRegisterThenGiveBackAndEnd() {
  const QByteArray foreign = "[Default Applications]\ntext/plain=gedit.desktop\nimage/png=eog.desktop\n";
  QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME"));
  QFile list(mimeAppsFile());
  QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
  list.write(foreign);
  list.close();
  writeOptions("", true);
  auto *app = static_cast<OrlavoApplication *>(qApp);
  QuestionAnswerer nobody({});
  {
    AppStartup startup(*app, {"-reg"});
    // The run ends without entering its message loop.
    QCOMPARE(runStartup(startup), 0);
  }
  QVERIFY(fileBytes(mimeAppsFile()).contains("text/plain=orlavo.desktop;"));
  QCOMPARE(TProfileIni(optionsFile()).ReadString("Reg_Backup", "B1", ""), QStringLiteral("gedit.desktop"));
  QVERIFY(fileBytes(qEnvironmentVariable("XDG_DATA_HOME") + "/applications/orlavo.desktop")
              .contains(QFile::encodeName(QCoreApplication::applicationFilePath())));
  {
    AppStartup startup(*app, {"-UNREG"});
    QCOMPARE(runStartup(startup), 0);
  }
  QCOMPARE(fileBytes(mimeAppsFile()), foreign);
  QVERIFY(nobody.asked.isEmpty());
  writeOptions("");
}

void TestStartup::theIconPluginLoadedAheadReadsPicturesOnTheMainThread() {
  // Runs first, so that the window built by the next tests uses the plug-in loaded here.
  { const ToolkitWarmUp warmUp; }
  const QString styles = QCoreApplication::applicationDirPath() + QStringLiteral("/Styles/Graphite/");
  // A picture the plug-in reads, and one the toolkit reads itself.
  for (const char *name : {"info_icon.ico", "buttons_1.bmp"}) {
    const std::unique_ptr<QImageReader> reader = openPictureFile(styles + QString::fromLatin1(name));
    const QImage image = reader->read();
    QVERIFY2(!image.isNull(), qPrintable(reader->fileName() + QStringLiteral(": ") + reader->errorString()));
  }
  QVERIFY(QImageReader::supportedImageFormats().contains("ico"));
}

namespace {

// The threads of this process named as the toolkit names its pool's threads.
QSet<QString> poolThreads() {
  QSet<QString> found;
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
    if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("Thread (pooled)"))
      found.insert(task);
  }
  return found;
}

} // namespace

void TestStartup::theWarmUpStartsEveryPoolThreadAndHoldsNone() {
  QThreadPool *pool = QThreadPool::globalInstance();
  // Waiting for the pool ends its threads: the warm-up has to start new ones.
  pool->waitForDone();
  // Threads that were there before (ending ones, other pools') do not count.
  const QSet<QString> before = poolThreads();
  ToolkitWarmUp::startPoolThreads();
  const QSet<QString> started = poolThreads() - before;
  QCOMPARE(started.size(), pool->maxThreadCount());
  // Work given to the pool right after runs at once on those threads, none held back.
  QSemaphore ran;
  for (int i = 0; i < pool->maxThreadCount(); ++i)
    pool->start([&ran] { ran.release(); });
  QVERIFY(ran.tryAcquire(pool->maxThreadCount(), 5000));
  QCOMPARE(poolThreads() - before, started);
}

void TestStartup::aDocumentOpenedAtStartIsInTheWindowsFirstPicture_data() {
  QTest::addColumn<qint64>("size");
  QTest::addColumn<bool>("emptyEditorFirst");
  QTest::newRow("small") << qint64(40) << false;
  QTest::newRow("just below the limit") << DocumentContext::kShowWindowFirstBytes - 1 << false;
  // Seconds of loading: the window and its busy state come first.
  QTest::newRow("large") << DocumentContext::kShowWindowFirstBytes << true;
}

void TestStartup::aDocumentOpenedAtStartIsInTheWindowsFirstPicture() {
  QFETCH(qint64, size);
  QFETCH(bool, emptyEditorFirst);
  writeOptions("");
  const QString file = QDir(qEnvironmentVariable("HOME")).filePath(QStringLiteral("start.txt"));
  {
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    const QByteArray line(63, 'a');
    for (qint64 written = 0; written < size; written += 64)
      f.write((line + '\n').left(int(std::min<qint64>(64, size - written))));
  }
  // The length of the editor's text at each of its paints, until the first with text.
  struct Paints : QObject {
    QList<int> lengths;
    bool eventFilter(QObject *watched, QEvent *event) override {
      auto *editor = watched->parent() ? qobject_cast<QTextEdit *>(watched->parent()) : nullptr;
      if (event->type() == QEvent::Paint && editor && editor->objectName() == QLatin1String("TEXT") &&
          (lengths.isEmpty() || lengths.last() == 0))
        lengths.append(editor->document()->characterCount() - 1);
      return false;
    }
  } paints;
  qApp->installEventFilter(&paints);
  auto *app = static_cast<OrlavoApplication *>(qApp);
  AppStartup startup(*app, {file});
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, qApp, [&] {
    if (paints.lengths.isEmpty() || paints.lengths.last() == 0)
      return;
    poll.stop();
    startup.mainWindow()->close();
    qApp->quit();
  });
  poll.start(10);
  QCOMPARE(runStartup(startup), 0);
  qApp->removeEventFilter(&paints);
  QVERIFY(!paints.lengths.isEmpty());
  QVERIFY(paints.lengths.last() > 0);
  QCOMPARE(paints.lengths.size() > 1, emptyEditorFirst);
  QFile::remove(file);
}

void TestStartup::theWindowsTakeTheProgramIconOnceShown() {
  writeOptions("");
  QApplication::setWindowIcon(QIcon());
  auto *app = static_cast<OrlavoApplication *>(qApp);
  AppStartup startup(*app, {});
  QIcon windowIcon;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, qApp, [&] {
    TNotepad *w = startup.mainWindow();
    if (!w || !w->isVisible() || QApplication::windowIcon().isNull())
      return;
    poll.stop();
    windowIcon = w->windowIcon();
    w->close();
    qApp->quit();
  });
  poll.start(10);
  QCOMPARE(runStartup(startup), 0);
  // The program's own picture, on the window shown before the icon was looked up too.
  QVERIFY(!windowIcon.isNull());
  QVERIFY(!windowIcon.pixmap(32, 32).isNull());
}

int main(int argc, char **argv) {
  orlavo::test::isolateHome();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  OrlavoApplication app(argc, argv);
  TestStartup tc;
  return QTest::qExec(&tc, argc, argv);
}

#include "tst_Startup.moc"
