/*
 * Implements each step of StartupHost for the running program, and holds what those steps share:
 * the application, the command-line arguments, the main window, whether an end was requested, the
 * result of the "-REG"/"-UNREG" switches, and the three file-association objects. Each overridden
 * step works on the state that the earlier steps left in these members.
 */
#pragma once

#include "app/StartupSequence.h"

#include <QStringList>

#include <memory>

namespace orlavo {

class AssociationFlow;
class AssociationHost;
class OrlavoApplication;
class TNotepad;
class TextAssociation;

// The real program's start-up steps, in the order runStartup calls them.
class AppStartup : public StartupHost {
public:
  AppStartup(OrlavoApplication &app, QStringList args);
  ~AppStartup() override;

  void setApplicationTitle(const QString &title) override;
  bool createMainWindow() override;
  void createSharedDialogs() override;
  void applyLanguage() override;
  bool loadStartupStyle() override;
  void runFirstActivation() override;
  void checkAssociation() override;
  void styleFirstRunDialog() override;
  void runFirstRunDialog() override;
  void runAssociationSwitches() override;
  void processCommandLine() override;
  int runMessageLoop() override;

  // Hands out the window without giving up ownership; it stays null until m_window holds a window.
  TNotepad *mainWindow() const { return m_window.get(); }

private:
  AssociationFlow &association();

  OrlavoApplication &m_app;
  QStringList m_args;
  std::unique_ptr<TNotepad> m_window;
  bool m_endRequested = false;
  int m_switchStatus = 0; // 1 when a "-REG" or "-UNREG" failed
  std::unique_ptr<TextAssociation> m_textAssociation;
  std::unique_ptr<AssociationHost> m_associationHost;
  std::unique_ptr<AssociationFlow> m_associationFlow;
};

} // namespace orlavo
