#include "app/ui/ProcessEnd.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace orlavo {

bool toolkitTeardownNeeded() {
  if (!qGuiApp)
    return false;
  const QClipboard *clipboard = QGuiApplication::clipboard();
  return clipboard->ownsClipboard() || clipboard->ownsSelection();
}

int endProcess(int status) {
  if (toolkitTeardownNeeded())
    return status;
  // Standard output and error may hold the last lines of a run that ended by itself.
  std::fflush(nullptr);
  std::_Exit(status);
}

} // namespace orlavo
