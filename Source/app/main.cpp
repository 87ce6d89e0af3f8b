#include "app/AppFolders.h"
#include "app/CommandLine.h"
#include "app/StartupSequence.h"
#include "app/ui/AppStartup.h"
#include "app/ui/OrlavoApplication.h"

#include <cstdio>

int main(int argc, char **argv) {
  // "--help" and "--version" need no window and no display.
  QStringList rawArgs;
  for (int i = 1; i < argc; ++i)
    rawArgs.append(QString::fromLocal8Bit(argv[i]));
  switch (orlavo::infoRequest(rawArgs)) {
  case orlavo::InfoRequest::Help:
    std::fputs(orlavo::commandLineHelp().toLocal8Bit().constData(), stdout);
    return 0;
  case orlavo::InfoRequest::Version:
    std::printf("Orlavo %s\n", orlavo::programVersion().toLocal8Bit().constData());
    return 0;
  case orlavo::InfoRequest::None:
    break;
  }

  orlavo::OrlavoApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments();
  if (!args.isEmpty())
    args.removeFirst();
  orlavo::AppStartup startup(app, args);
  return orlavo::runStartup(startup);
}
