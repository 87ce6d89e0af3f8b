#pragma once

#include <QString>
#include <QStringList>

namespace orlavo {

// The fixed order in which the program comes up. Each step is a routine of the
// subsystem it belongs to; the host (the real application or a test) provides them.
class StartupHost {
public:
  virtual ~StartupHost() = default;
  virtual void setApplicationTitle(const QString &title) = 0; // 1
  virtual bool createMainWindow() = 0;                        // 2: false = no engines, end now
  virtual void createSharedDialogs() = 0;                     // 3
  virtual void applyLanguage() = 0;                           // 4
  virtual bool loadStartupStyle() = 0;                        // 5: false = end now
  virtual void runFirstActivation() = 0;                      // 6
  virtual void checkAssociation() = 0;                        // 7
  virtual void styleFirstRunDialog() = 0;                     // 8
  virtual void runFirstRunDialog() = 0;                       // 9
  virtual void runAssociationSwitches() = 0;                  // 10
  virtual void processCommandLine() = 0;                      // 11
  virtual int runMessageLoop() = 0;                           // 12
};

// Runs the twelve steps in order and returns the process exit status. A main window
// that finds no speech engine, or a style that cannot be loaded, ends the run at
// once with status 1.
int runStartup(StartupHost &host);

inline constexpr const char *kApplicationTitle = "Orlavo 5";

} // namespace orlavo
