#pragma once

#include <QString>
#include <QStringList>

namespace orlavo {

// The fixed order in which the program comes up. Each step is a routine of the
// subsystem it belongs to; the host (the real application or a test) provides them,
// and they run in the order declared here.
class StartupHost {
public:
  virtual ~StartupHost() = default;
  virtual void setApplicationTitle(const QString &title) = 0;
  virtual bool createMainWindow() = 0; // false: no speech engine, end now
  virtual void createSharedDialogs() = 0;
  virtual void applyLanguage() = 0;
  virtual bool loadStartupStyle() = 0; // false: end now
  virtual void runFirstActivation() = 0;
  virtual void checkAssociation() = 0;
  virtual void styleFirstRunDialog() = 0;
  virtual void runFirstRunDialog() = 0;
  virtual void runAssociationSwitches() = 0;
  virtual void processCommandLine() = 0;
  virtual int runMessageLoop() = 0;
};

// Runs the steps in order and returns the process exit status. A main window
// that finds no speech engine, or a style that cannot be loaded, ends the run at
// once with status 1.
int runStartup(StartupHost &host);

inline constexpr const char *kApplicationTitle = "Orlavo 5";

} // namespace orlavo
