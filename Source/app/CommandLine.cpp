/*
 * Turns the argument list into a CommandLineRequest, sorts out the Linux-style information
 * options, lists document names that are left out, and supplies the answer and the reason an
 * unattended run gives to a question. asciiUpper and isSwitch are shared by parseCommandLine and
 * extraDocumentArguments, so both agree on what counts as a switch. parseCommandLine treats only
 * the first argument as a possible document but scans every argument, the first included, for
 * switches. It settles /C only after the whole scan.
 */
#include "app/CommandLine.h"

#include "base/MessageDialogApi.h"

#include <QFileInfo>
#include <QLocale>

namespace orlavo {

namespace {

// Only a-z are turned to capitals, as the switches are compared; other letters keep
// their case.
QString asciiUpper(const QString &s) {
  QString u = s;
  for (QChar &c : u)
    if (c >= u'a' && c <= u'z')
      c = QChar(c.unicode() - 'a' + 'A');
  return u;
}

bool isSwitch(const QString &upper) {
  // The list holds upper-case forms because callers pass asciiUpper's result, so "-lngdebug"
  // matches in any letter case.
  static const QStringList switches = {QStringLiteral("/R"),       QStringLiteral("/C"),
                                       QStringLiteral("/F"),       QStringLiteral("/FFORMAT"),
                                       QStringLiteral("/LOGGING"), QStringLiteral("-LNGDEBUG"),
                                       QStringLiteral("-REG"),     QStringLiteral("-UNREG")};
  return switches.contains(upper);
}

} // namespace

CommandLineRequest parseCommandLine(const QStringList &args,
                                    const std::function<bool(const QString &)> &fileExists) {
  CommandLineRequest r;
  if (!args.isEmpty() && !args.first().isEmpty()) {
    r.firstArgument = args.first();
    // An empty fileExists function is not called and counts as no file, so documentExists stays
    // false.
    r.documentExists = fileExists && fileExists(r.firstArgument);
    r.languageDebug = asciiUpper(r.firstArgument) == QStringLiteral("-LNGDEBUG");
    // firstIsSwitch keeps documentMissing from reporting a first argument such as "/R" as a
    // document that cannot be opened.
    r.firstIsSwitch = isSwitch(asciiUpper(r.firstArgument));
  }
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString a = asciiUpper(args.at(i));
    // At the last argument next is empty, so a trailing "/F" or "/FFORMAT" sets nothing.
    const QString next = i + 1 < args.size() ? args.at(i + 1) : QString();
    // A value taken by /F or /FFORMAT is not skipped: it is examined as a switch too.
    if (a == QStringLiteral("/R")) {
      r.read = true;
    } else if (a == QStringLiteral("/C")) {
      r.closeAfterReading = true;
    } else if (a == QStringLiteral("/F")) {
      // For ["doc.txt","/R","/F","out.wav"], read and outputGiven become true and outputFile is
      // "out.wav". The scan then reaches "out.wav", which matches no switch.
      if (!next.isEmpty()) {
        r.outputGiven = true;
        r.outputFile = next;
      }
    } else if (a == QStringLiteral("/FFORMAT")) {
      // toUpper is full Unicode upper case, unlike asciiUpper. "mp3" becomes "MP3", which
      // recordMp3 accepts.
      if (!next.isEmpty())
        r.outputFormat = next.toUpper();
    } else if (a == QStringLiteral("/LOGGING")) {
      r.logging = true;
    } else if (a == QStringLiteral("-REG")) {
      r.registerAssociation = true;
    } else if (a == QStringLiteral("-UNREG")) {
      r.unregisterAssociation = true;
    }
  }
  // Done after the loop, so "/C /R" and "/R /C" give the same result.
  if (!r.read)
    r.closeAfterReading = false;
  return r;
}

CommandLineRequest parseCommandLine(const QStringList &args) {
  return parseCommandLine(args, [](const QString &path) {
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
  });
}

// Any kind other than the three listed is answered Ok.
int unattendedAnswer(int buttonsKind) {
  switch (buttonsKind) {
  case message_buttons::YesNoCancel:
  case message_buttons::OkCancel:
    return message_result::Cancel;
  case message_buttons::YesNo:
    return message_result::No;
  default:
    return message_result::Ok;
  }
}

// Any answer other than Cancel or No is named "OK".
QString unattendedQuestionReason(const QString &question, int answer) {
  QString name;
  switch (answer) {
  case message_result::Cancel:
    name = QStringLiteral("Cancel");
    break;
  case message_result::No:
    name = QStringLiteral("No");
    break;
  default:
    name = QStringLiteral("OK");
    break;
  }
  // simplified() turns line breaks into single spaces. "Save changes?\n" with No gives "Save
  // changes? [answered No: nobody to ask]".
  return QStringLiteral("%1 [answered %2: nobody to ask]").arg(question.simplified(), name);
}

QStringList commandLineLogLines(const QTime &now) {
  // QLocale() is the default locale, so the time follows the user's format.
  return {QString(20, u'='), QLocale().toString(now, QLocale::LongFormat) + u':'};
}

// Comparison is in lower case, so "--HELP" is Help. The first matching argument wins:
// ["--foo","--help"] gives UnknownOption.
InfoRequest infoRequest(const QStringList &args) {
  for (const QString &a : args) {
    const QString lower = a.toLower();
    if (lower == QStringLiteral("--help") || lower == QStringLiteral("-h") || lower == QStringLiteral("/?"))
      return InfoRequest::Help;
    if (lower == QStringLiteral("--version"))
      return InfoRequest::Version;
    if (lower.startsWith(QStringLiteral("--")))
      return InfoRequest::UnknownOption;
  }
  return InfoRequest::None;
}

// Uses the same test as infoRequest but returns the argument as typed. "-h" and "/?" never start
// with "--", so they are never reported.
QString unknownLongOption(const QStringList &args) {
  for (const QString &a : args) {
    const QString lower = a.toLower();
    if (lower.startsWith(QStringLiteral("--")) && lower != QStringLiteral("--help") &&
        lower != QStringLiteral("--version"))
      return a;
  }
  return {};
}

QStringList extraDocumentArguments(const QStringList &args) {
  QStringList extra;
  // Starts at the second argument, since the first may be the document.
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString a = asciiUpper(args.at(i));
    if (a == QStringLiteral("/F") || a == QStringLiteral("/FFORMAT")) {
      // Unlike parseCommandLine, the value is skipped here. ["a.txt","/F","b.wav","c.txt"] gives
      // ["c.txt"].
      ++i; // its value
      continue;
    }
    // Empty arguments and switches are not documents.
    if (!args.at(i).isEmpty() && !isSwitch(a))
      extra.append(args.at(i));
  }
  return extra;
}

QString commandLineHelp() {
  return QStringLiteral("Usage: orlavo [DOCUMENT] [SWITCHES]\n"
                        "\n"
                        "  DOCUMENT        the document to open; only the first argument can be one\n"
                        "  /R              read the document aloud from the beginning at start\n"
                        "  /F FILE         with /R: record the speech into FILE instead of reading aloud\n"
                        "  /FFORMAT NAME   with /R and /F: MP3 records MP3; any other name keeps the\n"
                        "                  record dialog's format\n"
                        "  /C              with /R: end the program when reading ends (exit status 0 when\n"
                        "                  the document was spoken, non-zero with the reason otherwise)\n"
                        "  /LOGGING        write a log file, one a day, in the data folder's Logs/\n"
                        "  -lngdebug       as the first argument: language debug mode\n"
                        "  -REG, -UNREG    associate .txt files with Orlavo or remove the association,\n"
                        "                  then end\n"
                        "  --export IN OUT [--voice NAME] [--rate N] [--pitch N]\n"
                        "                  as the first argument: speak IN into OUT (.wav, .mp3 or .wma)\n"
                        "                  without a window, then end\n"
                        "  --help, -h, /?  show this text and end\n"
                        "  --version       show the program version and end\n"
                        "\n"
                        "Switches are not case-sensitive.\n");
}

} // namespace orlavo
