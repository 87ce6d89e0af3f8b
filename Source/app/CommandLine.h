#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace orlavo {

// What the command line asks for. Switches are compared after turning a-z into A-Z.
struct CommandLineRequest {
  // The first argument when it is not empty: the document to open if it names an
  // existing file. Only the first argument can be a document.
  QString firstArgument;
  bool documentExists = false;

  bool read = false;                  // "/R"
  bool closeAfterReading = false;     // "/C", kept only together with "/R"
  bool outputGiven = false;           // "/F" with a following non-empty argument
  QString outputFile;                 // as given
  QString outputFormat;               // "/FFORMAT" value, upper case
  bool logging = false;               // "/LOGGING"
  bool languageDebug = false;         // "-lngdebug" as the first argument
  bool registerAssociation = false;   // "-REG" anywhere
  bool unregisterAssociation = false; // "-UNREG" anywhere

  // The document to open at start-up, or empty.
  QString documentToOpen() const { return documentExists ? firstArgument : QString(); }
  // "/R" with "/C": the run must end by itself, without any question.
  bool unattended() const { return read && closeAfterReading; }
  // The run reads its document aloud as soon as it starts (not into a file).
  bool speaksAtStart() const { return read && !outputGiven && documentExists; }
  bool recordMp3() const { return outputFormat == QStringLiteral("MP3"); }
  // A first argument that is neither a switch nor an existing file: the document the
  // user named cannot be opened.
  bool documentMissing() const { return !firstArgument.isEmpty() && !documentExists && !firstIsSwitch; }

  bool firstIsSwitch = false;
};

// Parses the arguments (without the program name). fileExists decides whether the
// first argument names an existing file.
CommandLineRequest parseCommandLine(const QStringList &args,
                                    const std::function<bool(const QString &)> &fileExists);
// The same, with the first argument a document when it names a file that is not a folder.
CommandLineRequest parseCommandLine(const QStringList &args);

// The answer a run that must end by itself gives to a question nobody is there to
// answer: the one that loses nothing and starts nothing. A question that could throw
// work away offers Cancel, which is taken; a Yes/No question is answered No; a notice
// is acknowledged.
int unattendedAnswer(int buttonsKind);
// The reason such a run gives for its end after a question: the question on one line
// and the answer taken.
QString unattendedQuestionReason(const QString &question, int answer);

// The two lines logged when the command line has been processed: twenty "=" and the
// time in the user's long time format followed by ":".
QStringList commandLineLogLines(const QTime &now);

// The Linux conventions on top of the program's own switches: "--help" (also "-h" and
// "/?") and "--version" print and end the program before any window exists; an
// option starting with "--" that the program does not know ends it with the usage and
// exit status 2. The first of these in the arguments decides.
enum class InfoRequest { None, Help, Version, UnknownOption };
InfoRequest infoRequest(const QStringList &args);
// The first option starting with "--" that the program does not know; empty if none.
QString unknownLongOption(const QStringList &args);
QString commandLineHelp();
// Document names after the first one: only the first argument can be a document, so
// these are left out (and the user is told). Values of /F and /FFORMAT are no documents.
QStringList extraDocumentArguments(const QStringList &args);

} // namespace orlavo
