#include "app/ui/CommandLineProcessing.h"

#include "app/CommandLine.h"
#include "app/ExitStatus.h"
#include "app/ui/uMain.h"

#include <QTime>

#include <exception>

namespace orlavo {

namespace {

bool openDocument(TNotepad &w, const CommandLineRequest &r) {
  const QString path = r.documentToOpen();
  try {
    w.DocModified = false;
    w.DocFileName = path;
    if (w.Hooks.openFile)
      w.Hooks.openFile(path, false);
    if (w.Hooks.addToRecent)
      w.Hooks.addToRecent(path);
    w.UpdateWindowCaption();
  } catch (const std::exception &e) {
    const QString message = QString::fromUtf8(e.what());
    if (r.unattended())
      w.EndUnattendedRun(exit_status::DocumentNotOpened,
                         QStringLiteral("cannot open \"%1\": %2").arg(path, message));
    else
      w.ApplicationEventsException(message);
    return false;
  }
  return true;
}

void startReading(TNotepad &w, const CommandLineRequest &r) {
  if (r.outputGiven) {
    if (w.Hooks.recordToFile)
      w.Hooks.recordToFile(r.outputFile, r.recordMp3());
    else if (r.unattended())
      w.EndUnattendedRun(exit_status::NothingSpoken, QStringLiteral("recording is not available"));
    return;
  }
  // The reading subsystem reports the end of this reading, which ends an unattended run;
  // without it nothing would ever end the run.
  if (w.Hooks.readFromBeginning) {
    w.Hooks.readFromBeginning();
  } else if (r.unattended()) {
    w.EndUnattendedRun(exit_status::NothingSpoken, QStringLiteral("reading aloud is not available"));
  }
}

} // namespace

void processCommandLine(TNotepad &w, const CommandLineRequest &r) {
  // 1. The document.
  if (!r.documentToOpen().isEmpty()) {
    if (!openDocument(w, r))
      return;
  } else if (r.unattended() && r.documentMissing()) {
    w.EndUnattendedRun(exit_status::DocumentNotOpened,
                       QStringLiteral("cannot open \"%1\": no such file").arg(r.firstArgument));
    return;
  }

  // 2. Switches.
  w.ReadAtStart = r.read;
  w.CloseAfterReading = r.closeAfterReading;
  w.RecordOutputGiven = r.outputGiven;
  w.RecordOutputFile = r.outputFile;
  w.RecordOutputFormat = r.outputFormat;
  if (r.logging) {
    w.LoggingEnabled = true;
    w.log().setEnabled(true);
  }

  // 3. The start of the run in the log.
  for (const QString &line : commandLineLogLines(QTime::currentTime()))
    w.WriteLog(line);

  // 4-5. Reading or recording; without "/R" there is nothing to close after.
  if (r.read)
    startReading(w, r);
  else
    w.CloseAfterReading = false;
}

} // namespace orlavo
