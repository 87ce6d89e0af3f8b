#include "app/CommandLine.h"
#include "app/StartupSequence.h"
#include "app/ui/AppStartup.h"
#include "app/ui/OrlavoApplication.h"
#include "app/ui/ProcessEnd.h"
#include "app/ui/ToolkitWarmUp.h"
#include "base/AppFolders.h"
#include "base/HeapWarmUp.h"
#include "platform/AudioOutput.h"
#include "platform/DeviceAudioModule.h"
#include "platform/SpVoice.h"
#include "recording/HeadlessExport.h"
#include "shell/AssociationFlow.h"

#include <QGuiApplication>
#include <QtGlobal>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

// The offscreen platform (command-line use on a server) reports every window request it
// cannot honour; those notices say nothing to the user and would bury the program's own
// messages on standard error.
QtMessageHandler g_defaultHandler = nullptr;

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
    return;
  g_defaultHandler(type, context, message);
}

// "--export": no window, no display; the exit status tells how it went.
int runExportCommand(int argc, char **argv, const orlavo::ExportArguments &request) {
  if (!request.request) {
    std::fprintf(stderr, "orlavo: %s\n%s", request.error.toLocal8Bit().constData(),
                 orlavo::exportUsage().toLocal8Bit().constData());
    return orlavo::export_status::Usage;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  g_defaultHandler = qInstallMessageHandler(messageHandler);
  QGuiApplication app(argc, argv);
  const orlavo::AppFolders folders = orlavo::AppFolders::locate(QCoreApplication::applicationDirPath());
  return orlavo::runExport(*request.request, folders.programFolder, stderr, ::isatty(STDERR_FILENO) == 1,
                           QCoreApplication::applicationFilePath());
}

} // namespace

int main(int argc, char **argv) {
  // "--help" and "--version" need no window and no display.
  QStringList rawArgs;
  for (int i = 1; i < argc; ++i)
    rawArgs.append(QString::fromLocal8Bit(argv[i]));
  const orlavo::ExportArguments exportRequest = orlavo::parseExportArguments(rawArgs);
  if (exportRequest.isExport)
    return runExportCommand(argc, argv, exportRequest);
  switch (orlavo::infoRequest(rawArgs)) {
  case orlavo::InfoRequest::Help:
    std::fputs(orlavo::commandLineHelp().toLocal8Bit().constData(), stdout);
    return 0;
  case orlavo::InfoRequest::Version:
    std::printf("Orlavo %s\n", orlavo::programVersion().toLocal8Bit().constData());
    return 0;
  case orlavo::InfoRequest::UnknownOption:
    std::fprintf(stderr, "orlavo: unknown option \"%s\"\n%s",
                 orlavo::unknownLongOption(rawArgs).toLocal8Bit().constData(),
                 orlavo::commandLineHelp().toLocal8Bit().constData());
    return 2;
  case orlavo::InfoRequest::None:
    break;
  }
  for (const QString &extra : orlavo::extraDocumentArguments(rawArgs))
    std::fprintf(stderr, "orlavo: only the first argument can be a document; \"%s\" is left out\n",
                 extra.toLocal8Bit().constData());

  // "-REG" and "-UNREG" ask nothing and end at once: an installer may run them where
  // there is no display.
  if (orlavo::associationSwitch(rawArgs) != orlavo::AssociationSwitch::None &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  g_defaultHandler = qInstallMessageHandler(messageHandler);
  // About what start-up writes to on the main thread until the window's first picture.
  const orlavo::HeapWarmUp heapWarmUp(8 << 20);
  orlavo::OrlavoApplication app(argc, argv);
  const orlavo::ToolkitWarmUp toolkitWarmUp;
  QStringList args = QCoreApplication::arguments();
  if (!args.isEmpty())
    args.removeFirst();
  // The speech engine comes up on a thread of its own while the window is being built. A
  // run that reads its document aloud at once also connects to the sound server meanwhile,
  // so the first word is heard as soon as the window is there; the audio module is loaded
  // once the engine is ready, as the window waits for the engine.
  std::function<void()> whenEngineReady;
  if (orlavo::parseCommandLine(args).speaksAtStart() && !orlavo::AudioOutput::nullSinkFactorFromEnvironment())
    whenEngineReady = [] { orlavo::DeviceAudioModule::prepare(); };
  orlavo::prepareSpeechEngine(std::move(whenEngineReady));
  int status = 0;
  {
    // The window and everything it owns go first: closing it writes what the run keeps.
    orlavo::AppStartup startup(app, args);
    status = orlavo::runStartup(startup);
  }
  return orlavo::endProcess(status);
}

// eSpeak NG, as it is initialised, opens a test stream on the sound server through its
// audio library, to choose a device on which it could speak aloud itself. This program
// never lets it: it takes eSpeak's samples and plays them through its own player. Defined
// in the program and exported, this is the function eSpeak's library binds to, and it
// finds no device, so no start connects to the sound server before anything is spoken
// (5-6 ms of the engine's preparation, tens of milliseconds when the server is busy).
struct audio_object;
extern "C" Q_DECL_EXPORT audio_object *create_audio_device_object(const char *, const char *, const char *);
extern "C" Q_DECL_EXPORT audio_object *create_audio_device_object(const char *, const char *, const char *) {
  return nullptr;
}
