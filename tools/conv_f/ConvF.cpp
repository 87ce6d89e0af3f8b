#include "ConvF.h"

#include "base/NamedCounter.h"
#include "documents/RtfDocument.h"
#include "documents/RtfReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTextDocument>
#include <QUrl>
#include <QXmlStreamReader>

namespace orlavo::convf {

namespace {

QString ext(const QString &path) {
  return QFileInfo(path).suffix().toLower();
}

QString tr(const char *text) {
  return QString::fromUtf8(text);
}

// A program of the system, by name; its absolute path when it is on the PATH.
QString tool(const char *name) {
  const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
  return found.isEmpty() ? QString::fromLatin1(name) : found;
}

// Collapses the blank lines a converter leaves between paragraphs and trims the ends
// of the whole text, so that every converter gives one line per paragraph.
QString tidy(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  text.replace(u'\f', u'\n');
  text.replace(QChar(0x2029), u'\n');
  text.replace(QChar(0x2028), u'\n');
  text.replace(QChar(0x00a0), u' ');
  static const QRegularExpression blankRuns(QStringLiteral("\n[ \t]*\n(?:[ \t]*\n)+"));
  text.replace(blankRuns, QStringLiteral("\n\n"));
  return text.trimmed();
}

Result<QByteArray> readAll(const QString &path, qint64 limit) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return Error{tr("Cannot read \"%1\": %2").arg(path, f.errorString())};
  if (f.size() > limit)
    return Error{tr("\"%1\" is too large to convert.").arg(path)};
  return f.readAll();
}

Result<QByteArray> zipMember(const QString &zip, const QString &member, const QString &work,
                             const Limits &limits) {
  const QString list = work + QStringLiteral("/list.txt");
  const int listed = RunProgramAndWait(unzipListCommand(zip, list), limits.toolTime);
  if (listed != 0)
    return Error{toolFailure(QStringLiteral("unzip"), listed)};
  const Result<QByteArray> listing = readAll(list, limits.maxMemberBytes);
  if (!listing)
    return listing.error();
  bool present = false;
  for (const auto &[name, size] : zipListing(listing.value())) {
    if (name != member)
      continue;
    if (size > limits.maxMemberBytes)
      return Error{tr("The document's part \"%1\" unpacks to %2 bytes, more than a document holds.")
                       .arg(member)
                       .arg(size)};
    present = true;
  }
  if (!present)
    return Error{tr("The document has no part \"%1\"; it is damaged or of another type.").arg(member)};
  const QString out = work + QStringLiteral("/member");
  const int code = RunProgramAndWait(unzipMemberCommand(zip, member, out), limits.toolTime);
  if (code != 0)
    return Error{toolFailure(QStringLiteral("unzip"), code)};
  return readAll(out, limits.maxMemberBytes);
}

Result<QString> epubText(const QString &source, const QString &work, const Limits &limits) {
  const Result<QByteArray> container =
      zipMember(source, QStringLiteral("META-INF/container.xml"), work, limits);
  if (!container)
    return container.error();
  const QString opfPath = epubPackagePath(container.value());
  if (opfPath.isEmpty())
    return Error{tr("The e-book names no package file.")};
  const Result<QByteArray> opf = zipMember(source, opfPath, work, limits);
  if (!opf)
    return opf.error();
  QStringList parts;
  for (const QString &chapter : epubSpine(opf.value(), opfPath)) {
    const Result<QByteArray> xhtml = zipMember(source, chapter, work, limits);
    if (!xhtml)
      return xhtml.error();
    parts.append(tidy(htmlText(xhtml.value())));
  }
  return parts.join(QStringLiteral("\n\n"));
}

Result<QString> runTool(const ProcessCommand &command, const QString &out, const Limits &limits) {
  const int code = RunProgramAndWait(command, limits.toolTime);
  if (code != 0)
    return Error{toolFailure(QFileInfo(command.program).fileName(), code)};
  const Result<QByteArray> bytes = readAll(out, limits.maxSourceBytes);
  if (!bytes)
    return bytes.error();
  return QString::fromUtf8(bytes.value());
}

} // namespace

Result<Request> parseArguments(const QStringList &arguments) {
  Request r;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString &a = arguments[i];
    QString *slot = a.compare(u"/f", Qt::CaseInsensitive) == 0   ? &r.source
                    : a.compare(u"/t", Qt::CaseInsensitive) == 0 ? &r.target
                    : a.compare(u"/h", Qt::CaseInsensitive) == 0 ? &r.handle
                                                                 : nullptr;
    if (!slot || i + 1 >= arguments.size())
      return Error{tr("Usage: conv_f /f SOURCE /t TARGET /h ID (unexpected \"%1\")").arg(a)};
    *slot = arguments[++i];
  }
  if (r.source.isEmpty() || r.target.isEmpty())
    return Error{tr("Usage: conv_f /f SOURCE /t TARGET /h ID (source and target are needed)")};
  return r;
}

Kind detectKind(const QString &path, const QByteArray &head) {
  if (head.startsWith("%PDF-"))
    return Kind::Pdf;
  if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
    return Kind::Doc;
  if (isRtfContent(head))
    return Kind::Rtf;
  const QString e = ext(path);
  if (head.startsWith("PK\x03\x04")) {
    if (e == u"odt" || head.contains("application/vnd.oasis.opendocument.text"))
      return Kind::Odt;
    if (e == u"epub" || head.contains("application/epub+zip"))
      return Kind::Epub;
    if (e == u"docx" || head.contains("word/"))
      return Kind::Docx;
    return Kind::Unknown;
  }
  if (e == u"htm" || e == u"html" || e == u"xhtml")
    return Kind::Html;
  const QByteArray lower = head.left(1024).toLower();
  if (lower.contains("<html") || lower.contains("<!doctype html"))
    return Kind::Html;
  return Kind::Unknown;
}

ProcessCommand pdfCommand(const QString &source, const QString &outputFile) {
  // Without -layout the text comes in reading order, column by column.
  return {tool("pdftotext"),
          {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-nopgbrk"), QStringLiteral("-q"),
           QStringLiteral("--"), source, outputFile},
          {},
          {}};
}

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
  if (toolName == u"pdftotext") {
    switch (exitCode) {
    case 1:
      return tr("The PDF file cannot be opened: it is damaged or protected by a password.");
    case 3:
      return tr("The PDF file does not allow its text to be copied.");
    default:
      break;
    }
  }
  return tr("The program \"%1\" could not read the document (exit code %2).").arg(toolName).arg(exitCode);
}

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
  int inParagraph = 0;
  int skip = 0; // notes and annotations are not part of the running text
  while (!xml.atEnd()) {
    switch (xml.readNext()) {
    case QXmlStreamReader::StartElement: {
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

QString htmlText(const QByteArray &html) {
  QStringDecoder decoder(QStringConverter::encodingForHtml(html).value_or(QStringConverter::Utf8));
  const QString source = decoder.decode(html);
  QTextDocument doc;
  doc.setHtml(source);
  return tidy(doc.toPlainText());
}

QString rtfText(const QByteArray &rtf) {
  return tidy(readRtf(rtf).plainText());
}

QList<std::pair<QString, qint64>> zipListing(const QByteArray &unzipList) {
  // "  Length      Date    Time    Name", a dashed line, then one line per member.
  static const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+\\S+\\s+\\S+\\s+(.+)$"));
  QList<std::pair<QString, qint64>> members;
  bool inTable = false;
  for (const QByteArray &line : unzipList.split('\n')) {
    if (line.trimmed().startsWith("---------")) {
      if (inTable)
        break;
      inTable = true;
      continue;
    }
    if (!inTable)
      continue;
    const QRegularExpressionMatch m = row.match(QString::fromUtf8(line));
    if (m.hasMatch())
      members.append({m.captured(2), m.captured(1).toLongLong()});
  }
  return members;
}

QString epubPackagePath(const QByteArray &containerXml) {
  QXmlStreamReader xml(containerXml);
  while (xml.readNextStartElement() || !xml.atEnd()) {
    if (xml.isStartElement() && xml.name() == u"rootfile")
      return xml.attributes().value(QStringLiteral("full-path")).toString();
    if (!xml.isStartElement())
      xml.readNext();
  }
  return {};
}

QStringList epubSpine(const QByteArray &opf, const QString &opfPath) {
  const qsizetype slash = opfPath.lastIndexOf(u'/');
  const QString base = slash < 0 ? QString() : opfPath.left(slash + 1);
  QHash<QString, QString> manifest;
  QStringList order;
  QXmlStreamReader xml(opf);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement)
      continue;
    if (xml.name() == u"item")
      manifest.insert(xml.attributes().value(QStringLiteral("id")).toString(),
                      xml.attributes().value(QStringLiteral("href")).toString());
    else if (xml.name() == u"itemref")
      order.append(xml.attributes().value(QStringLiteral("idref")).toString());
  }
  QStringList files;
  for (const QString &id : order) {
    const QString href = manifest.value(id);
    if (href.isEmpty())
      continue;
    // Paths inside the package are relative to the package file and may be escaped.
    files.append(QDir::cleanPath(base + QUrl::fromPercentEncoding(href.toUtf8())));
  }
  return files;
}

Result<QString> extractText(const QString &source, const QString &work, const Limits &limits) {
  QFile f(source);
  if (!f.open(QIODevice::ReadOnly))
    return Error{tr("Cannot read \"%1\": %2").arg(source, f.errorString())};
  const QByteArray head = f.read(4096);
  f.close();
  const QString out = work + QStringLiteral("/out.txt");
  switch (detectKind(source, head)) {
  case Kind::Pdf: {
    Result<QString> text = runTool(pdfCommand(source, out), out, limits);
    if (text && tidy(text.value()).isEmpty())
      return Error{tr("The PDF file holds no text: it may be a scanned image.")};
    return text;
  }
  case Kind::Doc:
    return runTool(docCommand(source, out), out, limits);
  case Kind::Docx: {
    const Result<QByteArray> xml = zipMember(source, QStringLiteral("word/document.xml"), work, limits);
    return xml ? Result<QString>(docxText(xml.value())) : Result<QString>(xml.error());
  }
  case Kind::Odt: {
    const Result<QByteArray> xml = zipMember(source, QStringLiteral("content.xml"), work, limits);
    return xml ? Result<QString>(odtText(xml.value())) : Result<QString>(xml.error());
  }
  case Kind::Epub:
    return epubText(source, work, limits);
  case Kind::Rtf:
  case Kind::Html: {
    const Result<QByteArray> bytes = readAll(source, limits.maxSourceBytes);
    if (!bytes)
      return bytes.error();
    return detectKind(source, head) == Kind::Rtf ? rtfText(bytes.value()) : htmlText(bytes.value());
  }
  case Kind::Unknown:
    break;
  }
  return Error{tr("\"%1\" is not a document this converter reads (PDF, DOC, DOCX, ODT, EPUB, RTF, HTML).")
                   .arg(QFileInfo(source).fileName())};
}

Status convert(const Request &request, const Limits &limits) {
  const QString work =
      QDir::tempPath() + QStringLiteral("/conv_f-") + QString::number(QCoreApplication::applicationPid());
  QDir(work).removeRecursively();
  if (!QDir().mkpath(work))
    return Error{tr("Cannot create the folder \"%1\".").arg(work)};
  const Result<QString> text = extractText(request.source, work, limits);
  QDir(work).removeRecursively();
  if (!text)
    return text.error();
  QSaveFile out(request.target);
  if (!out.open(QIODevice::WriteOnly))
    return Error{tr("Cannot write \"%1\": %2").arg(request.target, out.errorString())};
  out.write(tidy(text.value()).toUtf8());
  out.write("\n");
  if (!out.commit())
    return Error{tr("Cannot write \"%1\": %2").arg(request.target, out.errorString())};
  return {};
}

Status convertInHelper(const Request &request, const QString &extractor, std::chrono::milliseconds limit) {
  const int code = RunProgramAndWait({extractor, {request.source, request.target}, {}}, limit);
  if (code == 0)
    return {};
  if (code == -1)
    return Error{tr("The text extractor \"%1\" could not be started, crashed or did not finish in time.")
                     .arg(extractor)};
  return Error{tr("The text extractor could not convert \"%1\".").arg(request.source)};
}

void signalCompletion(const QString &handle, bool success, const QString &counterFolder) {
  if (!handle.isEmpty()) {
    QLocalSocket socket;
    socket.connectToServer(handle);
    if (socket.waitForConnected(2000)) {
      socket.write(success ? "1\n" : "-1\n");
      socket.waitForBytesWritten(2000);
      socket.disconnectFromServer();
      if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(2000);
    }
  }
  NamedCounter counter(converterFinalizedAtom(handle), counterFolder);
  counter.add();
  if (!success)
    counter.add();
}

} // namespace orlavo::convf
