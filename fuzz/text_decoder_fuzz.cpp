// libFuzzer target for the text file decoder. A decoded file, encoded in the format it
// was read in and decoded again, must give the same text; encoding never falls back to
// UTF-8 for text that came from the file; and where the decoder keeps the bytes exactly
// (well-formed UTF-8 or UTF-16, Windows-1252, a code page accepted because it
// round-trips) an unchanged text with one line-end style throughout is written back byte
// for byte.
#include "FuzzSupport.h"

#include "documents/CodePage.h"
#include "documents/TextEncoding.h"

#include <cstdint>

using namespace orlavo;

namespace {

bool isUnicode(TextEncoding::Kind kind) {
  return kind == TextEncoding::Kind::Utf8 || kind == TextEncoding::Kind::Utf16LE ||
         kind == TextEncoding::Kind::Utf16BE;
}

// UTF-16 with an even number of bytes and every surrogate in a pair: nothing to replace.
bool isWellFormedUtf16(QByteArrayView body, bool littleEndian) {
  if (body.size() % 2 != 0)
    return false;
  bool expectLow = false;
  for (qsizetype i = 0; i < body.size(); i += 2) {
    const auto a = static_cast<unsigned char>(body[i]);
    const auto b = static_cast<unsigned char>(body[i + 1]);
    const char16_t unit =
        littleEndian ? static_cast<char16_t>(a | b << 8) : static_cast<char16_t>(b | a << 8);
    const bool high = QChar::isHighSurrogate(unit);
    const bool low = QChar::isLowSurrogate(unit);
    if (expectLow != low)
      return false;
    expectLow = high;
  }
  return !expectLow;
}

// The file's text before line ends are made "\n", for the encodings whose bytes the
// decoder keeps exactly.
bool rawText(const QByteArray &bytes, const TextEncoding &enc, QString &text) {
  switch (enc.kind) {
  case TextEncoding::Kind::Utf8: {
    const QByteArray body = enc.bom ? bytes.mid(3) : bytes;
    if (!isValidUtf8(body))
      return false;
    text = QString::fromUtf8(body);
    return true;
  }
  case TextEncoding::Kind::Utf16LE:
  case TextEncoding::Kind::Utf16BE: {
    const bool le = enc.kind == TextEncoding::Kind::Utf16LE;
    const QByteArrayView body = QByteArrayView(bytes).sliced(2);
    if (!isWellFormedUtf16(body, le))
      return false;
    text.resize(body.size() / 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
      const auto a = static_cast<unsigned char>(body[2 * i]);
      const auto b = static_cast<unsigned char>(body[2 * i + 1]);
      text[i] = QChar(le ? static_cast<char16_t>(a | b << 8) : static_cast<char16_t>(b | a << 8));
    }
    return true;
  }
  case TextEncoding::Kind::Windows1252:
    text = codepage::decodeWindows1252(bytes);
    return true;
  case TextEncoding::Kind::CodePage:
    return codepage::decode(enc.codePageName, bytes, text);
  }
  return false;
}

bool oneLineEndStyle(const QString &text) {
  const qsizetype crlf = text.count(QLatin1String("\r\n"));
  const qsizetype cr = text.count(u'\r') - crlf;
  const qsizetype lf = text.count(u'\n') - crlf;
  return (crlf > 0) + (cr > 0) + (lf > 0) <= 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const DecodedText first = decodeTextFile(bytes);
  if (first.text.contains(u'\r'))
    fuzz::fail("decoded text keeps a CR", QString(), first.text);
  (void)first.format.encoding.displayName();

  TextFileFormat format = first.format;
  const QByteArray written = encodeTextFile(first.text, format);
  if (!(format.encoding == first.format.encoding))
    fuzz::fail("text read from a file could not be written in the file's encoding",
               first.format.encoding.displayName(), format.encoding.displayName());

  const DecodedText again = decodeTextFile(written);
  if (again.text != first.text)
    fuzz::fail("text written and read back differs", first.text, again.text);
  if (isUnicode(format.encoding.kind) && !(again.format == first.format))
    fuzz::fail("a Unicode file written and read back changes its format", first.format.encoding.displayName(),
               again.format.encoding.displayName());

  QString raw;
  if (rawText(bytes, first.format.encoding, raw) && oneLineEndStyle(raw) && written != bytes)
    fuzz::fail("an unchanged text is not written back to the same bytes",
               QString::fromLatin1(bytes.toHex(' ')), QString::fromLatin1(written.toHex(' ')));
  return 0;
}
