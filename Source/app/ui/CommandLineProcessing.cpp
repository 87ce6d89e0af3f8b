#include "app/ui/CommandLineProcessing.h"

#include "app/CommandLine.h"
#include "app/ExitStatus.h"
#include "app/ui/uMain.h"

#include <QTime>

#include <exception>
#include <memory>

namespace orlavo {

namespace {

// The questions a run that must end by itself met while its document was opening.
struct UnattendedQuestions {
  bool opening = true;
  QStringList whileOpening;
};

// Every question of a run that must end by itself comes here instead of to a person:
// it takes the answer that loses nothing, and the run ends with the question as its
// reason. The questions of the opening tell why the document could not be opened.
void answerQuestionsUnattended(TNotepad &w, const std::shared_ptr<UnattendedQuestions> &questions) {
  w.hooks().messageDialog = [&w, questions](const QString &text, int, const QString &, int buttons) {
    const int answer = unattendedAnswer(buttons);
    const QString reason = unattendedQuestionReason(text, answer);
    w.WriteLog(reason);
    if (questions->opening)
      questions->whileOpening.append(reason);
    else
      w.EndUnattendedRun(exit_status::Error, reason);
    return answer;
  };
}

bool openDocument(TNotepad &w, const CommandLineRequest &r, UnattendedQuestions &questions) {
  const QString path = r.documentToOpen();
  w.session().setDocModified(false);
  w.session().setDocFileName(path);
  // Without a documents subsystem nothing can fail to open.
  const bool opened = !w.hooks().openFile || w.hooks().openFile(path, false);
  // A document that could not be opened stays out of the recent list.
  if (opened && w.hooks().addToRecent)
    w.hooks().addToRecent(path);
  questions.opening = false;
  if (!r.unattended())
    return opened;
  if (!opened) {
    QString reason = QStringLiteral("cannot open \"%1\"").arg(path);
    if (!questions.whileOpening.isEmpty())
      reason += QStringLiteral(": ") + questions.whileOpening.join(QStringLiteral("; "));
    w.EndUnattendedRun(exit_status::DocumentNotOpened, reason);
    return false;
  }
  if (!questions.whileOpening.isEmpty()) {
    w.EndUnattendedRun(exit_status::Error, questions.whileOpening.join(QStringLiteral("; ")));
    return false;
  }
  return true;
}

void startReading(TNotepad &w, const CommandLineRequest &r) {
  if (r.outputGiven) {
    if (w.hooks().recordToFile)
      w.hooks().recordToFile(r.outputFile, r.recordMp3());
    else if (r.unattended())
      w.EndUnattendedRun(exit_status::NothingSpoken, QStringLiteral("recording is not available"));
    return;
  }
  // The reading subsystem reports the end of this reading, which ends an unattended run;
  // without it nothing would ever end the run.
  if (w.hooks().readFromBeginning) {
    w.hooks().readFromBeginning();
    if (w.hooks().passFirstSound)
      w.hooks().passFirstSound();
  } else if (r.unattended()) {
    w.EndUnattendedRun(exit_status::NothingSpoken, QStringLiteral("reading aloud is not available"));
  }
}

} // namespace

void processCommandLine(TNotepad &w, const CommandLineRequest &r) {
  // From here on nobody is asked anything in a run that must end by itself.
  auto questions = std::make_shared<UnattendedQuestions>();
  if (r.unattended())
    answerQuestionsUnattended(w, questions);

  // The document.
  if (!r.documentToOpen().isEmpty()) {
    if (!openDocument(w, r, *questions))
      return;
  } else if (r.unattended() && r.documentMissing()) {
    w.EndUnattendedRun(exit_status::DocumentNotOpened,
                       QStringLiteral("cannot open \"%1\": no such file").arg(r.firstArgument));
    return;
  }
  questions->opening = false;

  // Switches.
  w.switches().ReadAtStart = r.read;
  w.switches().CloseAfterReading = r.closeAfterReading;
  w.switches().RecordOutputGiven = r.outputGiven;
  w.switches().RecordOutputFile = r.outputFile;
  w.switches().RecordOutputFormat = r.outputFormat;
  if (r.logging) {
    w.setLoggingEnabled(true);
    w.log().setEnabled(true);
  }

  // The start of the run in the log.
  for (const QString &line : commandLineLogLines(QTime::currentTime()))
    w.WriteLog(line);

  // 4-5. Reading or recording; without "/R" there is nothing to close after.
  if (r.read)
    startReading(w, r);
  else
    w.switches().CloseAfterReading = false;
}

} // namespace orlavo
