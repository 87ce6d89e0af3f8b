#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

namespace orlavo {

// How a text document's bytes are encoded. Kept with the open document so that
// saving writes the encoding it was read in.
struct TextEncoding {
  enum class Kind { Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE, Windows1252, CodePage };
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
  // The file as it was read, kept only when its text does not encode back to the same
  // bytes (bytes not valid in the encoding, mixed line ends, a stateful encoding written
  // another way): saving the text unchanged writes these bytes again, so opening and
  // saving never alters a file. Dropped by the first save of a changed text.
  QByteArray original;
  bool operator==(const TextFileFormat &) const = default;
};

// Text as the editor takes it: every line end is "\n".
struct DecodedText {
  QString text;
  TextFileFormat format;
};

// Detects the encoding and the line-end style (the first line end in the file), and
// decodes. The encoding, in this order: a byte-order mark (UTF-32, UTF-8, UTF-16); the
// NUL bytes of UTF-16 or UTF-32 text without one; ISO-2022 escapes in 7-bit text; valid
// UTF-8; UTF-8 with a few stray bytes, which read as their Windows-1252 characters;
// uchardet's guess when it is a multi-byte CJK page that decodes; UTF-16 CJK text
// without NUL bytes; uchardet's single-byte guess, corrected where it is known to err
// (KOI8-U taken for KOI8-R; an ISO page whose text would hold C1 controls gives way to
// the Windows page of the same script); else Windows-1252, which maps every byte.
// Texts too short for uchardet are read in the most plausible of the candidate code
// pages, the locale's own ones winning a tie.
DecodedText decodeTextFile(const QByteArray &bytes, const QLocale &locale = QLocale::system());

// Encodes editor text ("\n" line ends) in the given format. When the text holds a
// character the encoding cannot represent, the text is written as UTF-8 instead (so
// nothing typed is ever lost) and format.encoding is changed to say so. The text as it
// was read gives back format.original when that is set; other text drops it.
QByteArray encodeTextFile(const QString &text, TextFileFormat &format);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(const QByteArray &bytes);

// The encoding uchardet guesses for bytes that are not UTF-8, as an iconv name;
// empty when it has no guess.
QByteArray guessEncoding(const QByteArray &bytes);

} // namespace orlavo
