/*
 * Checks the command-line helpers. A table of argument lists goes through parseCommandLine, and
 * each request is compared field by field with an Expect record. Separate tests cover the
 * association switches, the MP3 choice, the two lines logged for a run,
 * help/version/unknown-option detection, extra document arguments, and the answer picked for
 * message boxes when nobody is there. Nothing touches the disk, because kExisting decides which
 * paths exist.
 */
#include "app/CommandLine.h"
#include "base/MessageDialogApi.h"

#include <QLocale>
#include <QSet>

#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// Files that "exist" for the parser.
const QSet<QString> kExisting = {QStringLiteral("/home/u/Doc.txt"), QStringLiteral("/home/u/my notes.txt"),
                                 QStringLiteral("/home/u/\u010Dl\u00E1nek.rtf"), QStringLiteral("/C"),
                                 QStringLiteral("\"quoted\".txt")};

// Existence is answered from kExisting alone, so a path outside the set, such as /home/u/gone.txt,
// counts as missing without any file lookup.
CommandLineRequest parse(const QStringList &args) {
  return parseCommandLine(args, [](const QString &p) { return kExisting.contains(p); });
}

// Every field defaults to what an empty command line gives, so each row names only what differs
// through designated initializers.
struct Expect {
  QString document{};
  bool read = false;
  bool close = false;
  bool outputGiven = false;
  QString outputFile{};
  QString format{};
  bool logging = false;
  bool lngDebug = false;
  // The rows expect this true when a non-empty first argument neither exists nor is a known switch
  // (MissingDocument, UnknownSwitches), and false for an empty first argument or no arguments at
  // all.
  bool missing = false;
};

struct Case {
  const char *name;
  QStringList args;
  Expect expect;
};

class CommandLineTable : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTable, Parses) {
  const Case &c = GetParam();
  const CommandLineRequest r = parse(c.args);
  const Expect &e = c.expect;
  // documentToOpen() is empty both when nothing was given and when the first argument does not
  // exist, which is why documentMissing() is checked separately below.
  EXPECT_EQ(r.documentToOpen(), e.document);
  EXPECT_EQ(r.read, e.read);
  EXPECT_EQ(r.closeAfterReading, e.close);
  EXPECT_EQ(r.outputGiven, e.outputGiven);
  EXPECT_EQ(r.outputFile, e.outputFile);
  EXPECT_EQ(r.outputFormat, e.format);
  EXPECT_EQ(r.logging, e.logging);
  EXPECT_EQ(r.languageDebug, e.lngDebug);
  EXPECT_EQ(r.documentMissing(), e.missing);
  EXPECT_EQ(r.unattended(), e.read && e.close);
}

const QString kDoc = QStringLiteral("/home/u/Doc.txt");

// Switches match in any letter case but only as whole arguments, so "/RR", " /R" and "/C " are
// unknown. /F and /FFORMAT take the next argument even when it looks like a switch, and that value
// is still read as a switch too. A trailing /F or an empty value is dropped. The format is
// upper-cased, even beyond ASCII, while the output path keeps its case.
const Case kCases[] = {
    {"Nothing", {}, {}},
    {"DocumentOnly", {kDoc}, {.document = kDoc}},
    {"DocumentWithSpaces", {"/home/u/my notes.txt"}, {.document = "/home/u/my notes.txt"}},
    {"DocumentNonAscii", {"/home/u/\u010Dl\u00E1nek.rtf"}, {.document = "/home/u/\u010Dl\u00E1nek.rtf"}},
    {"DocumentWithQuotes", {"\"quoted\".txt"}, {.document = "\"quoted\".txt"}},
    {"MissingDocument", {"/home/u/gone.txt", "/R"}, {.read = true, .missing = true}},
    {"EmptyFirstArgument", {"", "/R"}, {.read = true}},
    {"ReadDocument", {kDoc, "/R"}, {.document = kDoc, .read = true}},
    // Only the first argument can be a document, even when a later one names a file.
    {"DocumentSecondIsIgnored", {"/R", kDoc}, {.read = true}},
    // "/C" exists as a file here: as the first argument it is both the document and a switch.
    {"SwitchThatIsAlsoAFile", {"/C", "/R"}, {.document = "/C", .read = true, .close = true}},
    {"SmallLetters",
     {kDoc, "/r", "/c", "/logging"},
     {.document = kDoc, .read = true, .close = true, .logging = true}},
    {"MixedCase", {kDoc, "/LoGgInG"}, {.document = kDoc, .logging = true}},
    {"CloseWithoutReadHasNoEffect", {kDoc, "/C"}, {.document = kDoc}},
    {"RecordMp3",
     {kDoc, "/R", "/F", "/tmp/out file.mp3", "/FFORMAT", "mp3"},
     {.document = kDoc,
      .read = true,
      .outputGiven = true,
      .outputFile = "/tmp/out file.mp3",
      .format = "MP3"}},
    {"OutputFileKeepsItsCase",
     {"/R", "/f", "/Tmp/Out.WAV"},
     {.read = true, .outputGiven = true, .outputFile = "/Tmp/Out.WAV"}},
    {"FormatUpperCasedBeyondAscii", {"/FFORMAT", "\u00E9mp3"}, {.format = "\u00C9MP3"}},
    {"FAsLastArgumentIsIgnored", {kDoc, "/R", "/F"}, {.document = kDoc, .read = true}},
    {"FWithEmptyValueIsIgnored", {"/R", "/F", ""}, {.read = true}},
    {"FFormatAsLastArgumentIsIgnored", {"/R", "/FFORMAT"}, {.read = true}},
    // A value is examined as a switch too.
    {"ValueIsAlsoASwitch",
     {"/F", "/R", "/FFORMAT", "/C"},
     {.read = true, .close = true, .outputGiven = true, .outputFile = "/R", .format = "/C"}},
    {"LoggingAsOutputFile",
     {"/F", "/LOGGING"},
     {.outputGiven = true, .outputFile = "/LOGGING", .logging = true}},
    {"LastOutputWins",
     {"/R", "/F", "a.wav", "/F", "b.wav"},
     {.read = true, .outputGiven = true, .outputFile = "b.wav"}},
    {"LanguageDebugFirstOnly", {"-LngDebug", "/R"}, {.read = true, .lngDebug = true}},
    {"LanguageDebugLaterIsNothing", {kDoc, "-lngdebug"}, {.document = kDoc}},
    {"UnknownSwitches", {"/X", "/RR", "R", "--R"}, {.missing = true}},
    {"SwitchWithSpaces", {" /R", "/C "}, {.missing = true}},
};

INSTANTIATE_TEST_SUITE_P(Table, CommandLineTable, ::testing::ValuesIn(kCases),
                         [](const auto &tp) { return std::string(tp.param.name); });

// -reg and -unreg match in any case wherever they stand, and each sets only its own flag.
TEST(CommandLine, MarksTheAssociationSwitchesAnywhere) {
  const CommandLineRequest r = parse({kDoc, "/R", "-reg"});
  EXPECT_TRUE(r.registerAssociation);
  EXPECT_FALSE(r.unregisterAssociation);
  EXPECT_TRUE(parse({"-UnReg"}).unregisterAssociation);
}

// The format must be exactly MP3 after upper-casing: "Mp3" qualifies, but the trailing space of
// "mp3 " is kept, so it does not.
TEST(CommandLine, OnlyMp3SelectsMp3) {
  EXPECT_TRUE(parse({"/R", "/F", "x", "/FFORMAT", "Mp3"}).recordMp3());
  EXPECT_FALSE(parse({"/R", "/F", "x", "/FFORMAT", "wma"}).recordMp3());
  EXPECT_FALSE(parse({"/R", "/F", "x", "/FFORMAT", "mp3 "}).recordMp3());
}

// For 14:05:09 the second line must be the locale's long time plus a colon, and it must contain
// the padded "05" and "09".
TEST(CommandLine, LogsASeparatorAndTheLongTime) {
  const QTime t(14, 5, 9);
  const QStringList lines = commandLineLogLines(t);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], QString(20, u'='));
  EXPECT_EQ(lines[1], QLocale().toString(t, QLocale::LongFormat) + ":");
  EXPECT_TRUE(lines[1].contains("14") && lines[1].contains("05") && lines[1].contains("09"));
}

// Every argument is scanned. --help, -h and /? give Help, --VERSION in any case gives Version, and
// single-dash -help is nothing. Between an unknown long option and --help, whichever comes first
// decides. unknownLongOption returns the option as written, keeping its case.
TEST(CommandLine, HelpAndVersionAreFoundAnywhere) {
  const struct {
    QStringList args;
    InfoRequest expected;
  } cases[] = {
      {{}, InfoRequest::None},
      {{kDoc, "/R"}, InfoRequest::None},
      {{kDoc, "--help"}, InfoRequest::Help},
      {{"-h"}, InfoRequest::Help},
      {{kDoc, "/?"}, InfoRequest::Help},
      {{"--VERSION"}, InfoRequest::Version},
      {{"-help"}, InfoRequest::None},
      {{kDoc, "--speed=3"}, InfoRequest::UnknownOption},
      {{"--bogus", "--help"}, InfoRequest::UnknownOption}, // the first one decides
      {{"--help", "--bogus"}, InfoRequest::Help},
  };
  for (const auto &c : cases)
    EXPECT_EQ(infoRequest(c.args), c.expected) << c.args.join(' ').toStdString();
  EXPECT_EQ(unknownLongOption({kDoc, "/R", "--Speed=3"}), QStringLiteral("--Speed=3"));
  EXPECT_TRUE(unknownLongOption({"--help", "--version"}).isEmpty());
  // Every switch the program knows is in the help text.
  const QString help = commandLineHelp();
  for (const char *s : {"/R", "/F", "/FFORMAT", "/C", "/LOGGING", "-lngdebug", "-REG", "-UNREG", "--version"})
    EXPECT_TRUE(help.contains(QLatin1String(s))) << s;
}

// A second document is reported, not silently dropped; the values of /F and /FFORMAT
// are no documents, and neither are the switches.
TEST(CommandLine, DocumentsAfterTheFirstAreReported) {
  // The first argument, every switch and the value after /F or /FFORMAT (in any case) are skipped.
  // The remaining arguments come back in order.
  EXPECT_TRUE(extraDocumentArguments({}).isEmpty());
  EXPECT_TRUE(
      extraDocumentArguments({kDoc, "/R", "/F", "out.mp3", "/fformat", "mp3", "/C", "-REG"}).isEmpty());
  EXPECT_EQ(extraDocumentArguments({kDoc, "b.txt", "/R", "c.txt"}), (QStringList{"b.txt", "c.txt"}));
  EXPECT_EQ(extraDocumentArguments({"/R", "a.txt"}), (QStringList{"a.txt"}));
}

} // namespace

// A run that must end by itself answers every question with what loses nothing: never
// Yes (which could start an installer, a save or a deletion) and never No when Cancel is
// offered (No on a save question throws the text away).
TEST(CommandLine, UnattendedAnswerLosesNothing) {
  // Ok alone gives Ok, any set with Cancel gives Cancel, and Yes/No without Cancel gives No.
  const struct {
    int buttons;
    int answer;
  } cases[] = {
      {message_buttons::Ok, message_result::Ok},
      {message_buttons::OkCancel, message_result::Cancel},
      {message_buttons::YesNo, message_result::No},
      {message_buttons::YesNoCancel, message_result::Cancel},
  };
  for (const auto &c : cases)
    EXPECT_EQ(unattendedAnswer(c.buttons), c.answer) << c.buttons;
  // The question's line break becomes a space, and the chosen answer is named in brackets.
  EXPECT_EQ(unattendedQuestionReason(QStringLiteral("Install it\nnow?"), message_result::No),
            QStringLiteral("Install it now? [answered No: nobody to ask]"));
}
