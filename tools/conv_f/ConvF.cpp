/*
 * Turns a document into plain text for the converter. extractText picks the kind from the file
 * name and first bytes. DOC goes through catdoc; DOCX and ODT unpack one XML part with unzip; EPUB
 * unpacks its container, package and each spine chapter; RTF and HTML go to reader functions
 * passed in. External tools write into files in a work folder, which are read back under size
 * limits. convert creates that folder, extracts, removes the folder, then writes either the text
 * or a failure record whose Reason was set by the step that failed.
 */
#include "ConvF.h"

#include "base/ConverterFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>

namespace orlavo::convf {

using converter::Reason;

namespace {

// Only converts UTF-8; no translation lookup is done.
QString tr(const char *text) {
  return QString::fromUtf8(text);
}

// A failure of the given kind.
Error failed(Reason *why, Reason reason, QString message) {
  // why may be null, which is extractText's default, so the reason is stored only when a caller
  // asks for it.
  if (why)
    *why = reason;
  return Error{std::move(message)};
}

// A tool that ran and failed could not read the document; one that could not be
// started, crashed or hung stopped the conversion.
Error toolFailed(Reason *why, const QString &toolName, int code) {
  // An exit code of -1 maps to Stopped and any other non-zero code to Damaged; for example, unzip
  // exiting with 9 gives Damaged.
  return failed(why, code == -1 ? Reason::Stopped : Reason::Damaged, toolFailure(toolName, code));
}

// A program of the system, by name; its absolute path when it is on the PATH.
QString tool(const char *name) {
  // When the program is not on the PATH, its bare name is returned instead.
  const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
  return found.isEmpty() ? QString::fromLatin1(name) : found;
}

// The size is checked before reading, so an oversized file is refused without being loaded.
Result<QByteArray> readAll(const QString &path, qint64 limit) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return Error{tr("Cannot read \"%1\": %2").arg(path, f.errorString())};
  if (f.size() > limit)
    return Error{tr("\"%1\" is too large to convert.").arg(path)};
  return f.readAll();
}

// Runs unzip twice: first it lists the archive into list.txt to check that the member exists and
// that its stated size is within the limit, then it extracts with -p into the member file. Each
// call overwrites these same work files.
Result<QByteArray> zipMember(const QString &zip, const QString &member, const QString &work,
                             const Limits &limits, Reason *why) {
  const QString list = work + QStringLiteral("/list.txt");
  const int listed = RunProgramAndWait(unzipListCommand(zip, list), limits.toolTime);
  if (listed != 0)
    return toolFailed(why, QStringLiteral("unzip"), listed);
  const Result<QByteArray> listing = readAll(list, limits.maxMemberBytes);
  if (!listing)
    return listing.error();
  bool present = false;
  // Every entry with the member's name is checked, so one oversized duplicate fails the whole
  // extraction.
  for (const auto &[name, size] : zipListing(listing.value())) {
    if (name != member)
      continue;
    if (size > limits.maxMemberBytes)
      return failed(why, Reason::Damaged,
                    tr("The document's part \"%1\" unpacks to %2 bytes, more than a document holds.")
                        .arg(member)
                        .arg(size));
    present = true;
  }
  if (!present)
    return failed(why, Reason::Damaged,
                  tr("The document has no part \"%1\"; it is damaged or of another type.").arg(member));
  const QString out = work + QStringLiteral("/member");
  const int code = RunProgramAndWait(unzipMemberCommand(zip, member, out), limits.toolTime);
  if (code != 0)
    return toolFailed(why, QStringLiteral("unzip"), code);
  return readAll(out, limits.maxMemberBytes);
}

// A failure on any chapter fails the whole e-book. Each chapter passes through the HTML reader and
// tidy, and chapters are joined by a blank line.
Result<QString> epubText(const QString &source, const QString &work, const Limits &limits,
                         QString (*html)(const QByteArray &), Reason *why) {
  const Result<QByteArray> container =
      zipMember(source, QStringLiteral("META-INF/container.xml"), work, limits, why);
  if (!container)
    return container.error();
  const QString opfPath = epubPackagePath(container.value());
  if (opfPath.isEmpty())
    return failed(why, Reason::Damaged, tr("The e-book names no package file."));
  const Result<QByteArray> opf = zipMember(source, opfPath, work, limits, why);
  if (!opf)
    return opf.error();
  QStringList parts;
  for (const QString &chapter : epubSpine(opf.value(), opfPath)) {
    const Result<QByteArray> xhtml = zipMember(source, chapter, work, limits, why);
    if (!xhtml)
      return xhtml.error();
    parts.append(tidy(html(xhtml.value())));
  }
  return parts.join(QStringLiteral("\n\n"));
}

// The program's file name, not its full path, goes into the failure message, and the output is
// read under maxSourceBytes.
Result<QString> runTool(const ProcessCommand &command, const QString &out, const Limits &limits,
                        Reason *why) {
  const int code = RunProgramAndWait(command, limits.toolTime);
  if (code != 0)
    return toolFailed(why, QFileInfo(command.program).fileName(), code);
  const Result<QByteArray> bytes = readAll(out, limits.maxSourceBytes);
  if (!bytes)
    return bytes.error();
  return QString::fromUtf8(bytes.value());
}

} // namespace

QString tidy(const QString &text) {
  return QString::fromStdString(tidyText(text.toStdString()));
}

bool needsTextLayout(Kind kind) {
  return kind == Kind::Html || kind == Kind::Rtf || kind == Kind::Epub;
}

// -d utf-8 sets the output encoding, and -- stops a source name beginning with '-' from being
// taken as an option.
ProcessCommand docCommand(const QString &source, const QString &outputFile) {
  // -w: a paragraph stays on one line. catdoc rather than antiword, which refuses
  // documents of only a few lines.
  return {tool("catdoc"),
          {QStringLiteral("-d"), QStringLiteral("utf-8"), QStringLiteral("-w"), QStringLiteral("--"), source},
          {},
          outputFile};
}

ProcessCommand unzipListCommand(const QString &zip, const QString &outputFile) {
  return {tool("unzip"), {QStringLiteral("-l"), QStringLiteral("--"), zip}, {}, outputFile};
}

ProcessCommand unzipMemberCommand(const QString &zip, const QString &member, const QString &outputFile) {
  // unzip reads the names after the archive as patterns; escaping the pattern
  // characters makes a name match only itself.
  QString literal;
  // For example, "a[1].xhtml" becomes "a\[1\].xhtml".
  for (const QChar c : member) {
    if (c == u'*' || c == u'?' || c == u'[' || c == u']' || c == u'\\')
      literal += u'\\';
    literal += c;
  }
  return {tool("unzip"), {QStringLiteral("-p"), QStringLiteral("--"), zip, literal}, {}, outputFile};
}

QString toolFailure(const QString &toolName, int exitCode) {
  if (exitCode == -1)
    return tr("The program \"%1\" could not be started (is it installed?), crashed or took too long.")
        .arg(toolName);
  return tr("The program \"%1\" could not read the document (exit code %2).").arg(toolName).arg(exitCode);
}

// Only character data inside w:t is kept. w:tab adds a tab, w:br and w:cr add a newline, and each
// end of w:p adds a newline. For example, <w:p><w:r><w:t>Hi</w:t></w:r></w:p> gives "Hi\n" before
// tidy.
QString docxText(const QByteArray &documentXml) {
  QXmlStreamReader xml(documentXml);
  QString text;
  bool inText = false;
  while (!xml.atEnd()) {
    switch (xml.readNext()) {
    case QXmlStreamReader::StartElement:
      if (xml.qualifiedName() == u"w:t")
        inText = true;
      else if (xml.qualifiedName() == u"w:tab")
        text += u'\t';
      else if (xml.qualifiedName() == u"w:br" || xml.qualifiedName() == u"w:cr")
        text += u'\n';
      break;
    case QXmlStreamReader::EndElement:
      if (xml.qualifiedName() == u"w:t")
        inText = false;
      else if (xml.qualifiedName() == u"w:p")
        text += u'\n';
      break;
    case QXmlStreamReader::Characters:
      if (inText)
        text += xml.text();
      break;
    default:
      break;
    }
  }
  return tidy(text);
}

QString odtText(const QByteArray &contentXml) {
  QXmlStreamReader xml(contentXml);
  QString text;
  // Counters rather than flags, so nested paragraphs and notes end at the right element.
  int inParagraph = 0;
  int skip = 0; // notes and annotations are not part of the running text
  while (!xml.atEnd()) {
    switch (xml.readNext()) {
    case QXmlStreamReader::StartElement: {
      // text:s stands for text:c spaces, at least one: text:c="3" gives three spaces, and a
      // missing or zero count gives one.
      const QStringView n = xml.qualifiedName();
      if (n == u"text:p" || n == u"text:h")
        ++inParagraph;
      else if (n == u"text:note" || n == u"office:annotation")
        ++skip;
      else if (skip == 0 && n == u"text:s")
        text += QString(qMax(1, xml.attributes().value(QStringLiteral("text:c")).toInt()), u' ');
      else if (skip == 0 && n == u"text:tab")
        text += u'\t';
      else if (skip == 0 && n == u"text:line-break")
        text += u'\n';
      break;
    }
    case QXmlStreamReader::EndElement: {
      const QStringView n = xml.qualifiedName();
      // The count drops even inside a note, but the newline is added only outside notes.
      if (n == u"text:p" || n == u"text:h") {
        --inParagraph;
        if (skip == 0)
          text += u'\n';
      } else if (n == u"text:note" || n == u"office:annotation") {
        --skip;
      }
      break;
    }
    case QXmlStreamReader::Characters:
      if (inParagraph > 0 && skip == 0)
        text += xml.text();
      break;
    default:
      break;
    }
  }
  return tidy(text);
}

QList<std::pair<QString, qint64>> zipListing(const QByteArray &unzipList) {
  // "  Length      Date    Time    Name", a dashed line, then one line per member.
  static const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+\\S+\\s+\\S+\\s+(.+)$"));
  QList<std::pair<QString, qint64>> members;
  bool inTable = false;
  for (const QByteArray &line : unzipList.split('\n')) {
    // The first dashed line opens the table and the second ends it, so the totals row after it is
    // never taken as a member.
    if (line.trimmed().startsWith("---------")) {
      if (inTable)
        break;
      inTable = true;
      continue;
    }
    if (!inTable)
      continue;
    // The name is everything after the time, so names containing spaces stay whole.
    const QRegularExpressionMatch m = row.match(QString::fromUtf8(line));
    if (m.hasMatch())
      members.append({m.captured(2), m.captured(1).toLongLong()});
  }
  return members;
}

QString epubPackagePath(const QByteArray &containerXml) {
  QXmlStreamReader xml(containerXml);
  // Returns the full-path of the first rootfile element at any depth, or an empty string when
  // there is none.
  while (xml.readNextStartElement() || !xml.atEnd()) {
    if (xml.isStartElement() && xml.name() == u"rootfile")
      return xml.attributes().value(QStringLiteral("full-path")).toString();
    if (!xml.isStartElement())
      xml.readNext();
  }
  return {};
}

QStringList epubSpine(const QByteArray &opf, const QString &opfPath) {
  // The package folder keeps its slash: "OEBPS/content.opf" gives "OEBPS/", and a package at the
  // archive root gives an empty base.
  const qsizetype slash = opfPath.lastIndexOf(u'/');
  const QString base = slash < 0 ? QString() : opfPath.left(slash + 1);
  QHash<QString, QString> manifest;
  QStringList order;
  QXmlStreamReader xml(opf);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement)
      continue;
    // A later item with the same id replaces the earlier one.
    if (xml.name() == u"item")
      manifest.insert(xml.attributes().value(QStringLiteral("id")).toString(),
                      xml.attributes().value(QStringLiteral("href")).toString());
    else if (xml.name() == u"itemref")
      order.append(xml.attributes().value(QStringLiteral("idref")).toString());
  }
  QStringList files;
  for (const QString &id : order) {
    const QString href = manifest.value(id);
    // An itemref with no manifest entry is skipped. For example, href "ch%201.xhtml" under
    // "OEBPS/" becomes "OEBPS/ch 1.xhtml", and "../" parts are folded by cleanPath.
    if (href.isEmpty())
      continue;
    // Paths inside the package are relative to the package file and may be escaped.
    files.append(QDir::cleanPath(base + QUrl::fromPercentEncoding(href.toUtf8())));
  }
  return files;
}

Result<QString> extractText(const QString &source, const QString &work, const Limits &limits,
                            const MarkupReaders &readers, Reason *why) {
  QFile f(source);
  if (!f.open(QIODevice::ReadOnly))
    return failed(why, Reason::Other, tr("Cannot read \"%1\": %2").arg(source, f.errorString()));
  // Only the first 4096 bytes, together with the encoded file name, decide the kind.
  const QByteArray head = f.read(4096);
  f.close();
  const QString out = work + QStringLiteral("/out.txt");
  const Kind kind = detectKind(QFile::encodeName(source).toStdString(), head.toStdString());
  switch (kind) {
  case Kind::Pdf:
    return failed(why, Reason::Other, tr("PDF files are read by the converter's PDF reader."));
  case Kind::Doc:
    return runTool(docCommand(source, out), out, limits, why);
  case Kind::Docx: {
    const Result<QByteArray> xml = zipMember(source, QStringLiteral("word/document.xml"), work, limits, why);
    return xml ? Result<QString>(docxText(xml.value())) : Result<QString>(xml.error());
  }
  case Kind::Odt: {
    const Result<QByteArray> xml = zipMember(source, QStringLiteral("content.xml"), work, limits, why);
    return xml ? Result<QString>(odtText(xml.value())) : Result<QString>(xml.error());
  }
  case Kind::Epub:
    if (!readers.html)
      return failed(why, Reason::Other, tr("This kind of document is read only by the text extractor."));
    return epubText(source, work, limits, readers.html, why);
  case Kind::Rtf:
  case Kind::Html: {
    // Picks the reader for the kind; the HTML reader is also the one EPUB needs.
    QString (*read)(const QByteArray &) = kind == Kind::Rtf ? readers.rtf : readers.html;
    if (!read)
      return failed(why, Reason::Other, tr("This kind of document is read only by the text extractor."));
    const Result<QByteArray> bytes = readAll(source, limits.maxSourceBytes);
    // A read failure keeps only its message and is reported as Other.
    if (!bytes)
      return failed(why, Reason::Other, bytes.errorMessage());
    // The reader's text is returned as is, without tidy here.
    return read(bytes.value());
  }
  case Kind::Unknown:
    break;
  }
  // A name that promises a document this converter reads, over other content, is a
  // damaged document; any other name is a type it does not read.
  static const QStringList promised = {QStringLiteral("pdf"), QStringLiteral("doc"), QStringLiteral("docx"),
                                       QStringLiteral("odt"), QStringLiteral("epub")};
  // The suffix is lowercased, so "Book.EPUB" counts as promised. RTF and HTML are not in the list,
  // so an unknown .rtf or .html file is reported as Unsupported.
  const bool damaged = promised.contains(QFileInfo(source).suffix().toLower());
  return failed(why, damaged ? Reason::Damaged : Reason::Unsupported,
                damaged ? tr("\"%1\" is not the document its name says, or it is damaged.")
                              .arg(QFileInfo(source).fileName())
                        : tr("\"%1\" is not a document this converter reads (PDF, DOC, DOCX, ODT, EPUB, RTF, "
                             "HTML).")
                              .arg(QFileInfo(source).fileName()));
}

Status convert(const QString &source, const QString &target, const Limits &limits,
               const MarkupReaders &readers) {
  // Beside the target, under names the editor knows: whatever a killed extractor leaves
  // there is removed by whoever sees the conversion end.
  const std::string targetName = QFile::encodeName(target).toStdString();
  const QString work = converterWorkFolder(target);
  removeConverterLeftovers(target);
  // Starts as Other, so a failure before extraction, such as the folder not being created, is
  // reported as Other.
  Reason why = Reason::Other;
  // Writes the failure record with whatever why holds at that moment, then returns the error.
  const auto fail = [&](const Error &error) {
    converter::writeFailure(targetName, {why, error.message.toStdString()});
    return Status(error);
  };
  if (!QDir().mkpath(work))
    return fail(Error{tr("Cannot create the folder \"%1\".").arg(work)});
  const Result<QString> text = extractText(source, work, limits, readers, &why);
  // Removed before the result is checked, so the folder is cleared on success and failure alike.
  QDir(work).removeRecursively();
  if (!text)
    return fail(text.error());
  std::string reason;
  if (!writeText(targetName, text.value().toStdString(), &reason)) {
    // A write failure is reported as Other, whatever extraction left in why.
    why = Reason::Other;
    return fail(Error{tr("Cannot write \"%1\": %2").arg(target, QString::fromLocal8Bit(reason.c_str()))});
  }
  return {};
}

} // namespace orlavo::convf
