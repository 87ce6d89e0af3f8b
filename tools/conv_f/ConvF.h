#pragma once

#include "ConvFCore.h"
#include "base/ProcessRunner.h"
#include "base/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>

namespace orlavo::convf {

// The kinds read with Qt's text document (HTML, and the e-books made of it, and RTF);
// the extractor starts a GUI application only for them.
bool needsTextLayout(Kind kind);

// The outside programs, each started with an argument list and a time limit; catdoc and
// unzip write to standard output, which goes to outputFile.
ProcessCommand docCommand(const QString &source, const QString &outputFile);
ProcessCommand unzipListCommand(const QString &zip, const QString &outputFile);
ProcessCommand unzipMemberCommand(const QString &zip, const QString &member, const QString &outputFile);

// The message for a tool's exit code (-1: it could not be started, crashed or hung).
QString toolFailure(const QString &tool, int exitCode);

// Text from the documents' XML and HTML; paragraphs become lines.
QString docxText(const QByteArray &documentXml);
QString odtText(const QByteArray &contentXml);
// HTML and RTF need Qt's GUI library (the text document, colours), which only the
// extractor loads (ConvFMarkup.cpp): the converter itself starts without it.
QString htmlText(const QByteArray &html);
QString rtfText(const QByteArray &rtf);
struct MarkupReaders {
  QString (*html)(const QByteArray &) = nullptr;
  QString (*rtf)(const QByteArray &) = nullptr;
};
// The readers of ConvFMarkup.cpp.
MarkupReaders markupReaders();
// tidyText for Qt's strings.
QString tidy(const QString &text);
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

// The plain text of the source, or why there is none (and its kind in *why). workFolder
// holds the tools' intermediate files (removed by the caller). HTML, EPUB and RTF fail
// without their readers; PDF files are the PDF reader's (ConvFPdf.h).
Result<QString> extractText(const QString &source, const QString &workFolder, const Limits &limits = {},
                            const MarkupReaders &readers = {}, converter::Reason *why = nullptr);

// Converts: writes the text as UTF-8 into the target atomically, or the reason of the
// failure beside it (converter::writeFailure).
Status convert(const QString &source, const QString &target, const Limits &limits = {},
               const MarkupReaders &readers = {});

} // namespace orlavo::convf
