/*
 * Tests the conv_f converter from its parts up to the built program. The extractor runs in a
 * helper process with a time limit, and ReadingGuard covers a reading that crashes or hangs. Both
 * must leave a failure reason and no partial text beside the target. Pure functions are checked
 * directly: argument parsing, text tidying, kind detection by content, tool command lines, and
 * text from Word, OpenDocument, HTML, EPUB and zip listings. RealConversion shares fixtures in one
 * temporary folder per suite. It runs the program as the editor would, collecting exit code,
 * completion line, counter, text, failure and leftovers into an Outcome. Cases that need zip,
 * soffice, catdoc or qpdf skip or report when the tool is absent.
 */
#include "ConvF.h"
#include "ConvFPdf.h"

#include "FileFixtures.h"
#include "PdfFixtures.h"
#include "ProcessFixtures.h"
#include "TestEnvironment.h"
#include "base/ConverterFiles.h"
#include "base/LocalLineServer.h"
#include "base/NamedCounter.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

namespace orlavo::convf {
namespace {

using namespace std::chrono_literals;
using converter::Reason;

// Turns a Qt path into file-system-encoded bytes, the form the converter's std::string interface
// takes.
std::string local(const QString &path) {
  return QFile::encodeName(path).toStdString();
}

// The extractor runs in a process of its own: its crash, hang or failure is the
// conversion's failure, never the converter's, and the reason stays beside the target.
TEST(ConvF, TheExtractorsEndDecides) {
  QTemporaryDir dir;
  const Request request{
      local(dir.filePath(QStringLiteral("a.doc"))), local(dir.filePath(QStringLiteral("a.txt"))), {}};
  struct Case {
    const char *script;
    bool ok;
    Reason reason;
  };
  // Each script treats $2 as the target path. A sleep of 30 s outlasts the 2 s limit, so that case
  // must end as Stopped.
  const Case cases[] = {
      {"echo text > \"$2\"\n", true, Reason::Other},
      {"exit 1\n", false, Reason::Other},
      // Its own reason is kept.
      {"printf 'password\\nlocked' > \"$2.reason.txt\"; exit 1\n", false, Reason::Password},
      {"kill -SEGV $$\n", false, Reason::Stopped},
      {"exec sleep 30\n", false, Reason::Stopped},
      // Killed half-way through writing: what it left beside the target goes too.
      {"mkdir \"$2.work\"; echo x > \"$2.work/out.txt\"; printf half > \"$2.part.txt\"; kill -KILL $$\n",
       false, Reason::Stopped},
      {"mkdir \"$2.work\"; printf half > \"$2.part.txt\"; exec sleep 30\n", false, Reason::Stopped},
  };
  for (const Case &c : cases) {
    // The same path is rewritten for each case, so each run uses only its own script.
    const QString extractor = test::writeScript(dir.filePath(QStringLiteral("doc2txt")), c.script);
    EXPECT_EQ(convertInHelper(request, local(extractor), 2s), c.ok) << c.script;
    // A success must leave no failure record, and a failure must leave one with a non-empty
    // detail.
    const std::optional<converter::Failure> failure = converter::takeFailure(request.target);
    EXPECT_EQ(failure.has_value(), !c.ok) << c.script;
    if (failure) {
      EXPECT_EQ(failure->reason, c.reason) << c.script;
      EXPECT_FALSE(failure->detail.empty()) << c.script;
    }
    // Partial file and work folder are gone after every case, even after a kill -KILL in
    // mid-write.
    EXPECT_FALSE(QFile::exists(converterPartialFile(QString::fromStdString(request.target)))) << c.script;
    EXPECT_FALSE(QFile::exists(converterWorkFolder(QString::fromStdString(request.target)))) << c.script;
  }
  // A program that cannot be started counts as Stopped, not Other.
  EXPECT_FALSE(convertInHelper(request, local(dir.filePath(QStringLiteral("missing"))), 2s));
  EXPECT_EQ(converter::takeFailure(request.target).value_or(converter::Failure{}).reason, Reason::Stopped);
}

// A reader that crashes or hangs under the guard leaves its reason and no partial text,
// and the process ends by that signal; a reading that ends in time leaves nothing armed.
TEST(ConvF, AGuardedReadingThatCrashesOrHangsLeavesItsReason) {
  QTemporaryDir dir;
  const std::string target = local(dir.filePath(QStringLiteral("a.txt")));
  struct Case {
    int how; // the signal that ends the reading, 0: it ends in time
    const char *says;
  };
  const Case cases[] = {
      {SIGSEGV, "crashed"}, {SIGABRT, "crashed"}, {SIGALRM, "did not finish within 1 seconds"}, {0, nullptr}};
  for (const Case &c : cases) {
    const auto started = std::chrono::steady_clock::now();
    // Forking lets a crash, abort or alarm end a child process rather than the test itself.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      {
        // The partial file is written while the 1 s guard is armed. SIGALRM stands for a hang: the
        // child sleeps 30 s, and the guard must end it.
        const ReadingGuard guard(target, "test reader", 1s);
        test::writeFile(QString::fromStdString(converter::partialFile(target)), "half a text");
        if (c.how == SIGALRM)
          std::this_thread::sleep_for(30s);
        else if (c.how != 0)
          std::raise(c.how);
      }
      // Sleeping 1.5 s, past the 1 s limit, after the guard is destroyed shows that leaving its
      // scope disarms it.
      std::this_thread::sleep_for(1500ms); // past the limit, with the guard gone
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // Under 10 s overall proves the 30 s sleep was cut short.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    const std::optional<converter::Failure> failure = converter::takeFailure(target);
    // A reading that ends in time exits 0 with no failure; removeLeftovers clears what it wrote
    // before the next case.
    if (c.how == 0) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      EXPECT_FALSE(failure.has_value());
      converter::removeLeftovers(target);
      continue;
    }
    // The child must die by the very signal of its case, not by a normal exit.
    ASSERT_TRUE(WIFSIGNALED(status)) << c.how;
    EXPECT_EQ(WTERMSIG(status), c.how);
    ASSERT_TRUE(failure.has_value()) << c.how;
    EXPECT_EQ(failure->reason, Reason::Stopped);
    EXPECT_NE(failure->detail.find(c.says), std::string::npos) << failure->detail;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(converter::partialFile(target))));
    // Once the failure is taken, nothing at all remains in the folder.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
  }
}

// The extractor is started without a shell, ended at its limit.
TEST(ConvF, TheExtractorProgramIsEndedAtTheLimit) {
  // runProgram returns the exit code, or -1 for death by a signal, for running past the limit, or
  // for a program that cannot start.
  EXPECT_EQ(runProgram("/bin/sh", {"-c", "exit 3"}, 5s), 3);
  EXPECT_EQ(runProgram("/bin/sh", {"-c", "kill -SEGV $$"}, 5s), -1);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(runProgram("/bin/sleep", {"30"}, 300ms), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
  EXPECT_EQ(runProgram("/nonexistent/program", {}, 5s), -1);
}

// Spaces, quotes, a leading dash, shell syntax and non-ASCII must all pass through unchanged.
TEST(ConvF, ParsesItsCommandLineWithOddFileNames) {
  const std::vector<std::string> names = {"/tmp/a b/Brief \"2024\".pdf", "/tmp/-x;$(rm -rf).doc",
                                          "/tmp/Grüße ☺.docx"};
  for (const std::string &source : names) {
    std::string error;
    const std::optional<Request> r =
        parseArguments({"/f", source, "/t", source + ".txt", "/H", "orlavo-42"}, &error);
    ASSERT_TRUE(r.has_value()) << error;
    EXPECT_EQ(r->source, source);
    EXPECT_EQ(r->target, source + ".txt");
    EXPECT_EQ(r->handle, "orlavo-42");
  }
  // An empty list, a missing /t, a /t with no value and an unknown switch each fail with a usage
  // message.
  const std::vector<std::vector<std::string>> bad = {
      {}, {"/f", "a.pdf"}, {"/f", "a.pdf", "/t"}, {"/x", "a.pdf", "/t", "b"}};
  for (const std::vector<std::string> &args : bad) {
    std::string error;
    EXPECT_FALSE(parseArguments(args, &error).has_value()) << args.size();
    EXPECT_NE(error.find("Usage"), std::string::npos);
  }
}

// One pass over the text keeps paragraphs as lines with one blank line between them, in
// any of the line ends and separators the readers give.
TEST(ConvF, TidyKeepsParagraphsAndCollapsesBlankRuns) {
  struct Case {
    const char *in;
    const char *out;
  };
  // Traced on the first case: leading blanks and blank lines go, \r\n becomes \n, four line ends
  // collapse to one blank line, the indent of "  Three" stays and the trailing " \n" goes. \f,
  // U+2028 and U+2029 break lines, and a no-break space becomes a space. A line of only tabs
  // counts as blank. \r\r\n is two line ends. Input of only whitespace gives "".
  const Case cases[] = {
      {"  \n\nOne\r\ntwo\n\n\n\n  Three\n \n", "One\ntwo\n\n  Three"},
      {"a\fb", "a\nb"},
      {"a\u2029b\u2028c", "a\nb\nc"},
      {"Gr\u00fc\u00dfe\u00a0aus", "Gr\u00fc\u00dfe aus"},
      {"keep  inner\tspace\n\nand one blank", "keep  inner\tspace\n\nand one blank"},
      {"x\n\t\n\t\n\ty", "x\n\n\ty"},
      {"end of line  \n\n\n\nnext\r\r\nlast \t", "end of line  \n\nnext\n\nlast"},
      {" \n\t\f", ""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(tidyText(c.in), c.out) << c.in;
    // The same in two pieces cut anywhere between characters, as pages come.
    const std::string_view in(c.in);
    // Every cut from 0 to the full length is tried, so a piece may also be empty.
    for (size_t cut = 0; cut <= in.size(); ++cut) {
      // Bytes of the form 10xxxxxx continue a UTF-8 character; cutting before one would split it,
      // so those cuts are skipped.
      if (cut < in.size() && (static_cast<unsigned char>(in[cut]) & 0xC0) == 0x80)
        continue;
      std::string out;
      TextTidier tidier;
      tidier.add(in.substr(0, cut), out);
      tidier.add(in.substr(cut), out);
      EXPECT_EQ(out, c.out) << c.in << " cut at " << cut;
      // started() is true exactly when some output has been produced.
      EXPECT_EQ(tidier.started(), !out.empty());
    }
  }
  // The QString overload applies the same rules.
  EXPECT_EQ(tidy(QStringLiteral("Grüße\u00a0aus\r\n\r\n\r\nKöln ")), QStringLiteral("Grüße aus\n\nKöln"));
}

TEST(ConvF, KnowsADocumentByItsContentBeforeItsName) {
  struct Case {
    const char *name;
    QByteArray head;
    Kind kind;
  };
  // Content outranks the name: a .doc holding PDF or RTF is read as such. Zip heads are told apart
  // by the strings inside, and a zip with none of them is Unknown. Extensions match
  // case-insensitively, a doctype alone marks HTML, and a .doc name over plain text is Unknown.
  const Case cases[] = {
      {"x.pdf", "%PDF-1.7\n", Kind::Pdf},
      {"renamed.doc", "%PDF-1.4\n", Kind::Pdf},
      {"x.doc", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10), Kind::Doc},
      {"letter.doc", "{\\rtf1\\ansi Hello}", Kind::Rtf},
      {"x.docx", "PK\x03\x04....word/document.xml", Kind::Docx},
      {"x.odt", "PK\x03\x04....mimetypeapplication/vnd.oasis.opendocument.text", Kind::Odt},
      {"book.zip", "PK\x03\x04....mimetypeapplication/epub+zip", Kind::Epub},
      {"archive.zip", "PK\x03\x04....", Kind::Unknown},
      {"page.HTM", "<p>hi", Kind::Html},
      {"page", "<!DOCTYPE html><html>", Kind::Html},
      {"x.doc", "just some text", Kind::Unknown},
  };
  for (const Case &c : cases)
    EXPECT_EQ(detectKind(c.name, std::string_view(c.head.constData(), size_t(c.head.size()))), c.kind)
        << c.name;
}

// File names reach the tools as single arguments, never as options or patterns.
TEST(ConvF, ToolCommandLines) {
  // The name starts with a dash, so it must come after "--" to be taken as a file rather than an
  // option.
  const ProcessCommand doc = docCommand(QStringLiteral("-opw a b.doc"), QStringLiteral("/w/out.txt"));
  EXPECT_EQ(doc.arguments.mid(doc.arguments.indexOf(QStringLiteral("--"))),
            (QStringList{QStringLiteral("--"), QStringLiteral("-opw a b.doc")}));
  EXPECT_EQ(doc.outputFile, QStringLiteral("/w/out.txt"));
  // "-p" and "--" come first, and [, ], * and ? are backslash-escaped so the member name matches
  // only itself.
  const ProcessCommand member = unzipMemberCommand(
      QStringLiteral("-x.docx"), QStringLiteral("OEBPS/ch[1]*?.xhtml"), QStringLiteral("/w/m"));
  EXPECT_EQ(member.arguments,
            (QStringList{QStringLiteral("-p"), QStringLiteral("--"), QStringLiteral("-x.docx"),
                         QStringLiteral("OEBPS/ch\\[1\\]\\*\\?.xhtml")}));
}

TEST(ConvF, ToolFailuresSayWhatHappened) {
  // -1 means the tool could not be run, so the text mentions whether it is installed; other codes
  // are named as exit codes.
  EXPECT_TRUE(toolFailure(QStringLiteral("catdoc"), -1).contains(QStringLiteral("installed")));
  EXPECT_TRUE(toolFailure(QStringLiteral("catdoc"), 1).contains(QStringLiteral("exit code 1")));
}

TEST(ConvF, WordAndOpenDocumentXmlKeepParagraphs) {
  const QByteArray docx =
      R"(<w:document xmlns:w="w"><w:body>
      <w:p><w:r><w:t>First </w:t></w:r><w:r><w:t xml:space="preserve">para&amp;graph</w:t></w:r></w:p>
      <w:p><w:r><w:instrText>PAGE \* MERGEFORMAT</w:instrText><w:t>Sec</w:t><w:tab/><w:t>ond</w:t><w:br/><w:t>line</w:t></w:r></w:p>
      </w:body></w:document>)";
  // Each w:p becomes a line and runs join within it. xml:space keeps "First ", &amp; is decoded,
  // and instrText field codes are dropped. w:tab gives a tab and w:br a line break.
  EXPECT_EQ(docxText(docx), QStringLiteral("First para&graph\nSec\tond\nline"));
  const QByteArray odt =
      R"(<office:document-content xmlns:office="o" xmlns:text="t"><office:body><office:text>
      <text:h>Title</text:h>
      <text:p>a<text:s text:c="3"/>b<text:tab/>c<text:note><text:note-body><text:p>footnote</text:p></text:note-body></text:note></text:p>
      <text:p>Grüße<text:line-break/>next</text:p>
      </office:text></office:body></office:document-content>)";
  // text:s with c="3" gives three spaces, and a note's body is dropped. Headings and paragraphs
  // become lines, and a line-break ends a line.
  EXPECT_EQ(odtText(odt), QStringLiteral("Title\na   b\tc\nGrüße\nnext"));
}

TEST(ConvF, HtmlKeepsParagraphsAndItsCharset) {
  const QByteArray html = "<html><head><meta charset=\"iso-8859-1\"><style>p{}</style></head>"
                          "<body><p>Stra\xDF"
                          "e&nbsp;eins</p><p>zwei</p><script>x=1</script></body></html>";
  // The body is decoded in the charset the meta tag declares. Style and script content is dropped,
  // and &nbsp; becomes a plain space.
  EXPECT_EQ(htmlText(html), QStringLiteral("Straße eins\nzwei"));
}

TEST(ConvF, EpubReadingOrderAndZipListing) {
  EXPECT_EQ(epubPackagePath(
                R"(<container><rootfiles><rootfile full-path="OEBPS/content.opf"/></rootfiles></container>)"),
            QStringLiteral("OEBPS/content.opf"));
  const QByteArray opf = R"(<package><manifest>
      <item id="c2" href="text/two.xhtml"/><item id="c1" href="text/one%20a.xhtml"/><item id="css" href="s.css"/>
      </manifest><spine><itemref idref="c1"/><itemref idref="c2"/><itemref idref="missing"/></spine></package>)";
  // Order follows the spine, not the manifest. Hrefs are percent-decoded and resolved against the
  // OPF's folder, an unknown idref is skipped, and the stylesheet is left out.
  EXPECT_EQ(epubSpine(opf, QStringLiteral("OEBPS/content.opf")),
            (QStringList{QStringLiteral("OEBPS/text/one a.xhtml"), QStringLiteral("OEBPS/text/two.xhtml")}));
  const QByteArray listing =
      "Archive:  x.docx\n  Length      Date    Time    Name\n---------  ---------- -----   ----\n"
      "     1234  1980-01-01 00:00   word/document.xml\n"
      "10737418240  1980-01-01 00:00   a b.xml\n---------                     -------\n"
      "     1234                     2 files\n";
  // Header, dash and total lines are skipped. A name with a space stays whole, and 10737418240
  // bytes, above 32 bits, fits in qint64.
  const auto members = zipListing(listing);
  ASSERT_EQ(members.size(), 2);
  EXPECT_EQ(members[0], std::make_pair(QStringLiteral("word/document.xml"), qint64(1234)));
  EXPECT_EQ(members[1], std::make_pair(QStringLiteral("a b.xml"), qint64(10737418240)));
}

// The source text every real conversion is made from, and what must come back.
const QStringList kParagraphs = {QStringLiteral("The first paragraph of the document."),
                                 QStringLiteral("Zweiter Absatz mit Umlauten: Grüße aus Köln."),
                                 QStringLiteral("The third and last paragraph ends here.")};

// Each paragraph is looked for after the end of the one before. A missing one leaves the start
// unchanged, so the rest are still checked.
void expectParagraphsInOrder(const QString &text, const std::string &what) {
  qsizetype from = 0;
  for (const QString &p : kParagraphs) {
    const qsizetype at = text.indexOf(p, from);
    EXPECT_GE(at, 0) << what << ": missing or out of order: " << p.toStdString()
                     << "\nin: " << text.toStdString();
    if (at >= 0)
      from = at + p.size();
  }
}

QByteArray sourceHtml() {
  QByteArray html = "<html><head><meta charset=\"utf-8\"><title>t</title></head><body>";
  for (const QString &p : kParagraphs)
    html += "<p>" + p.toUtf8() + "</p>";
  return html + "</body></html>";
}

// Runs zip in folder over the given entries (in that order) into archive.
bool zipUp(const QString &folder, const QString &archive, const QStringList &entries) {
  QProcess zip;
  zip.setWorkingDirectory(folder);
  zip.start(QStringLiteral("zip"),
            QStringList{QStringLiteral("-q"), QStringLiteral("-X"), QStringLiteral("-r"), archive} + entries);
  return zip.waitForFinished(30000) && zip.exitCode() == 0;
}

class RealConversion : public ::testing::Test {
protected:
  // s_dir is made once for the whole suite and shared by its tests; it is owned here and deleted
  // in TearDownTestSuite.
  static void SetUpTestSuite() {
    s_dir = new QTemporaryDir;
    writeFixture(QStringLiteral("source.html"), sourceHtml());
  }
  // The office formats made from the same source with LibreOffice; false when it is
  // not installed.
  static bool makeOfficeFixtures() {
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
      return false;
    // A private profile folder inside s_dir keeps soffice off the user's own profile. A format
    // that fails to appear is recorded as a failure, yet the function still returns true.
    for (const char *format : {"pdf", "doc", "docx", "odt"}) {
      QProcess office;
      office.start(
          QStringLiteral("soffice"),
          {QStringLiteral("-env:UserInstallation=file://") + s_dir->filePath(QStringLiteral("profile")),
           QStringLiteral("--headless"), QStringLiteral("--infilter=HTML (StarWriter)"),
           QStringLiteral("--convert-to"), QString::fromLatin1(format), QStringLiteral("--outdir"),
           s_dir->path(), s_dir->filePath(QStringLiteral("source.html"))});
      office.waitForFinished(120000);
      EXPECT_TRUE(QFile::exists(s_dir->filePath(QStringLiteral("source.") + QString::fromLatin1(format))))
          << format;
    }
    return true;
  }
  static void TearDownTestSuite() {
    delete s_dir;
    s_dir = nullptr;
  }
  static void writeFixture(const QString &name, const QByteArray &bytes) {
    test::writeFile(s_dir->filePath(name), bytes);
  }
  static QString fixture(const QString &name) { return s_dir->filePath(name); }

  // The converter program run as the editor runs it, with the editor's side of the
  // completion message listening.
  struct Outcome {
    int exitCode = -1;
    QByteArray message;
    int counter = 0;
    QString text;
    std::optional<converter::Failure> failure;
    QStringList leftovers; // whatever else the converter left in the target's folder
  };
  // ORLAVO_ATOM_FOLDER points at a fresh folder for this run only. The server name carries this
  // process's id, so parallel runs do not share a socket.
  Outcome runConverter(const QString &source) {
    QTemporaryDir atoms;
    qputenv("ORLAVO_ATOM_FOLDER", atoms.path().toLocal8Bit());
    LocalLineServer server;
    const QString name = QStringLiteral("orlavo-convf-test-%1").arg(QCoreApplication::applicationPid());
    const Status listening = server.listen(
        QFile::decodeName(QByteArray::fromStdString(converter::socketPath(name.toStdString()))));
    EXPECT_TRUE(listening.ok()) << (listening ? std::string() : listening.errorMessage().toStdString());
    const QString target = m_out.filePath(QStringLiteral("out put.txt"));
    QFile::remove(target);
    QProcess conv;
    Outcome o;
    QEventLoop loop;
    // The loop ends at the first line received, 500 ms after the converter exits, or after 60 s,
    // whichever comes first.
    QObject::connect(&server, &LocalLineServer::lineReceived, &loop, [&](const QByteArray &line) {
      o.message += line + '\n';
      loop.quit();
    });
    // A converter that ends without a message is given a moment for one sent just before.
    QObject::connect(&conv, &QProcess::finished, &loop,
                     [&] { QTimer::singleShot(500, &loop, &QEventLoop::quit); });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    conv.start(QString::fromUtf8(ORLAVO_RUNTIME_DIR) + QStringLiteral("/conv_f"),
               {QStringLiteral("/f"), source, QStringLiteral("/t"), target, QStringLiteral("/h"), name});
    loop.exec();
    conv.waitForFinished(60000);
    o.exitCode = conv.exitCode();
    // The counter is read before ORLAVO_ATOM_FOLDER is unset, while it still names this run's
    // folder.
    o.counter = NamedCounter(converterFinalizedAtom(name)).count();
    qunsetenv("ORLAVO_ATOM_FOLDER");
    if (QFile::exists(target))
      o.text = QString::fromUtf8(test::readFile(target));
    // The failure is taken and the target removed before the listing, so leftovers hold only what
    // else the converter left.
    o.failure = converter::takeFailure(local(target));
    QFile::remove(target);
    o.leftovers = QDir(m_out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    return o;
  }

  static QTemporaryDir *s_dir;
  // A fresh output folder for each test.
  QTemporaryDir m_out;
};
QTemporaryDir *RealConversion::s_dir = nullptr;

TEST_F(RealConversion, EveryKindGivesItsParagraphsAndReportsSuccess) {
  // An EPUB and an RTF in a Word document's clothes, made here.
  QDir(s_dir->path()).mkpath(QStringLiteral("book/META-INF"));
  QDir(s_dir->path()).mkpath(QStringLiteral("book/OEBPS"));
  writeFixture(QStringLiteral("book/mimetype"), "application/epub+zip");
  writeFixture(
      QStringLiteral("book/META-INF/container.xml"),
      R"(<?xml version="1.0"?><container><rootfiles><rootfile full-path="OEBPS/book.opf"/></rootfiles></container>)");
  // The manifest lists b before a but the spine reads a then b, so the order of the text shows
  // that the spine was followed.
  writeFixture(QStringLiteral("book/OEBPS/book.opf"),
               R"(<package><manifest><item id="b" href="b.xhtml"/><item id="a" href="a.xhtml"/></manifest>)"
               R"(<spine><itemref idref="a"/><itemref idref="b"/></spine></package>)");
  writeFixture(QStringLiteral("book/OEBPS/a.xhtml"), "<html><body><p>" + kParagraphs[0].toUtf8() + "</p><p>" +
                                                         kParagraphs[1].toUtf8() + "</p></body></html>");
  writeFixture(QStringLiteral("book/OEBPS/b.xhtml"),
               "<html><body><p>" + kParagraphs[2].toUtf8() + "</p></body></html>");
  if (QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty())
    GTEST_SKIP() << "zip is not installed";
  // mimetype goes into the archive first, then the folders.
  ASSERT_TRUE(zipUp(fixture(QStringLiteral("book")), fixture(QStringLiteral("Das Buch (1).epub")),
                    {QStringLiteral("mimetype"), QStringLiteral("META-INF"), QStringLiteral("OEBPS")}));
  // The second paragraph uses RTF hex escapes under code page 1252; the reader must decode them to
  // match kParagraphs[1].
  writeFixture(QStringLiteral("rtf in disguise.doc"),
               "{\\rtf1\\ansi\\ansicpg1252 " + kParagraphs[0].toLatin1() + "\\par " +
                   QByteArray("Zweiter Absatz mit Umlauten: Gr\\'fc\\'dfe aus K\\'f6ln.") + "\\par " +
                   kParagraphs[2].toLatin1() + "\\par}");
  QStringList sources = {QStringLiteral("source.html"), QStringLiteral("Das Buch (1).epub"),
                         QStringLiteral("rtf in disguise.doc")};
  const bool office = makeOfficeFixtures();
  if (office)
    sources += {QStringLiteral("source.pdf"), QStringLiteral("source.doc"), QStringLiteral("source.docx"),
                QStringLiteral("source.odt")};
  for (const QString &name : sources) {
    // source.doc needs catdoc, so it is left out without it.
    if (name == u"source.doc" && QStandardPaths::findExecutable(QStringLiteral("catdoc")).isEmpty())
      continue;
    const Outcome o = runConverter(fixture(name));
    EXPECT_EQ(o.exitCode, 0) << name.toStdString();
    // Success is reported as the line "1" and a counter of 1.
    EXPECT_EQ(o.message.trimmed(), QByteArray("1")) << name.toStdString();
    EXPECT_EQ(o.counter, 1) << name.toStdString();
    expectParagraphsInOrder(o.text, name.toStdString());
  }
  // The skip comes last, so the kinds made here were still checked.
  if (!office)
    GTEST_SKIP() << "LibreOffice is not installed: PDF, DOC, DOCX and ODT were not made";
}

// The PDF reader gives the pages in order, each ending its paragraph (as pdftotext gives
// them); what it cannot read says why.
TEST(ConvF, PdfPagesComeInOrder) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("three pages.pdf"));
  test::writeFile(pdf, test::textPdf({QStringLiteral("Page one (first)"), QStringLiteral("Page two"),
                                      QStringLiteral("Page three")}));
  std::string text;
  int pages = 0;
  // Counts pages and appends each, so the order of delivery shows in text.
  const auto collect = [&](std::string_view page) {
    text += page;
    ++pages;
  };
  converter::Failure failure;
  ASSERT_TRUE(readPdf(local(pdf), collect, failure)) << failure.detail;
  EXPECT_EQ(pages, 3);
  // Pages come out separated by blank lines, so each page ends its paragraph.
  EXPECT_EQ(tidyText(text), "Page one (first)\n\nPage two\n\nPage three");
  // A limit of 100 refuses this file as too large, with reason Other.
  EXPECT_FALSE(readPdf(local(pdf), collect, failure, 100));
  EXPECT_EQ(failure.reason, Reason::Other);
  EXPECT_NE(failure.detail.find("too large"), std::string::npos);
  EXPECT_FALSE(readPdf(local(dir.filePath(QStringLiteral("none.pdf"))), collect, failure));
  EXPECT_NE(failure.detail.find("none.pdf"), std::string::npos);
  // Both failed reads delivered no pages.
  EXPECT_EQ(pages, 3);
}

// Every failure is reported as failure, writes no text and leaves nothing behind but its
// reason, which names the kind the editor tells the user.
TEST_F(RealConversion, AFailureIsReportedWithItsReasonAndWritesNothing) {
  writeFixture(QStringLiteral("broken.pdf"), "%PDF-1.4\nthis is not a PDF at all\n");
  writeFixture(QStringLiteral("broken.docx"), "PK\x03\x04 not really a zip");
  writeFixture(QStringLiteral("notes.doc"), "plain words, not a Word file");
  writeFixture(QStringLiteral("scanned.pdf"), test::textPdf({QString()}));
  writeFixture(QStringLiteral("picture.png"), "\x89PNG\r\n\x1a\n not a document");
  struct Case {
    const char *name;
    Reason reason;
  };
  // A PDF head over junk and a zip signature over junk are Damaged, and so is plain text under a
  // .doc name. A PDF with one empty page is NoText, a PNG is Unsupported, and a missing file is
  // Other.
  QList<Case> cases = {{"broken.pdf", Reason::Damaged},      {"broken.docx", Reason::Damaged},
                       {"notes.doc", Reason::Damaged},       {"scanned.pdf", Reason::NoText},
                       {"picture.png", Reason::Unsupported}, {"missing.pdf", Reason::Other}};
  // The same page under a password, made with qpdf when it is there.
  writeFixture(QStringLiteral("open.pdf"), test::textPdf({QStringLiteral("Hello")}));
  QProcess qpdf;
  // Encrypts with user password "secret" and owner password "owner" at 256 bits.
  qpdf.start(QStringLiteral("qpdf"),
             {QStringLiteral("--encrypt"), QStringLiteral("secret"), QStringLiteral("owner"),
              QStringLiteral("256"), QStringLiteral("--"), fixture(QStringLiteral("open.pdf")),
              fixture(QStringLiteral("locked.pdf"))});
  if (qpdf.waitForFinished(30000) && qpdf.exitCode() == 0)
    cases.append({"locked.pdf", Reason::Password});
  else
    ADD_FAILURE() << "qpdf is missing: the password case was not made";
  for (const Case &c : cases) {
    const Outcome o = runConverter(fixture(QString::fromLatin1(c.name)));
    EXPECT_EQ(o.exitCode, 1) << c.name;
    // Failure is reported as "-1" and a counter of 2, against "1" and 1 on success.
    EXPECT_EQ(o.message.trimmed(), QByteArray("-1")) << c.name;
    EXPECT_EQ(o.counter, 2) << c.name;
    EXPECT_TRUE(o.text.isEmpty()) << c.name;
    ASSERT_TRUE(o.failure.has_value()) << c.name;
    EXPECT_EQ(o.failure->reason, c.reason) << c.name << ": " << o.failure->detail;
    EXPECT_FALSE(o.failure->detail.empty()) << c.name;
    EXPECT_TRUE(o.leftovers.isEmpty()) << c.name << ": " << o.leftovers.join(u' ').toStdString();
  }
  // The unlocked page itself reads, so the password was what stopped the other.
  const Outcome open = runConverter(fixture(QStringLiteral("open.pdf")));
  EXPECT_EQ(open.exitCode, 0);
  EXPECT_EQ(open.text.trimmed(), QStringLiteral("Hello"));
  EXPECT_TRUE(open.leftovers.isEmpty());
}

// A document whose part would unpack to far more than it could hold is refused before
// it is unpacked.
TEST_F(RealConversion, AZipBombIsRefused) {
  if (QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty())
    GTEST_SKIP() << "zip is not installed";
  QDir(s_dir->path()).mkpath(QStringLiteral("bomb/word"));
  // 4 MiB of spaces compresses to very little, so only the declared size can betray it.
  writeFixture(QStringLiteral("bomb/word/document.xml"), QByteArray(4 * 1024 * 1024, ' '));
  ASSERT_TRUE(
      zipUp(fixture(QStringLiteral("bomb")), fixture(QStringLiteral("bomb.docx")), {QStringLiteral("word")}));
  Limits limits;
  // A 1 MiB limit per member is far below the 4 MiB the member would unpack to.
  limits.maxMemberBytes = 1024 * 1024;
  QTemporaryDir work;
  const Result<QString> text = extractText(fixture(QStringLiteral("bomb.docx")), work.path(), limits);
  ASSERT_FALSE(text.ok());
  EXPECT_TRUE(text.errorMessage().contains(QStringLiteral("word/document.xml")));
  // No "member" file in the work folder shows the part was not unpacked there.
  EXPECT_FALSE(QFile::exists(work.filePath(QStringLiteral("member"))));
}

// A tool that hangs is ended at the time limit and its failure named.
TEST_F(RealConversion, AHangingToolIsEndedAtTheLimit) {
  QTemporaryDir bin;
  // A fake catdoc that only sleeps is put first on PATH.
  test::writeScript(bin.filePath(QStringLiteral("catdoc")), "exec sleep 30\n");
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
  // The same eight leading bytes as the Doc case above, so the file is taken as Doc and handed to
  // catdoc.
  writeFixture(QStringLiteral("slow.doc"), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
  Limits limits;
  limits.toolTime = 300ms;
  QTemporaryDir work;
  Reason why = Reason::Other;
  const Result<QString> text =
      extractText(fixture(QStringLiteral("slow.doc")), work.path(), limits, {}, &why);
  // PATH is restored before any ASSERT can leave the test early.
  qputenv("PATH", path);
  ASSERT_FALSE(text.ok());
  EXPECT_TRUE(text.errorMessage().contains(QStringLiteral("took too long")))
      << text.errorMessage().toStdString();
  EXPECT_EQ(why, Reason::Stopped);
}

} // namespace
} // namespace orlavo::convf
