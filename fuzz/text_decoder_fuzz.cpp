// libFuzzer target for the text file decoder. A decoded file, encoded in the format it
// was read in and decoded again, must give the same text; encoding never falls back to
// UTF-8 for text that came from the file; and an unchanged text is written back byte for
// byte.
#include "FuzzSupport.h"

#include "documents/TextEncoding.h"

#include <cstdint>

using namespace orlavo;

namespace {

bool isUnicode(TextEncoding::Kind kind) {
  return kind == TextEncoding::Kind::Utf8 || kind == TextEncoding::Kind::Utf16LE ||
         kind == TextEncoding::Kind::Utf16BE || kind == TextEncoding::Kind::Utf32LE ||
         kind == TextEncoding::Kind::Utf32BE;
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

  // Opening and saving never alters a file: the decoder keeps the bytes it cannot
  // write back the same way, so unchanged text is always written as it was read.
  if (written != bytes)
    fuzz::fail("an unchanged text is not written back to the same bytes",
               QString::fromLatin1(bytes.toHex(' ')), QString::fromLatin1(written.toHex(' ')));
  return 0;
}
