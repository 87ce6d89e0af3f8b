#pragma once

#include "base/Result.h"
#include "documents/TextEncoding.h"

#include <QString>

#include <functional>

class QTextDocument;

namespace orlavo {

// What the open document was read as, kept so that saving writes it back the same way.
struct DocumentFormat {
  enum class Kind { PlainText, Rtf };
  Kind kind = Kind::PlainText;
  TextFileFormat text; // for plain text: encoding and line ends of the file

  bool operator==(const DocumentFormat &) const = default;
};

// Puts a file into the editor's document. A "*.txt" file is plain text; any other
// file is RTF when its content is RTF and plain text otherwise. The loading is not
// undoable and leaves the document unmodified. Fails when the file cannot be read, and
// at once when it is a folder, pipe or device (the message says which); the document
// is then left as it was. Any content of a regular file loads (best effort), nothing
// is refused.
// beforeFill, when given, sees the text just before it goes into the document (the
// editor sets its wrapping by it, which must happen before the text is laid out).
Result<DocumentFormat> loadDocument(const QString &fileName, QTextDocument &doc,
                                    const std::function<void(QStringView text)> &beforeFill = {});

// The bytes a save writes: RTF for "*.rtf", otherwise the plain text in the format the
// document was read in. format is updated when the text needs UTF-8 to keep every
// character, and when the document turns from one kind into the other.
QByteArray documentBytes(const QTextDocument &doc, const QString &fileName, DocumentFormat &format);

// Writes the document atomically (the old file stays intact on failure, its
// permissions are kept; a link stays a link and its file is written; only a regular
// file is replaced). A failure names the cause (a full disk too) and leaves format
// unchanged.
Status saveDocument(const QString &fileName, const QTextDocument &doc, DocumentFormat &format);

// The document's text with "\n" between paragraphs and for line breaks inside them.
QString documentPlainText(const QTextDocument &doc);

// Replaces the document's content with plain text, not undoable, unmodified.
void setDocumentPlainText(QTextDocument &doc, const QString &text);

} // namespace orlavo
