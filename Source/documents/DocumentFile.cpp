/*
 * Loads a file into a QTextDocument and saves one back. Loading reads the whole file, treats it as
 * RTF when the extension is not TXT and the content looks like RTF, and otherwise decodes it as
 * text, recording the detected encoding in DocumentFormat. Saving picks RTF or plain text by file
 * name, builds the bytes and writes them atomically, and updates the caller's format only after
 * the write succeeds.
 */
#include "documents/DocumentFile.h"

#include "base/FileIo.h"
#include "documents/DocumentTypes.h"
#include "documents/RtfReader.h"
#include "documents/RtfWriter.h"

#include <QTextDocument>

namespace orlavo {

QString documentPlainText(const QTextDocument &doc) {
  QString text = doc.toRawText();
  // Paragraph ends, line breaks and the markers of table frames.
  for (QChar &c : text) {
    const char16_t u = c.unicode();
    // Each separator is one UTF-16 unit replaced in place by '\n', so these replacements keep
    // every offset. The later removal of the frame markers does shift the positions after them.
    if (u == QChar::ParagraphSeparator || u == QChar::LineSeparator)
      c = u'\n';
  }
  text.remove(QChar(0xFDD0));
  text.remove(QChar(0xFDD1));
  return text;
}

void setDocumentPlainText(QTextDocument &doc, const QString &text) {
  doc.setPlainText(text);
  // A freshly filled document counts as unchanged.
  doc.setModified(false);
}

Result<DocumentFormat> loadDocument(const QString &fileName, QTextDocument &doc,
                                    const std::function<void(QStringView text)> &beforeFill) {
  bool exists = false;
  Result<QByteArray> read = readWholeFile(fileName, &exists);
  if (!read)
    return read.error();
  if (!exists)
    return Error{QStringLiteral("Cannot open file \"%1\". No such file.").arg(fileName)};
  // The file's bytes go before the text fills the document: a large file is not held
  // three times (bytes, text and document) at once.
  QByteArray bytes = std::move(read).value();
  DocumentFormat format;
  // A file named .TXT is always read as plain text, even when its content begins like RTF.
  if (doctypes::upperExtension(fileName) != u"TXT" && isRtfContent(bytes)) {
    format.kind = DocumentFormat::Kind::Rtf;
    const RtfDocument rtf = readRtf(bytes);
    // beforeFill sees the text before the document is filled.
    if (beforeFill)
      beforeFill(rtf.plainText());
    applyRtfDocument(rtf, doc);
    return format;
  }
  DecodedText decoded = decodeTextFile(bytes);
  // The bytes are released before the document is filled.
  bytes = QByteArray();
  format.text = decoded.format;
  if (beforeFill)
    beforeFill(decoded.text);
  setDocumentPlainText(doc, decoded.text);
  return format;
}

QByteArray documentBytes(const QTextDocument &doc, const QString &fileName, DocumentFormat &format) {
  if (doctypes::savesAsRtf(fileName)) {
    format.kind = DocumentFormat::Kind::Rtf;
    return writeRtf(doc);
  }
  format.kind = DocumentFormat::Kind::PlainText;
  return encodeTextFile(documentPlainText(doc), format.text);
}

Status saveDocument(const QString &fileName, const QTextDocument &doc, DocumentFormat &format) {
  // Works on a copy, so a failed write leaves the caller's format as it was.
  DocumentFormat next = format;
  const QByteArray bytes = documentBytes(doc, fileName, next);
  if (Status written = writeFileAtomically(fileName, bytes); !written)
    return written;
  format = next;
  return {};
}

} // namespace orlavo
