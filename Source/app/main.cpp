#include "app/StartupSequence.h"
#include "app/ui/AppStartup.h"
#include "app/ui/OrlavoApplication.h"

int main(int argc, char **argv) {
  orlavo::OrlavoApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments();
  if (!args.isEmpty())
    args.removeFirst();
  orlavo::AppStartup startup(app, args);
  return orlavo::runStartup(startup);
}
