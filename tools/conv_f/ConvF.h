#pragma once

#include "base/ProcessRunner.h"
#include "base/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace orlavo::convf {

// What the editor asks for: "/f SOURCE /t TARGET /h ID".
struct Request {
  QString source;
  QString target;
  QString handle; // the name of the editor's local socket
};
// The request, or why the command line is not one.
Result<Request> parseArguments(const QStringList &arguments);

// What a source file holds, judged from its first bytes and, where they do not tell
// (zip containers, HTML), from its extension.
enum class Kind { Unknown, Pdf, Doc, Rtf, Html, Docx, Odt, Epub };
Kind detectKind(const QString &path, const QByteArray &head);

// The outside programs, each started with an argument list and a time limit.
// pdftotext writes the text itself; catdoc and unzip write to standard output,
// which goes to outputFile.
ProcessCommand pdfCommand(const QString &source, const QString &outputFile);
ProcessCommand docCommand(const QString &source, const QString &outputFile);
ProcessCommand unzipListCommand(const QString &zip, const QString &outputFile);
ProcessCommand unzipMemberCommand(const QString &zip, const QString &member, const QString &outputFile);

// The message for a tool's exit code (-1: it could not be started, crashed or hung).
QString toolFailure(const QString &tool, int exitCode);

// Text from the documents' XML and HTML; paragraphs become lines.
QString docxText(const QByteArray &documentXml);
QString odtText(const QByteArray &contentXml);
QString htmlText(const QByteArray &html);
QString rtfText(const QByteArray &rtf);
// The member sizes "unzip -l" lists, by name.
QList<std::pair<QString, qint64>> zipListing(const QByteArray &unzipList);
// The content documents of an EPUB, in reading order, from its package file.
QStringList epubSpine(const QByteArray &opf, const QString &opfPath);
// The package file's path from META-INF/container.xml.
QString epubPackagePath(const QByteArray &containerXml);

struct Limits {
  std::chrono::milliseconds toolTime{120000};
  qint64 maxMemberBytes = 256LL * 1024 * 1024; // larger parts of a zip are refused
  qint64 maxSourceBytes = 512LL * 1024 * 1024;
};

// The plain text of the source, or why there is none. workFolder holds the tools'
// intermediate files (removed by the caller).
Result<QString> extractText(const QString &source, const QString &workFolder, const Limits &limits = {});

// Converts: writes the text as UTF-8 into the target atomically.
Status convert(const Request &request, const Limits &limits = {});

// Converts in the extractor program (its arguments: source and target): a crash, a hang
// past the time limit or a failure of the extractor is a failure here.
Status convertInHelper(const Request &request, const QString &extractor,
                       std::chrono::milliseconds limit = std::chrono::minutes(10));

// Tells the editor the outcome: the message over its local socket, then the completion
// counter (raised once on success, twice on failure, so that a lost message still
// reads as the right outcome).
void signalCompletion(const QString &handle, bool success, const QString &counterFolder = {});

} // namespace orlavo::convf
