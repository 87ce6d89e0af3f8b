#pragma once

#include <QByteArray>
#include <QString>

namespace orlavo {

// How a text document's bytes are encoded. Kept with the open document so that
// saving writes the encoding it was read in.
struct TextEncoding {
  enum class Kind { Utf8, Utf16LE, Utf16BE, Windows1252, CodePage };
  Kind kind = Kind::Utf8;
  bool bom = false;        // a byte-order mark starts the file
  QByteArray codePageName; // iconv name, for Kind::CodePage only

  bool operator==(const TextEncoding &) const = default;
  QString displayName() const;

  static TextEncoding utf8(bool withBom = false) { return {Kind::Utf8, withBom, {}}; }
  static TextEncoding windows1252() { return {Kind::Windows1252, false, {}}; }
};

enum class LineEnd { LF, CRLF, CR };

// Encoding and line-end style of a text file.
struct TextFileFormat {
  TextEncoding encoding;
  LineEnd lineEnd = LineEnd::LF;
  bool operator==(const TextFileFormat &) const = default;
};

// Text as the editor takes it: every line end is "\n".
struct DecodedText {
  QString text;
  TextFileFormat format;
};

// Detects the encoding (byte-order mark; valid UTF-8; else uchardet's guess when it
// decodes and re-encodes to the same bytes; else Windows-1252, which maps every byte)
// and the line-end style (the first line end in the file), and decodes.
DecodedText decodeTextFile(const QByteArray &bytes);

// Encodes editor text ("\n" line ends) in the given format. When the text holds a
// character the encoding cannot represent, the text is written as UTF-8 instead (so
// nothing typed is ever lost) and format.encoding is changed to say so.
QByteArray encodeTextFile(const QString &text, TextFileFormat &format);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(const QByteArray &bytes);

// The encoding uchardet guesses for bytes that are not UTF-8, as an iconv name;
// empty when it has no guess.
QByteArray guessEncoding(const QByteArray &bytes);

} // namespace orlavo
