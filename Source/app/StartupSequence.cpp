/*
 * Drives a StartupHost through its steps in the declared order and returns the exit status. A
 * failed main window or style ends the run with 1 before any later step.
 */
#include "app/StartupSequence.h"

namespace orlavo {

int runStartup(StartupHost &host) {
  host.setApplicationTitle(QString::fromLatin1(kApplicationTitle));
  if (!host.createMainWindow())
    return 1;
  host.createSharedDialogs();
  host.applyLanguage();
  if (!host.loadStartupStyle())
    return 1;
  host.runFirstActivation();
  host.checkAssociation();
  host.styleFirstRunDialog();
  host.runFirstRunDialog();
  host.runAssociationSwitches();
  host.processCommandLine();
  return host.runMessageLoop();
}

} // namespace orlavo
