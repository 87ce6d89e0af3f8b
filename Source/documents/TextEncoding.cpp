#include "documents/TextEncoding.h"

#include "documents/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <uchardet/uchardet.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

namespace orlavo {

namespace {

// uchardet's guess is good long before the end of a large file.
constexpr qsizetype kGuessSampleBytes = 1 << 20;

LineEnd detectLineEnd(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\n')
      return LineEnd::LF;
    if (c == u'\r')
      return (i + 1 < text.size() && text[i + 1] == u'\n') ? LineEnd::CRLF : LineEnd::CR;
  }
  return LineEnd::LF;
}

void normaliseLineEnds(QString &text) {
  if (!text.contains(u'\r'))
    return;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
}

QString withLineEnds(const QString &text, LineEnd lineEnd) {
  if (lineEnd == LineEnd::LF)
    return text;
  QString out = text;
  out.replace(u'\n', lineEnd == LineEnd::CRLF ? QStringLiteral("\r\n") : QStringLiteral("\r"));
  return out;
}

// The bytes after a byte-order mark. A second mark there is a character of the text (a
// zero-width no-break space) and stays, so that saving writes both back.
QString decodeAfterBom(const char *data, qsizetype size, QStringConverter::Encoding which) {
  QStringDecoder decoder(which, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  return decoder.decode(QByteArrayView(data, size));
}

// A code page from uchardet, accepted only when it round-trips the file exactly.
bool tryCodePage(const QByteArray &name, const QByteArray &bytes, QString &text) {
  if (!codepage::decode(name, bytes, text))
    return false;
  QByteArray back;
  return codepage::encode(name, text, back) && back == bytes;
}

} // namespace

QString TextEncoding::displayName() const {
  switch (kind) {
  case Kind::Utf8:
    return bom ? QStringLiteral("UTF-8 with BOM") : QStringLiteral("UTF-8");
  case Kind::Utf16LE:
    return QStringLiteral("UTF-16 LE");
  case Kind::Utf16BE:
    return QStringLiteral("UTF-16 BE");
  case Kind::Windows1252:
    return QStringLiteral("Windows-1252");
  case Kind::CodePage:
    return QString::fromLatin1(codePageName);
  }
  return {};
}

bool isValidUtf8(const QByteArray &bytes) {
  const auto *s = reinterpret_cast<const unsigned char *>(bytes.constData());
  const qsizetype n = bytes.size();
  qsizetype i = 0;
  while (i < n) {
    // Fast path over ASCII, eight bytes at a time.
    while (i + 8 <= n) {
      quint64 word;
      memcpy(&word, s + i, 8);
      if (word & 0x8080808080808080ULL)
        break;
      i += 8;
    }
    if (i >= n)
      break;
    const unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    int len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0)
        lo = 0xA0; // no overlong forms
      else if (c == 0xED)
        hi = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0)
        lo = 0x90;
      else if (c == 0xF4)
        hi = 0x8F; // nothing above U+10FFFF
    } else {
      return false;
    }
    if (i + len > n)
      return false;
    if (s[i + 1] < lo || s[i + 1] > hi)
      return false;
    for (int k = 2; k < len; ++k)
      if (s[i + k] < 0x80 || s[i + k] > 0xBF)
        return false;
    i += len;
  }
  return true;
}

QByteArray guessEncoding(const QByteArray &bytes) {
  std::unique_ptr<std::remove_pointer_t<uchardet_t>, decltype(&uchardet_delete)> detector(uchardet_new(),
                                                                                          &uchardet_delete);
  if (!detector)
    return {};
  const qsizetype sample = std::min(bytes.size(), kGuessSampleBytes);
  if (uchardet_handle_data(detector.get(), bytes.constData(), static_cast<size_t>(sample)) != 0)
    return {};
  uchardet_data_end(detector.get());
  const char *name = uchardet_get_charset(detector.get());
  return name ? QByteArray(name).toUpper() : QByteArray();
}

DecodedText decodeTextFile(const QByteArray &bytes) {
  DecodedText out;
  TextEncoding &enc = out.format.encoding;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    enc = TextEncoding::utf8(true);
    out.text = decodeAfterBom(bytes.constData() + 3, bytes.size() - 3, QStringConverter::Utf8);
  } else if (bytes.startsWith("\xFF\xFE")) {
    enc = {TextEncoding::Kind::Utf16LE, true, {}};
    out.text = decodeAfterBom(bytes.constData() + 2, bytes.size() - 2, QStringConverter::Utf16LE);
  } else if (bytes.startsWith("\xFE\xFF")) {
    enc = {TextEncoding::Kind::Utf16BE, true, {}};
    out.text = decodeAfterBom(bytes.constData() + 2, bytes.size() - 2, QStringConverter::Utf16BE);
  } else if (isValidUtf8(bytes)) {
    enc = TextEncoding::utf8(false);
    out.text = QString::fromUtf8(bytes);
  } else {
    const QByteArray guess = guessEncoding(bytes);
    // Windows-1252 covers ISO-8859-1 byte for byte on every printable character and
    // maps every byte, so it needs no round-trip test.
    const bool western = guess.isEmpty() || guess == "WINDOWS-1252" || guess == "ISO-8859-1" ||
                         guess == "ASCII" || guess == "UTF-8";
    if (!western && tryCodePage(guess, bytes, out.text)) {
      enc = {TextEncoding::Kind::CodePage, false, guess};
    } else {
      enc = TextEncoding::windows1252();
      out.text = codepage::decodeWindows1252(bytes);
    }
  }
  out.format.lineEnd = detectLineEnd(out.text);
  normaliseLineEnds(out.text);
  return out;
}

QByteArray encodeTextFile(const QString &text, TextFileFormat &format) {
  const QString body = withLineEnds(text, format.lineEnd);
  TextEncoding &enc = format.encoding;
  QByteArray out;
  switch (enc.kind) {
  case TextEncoding::Kind::Utf8:
    out = body.toUtf8();
    return enc.bom ? QByteArray("\xEF\xBB\xBF") + out : out;
  case TextEncoding::Kind::Utf16LE:
  case TextEncoding::Kind::Utf16BE: {
    QStringEncoder encoder(enc.kind == TextEncoding::Kind::Utf16LE ? QStringConverter::Utf16LE
                                                                   : QStringConverter::Utf16BE,
                           enc.bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    out = encoder.encode(body);
    return out;
  }
  case TextEncoding::Kind::Windows1252:
    if (codepage::encodeWindows1252(body, out))
      return out;
    break;
  case TextEncoding::Kind::CodePage:
    if (codepage::encode(enc.codePageName, body, out))
      return out;
    break;
  }
  // The text holds characters the file's code page lacks: UTF-8 keeps every one.
  enc = TextEncoding::utf8(false);
  return body.toUtf8();
}

} // namespace orlavo
