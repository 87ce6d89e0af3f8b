#pragma once

#include "TestEnvironment.h"
#include "app/ui/uMain.h"
#include "localisation/LanguageModule.h"

#include <QtTest>

#include <memory>

namespace orlavo::test {

// The main window as the program starts it, with the shipped language files, shown and
// exposed; null when any of that fails.
inline std::unique_ptr<TNotepad> shownMainWindow() {
  auto w = std::make_unique<TNotepad>(QStringList{});
  w->language().setProgramFolder(runtimeDir() + "/");
  if (!w->FormCreate())
    return nullptr;
  w->LoadLanguage();
  w->show();
  if (!QTest::qWaitForWindowExposed(w.get()))
    return nullptr;
  return w;
}

} // namespace orlavo::test
