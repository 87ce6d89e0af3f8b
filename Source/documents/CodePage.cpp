/*
 * Converts between text and legacy code pages. Windows-1252 works through a built-in 32-entry
 * table for bytes 0x80..0x9F, and every other byte maps to the character of the same value. All
 * other pages go through iconv, with UTF-16LE as the far side, and runIconv converts the whole
 * input into one buffer that grows as needed. The number, charset, sibling and locale tables only
 * supply names or numbers to the conversion functions. decodeWindowsCodePage chains them and falls
 * back to Windows-1252.
 */
#include "documents/CodePage.h"

#include <QLocale>

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace orlavo::codepage {

namespace {

// Bytes 0x80..0x9F of Windows-1252. The unassigned 0x81, 0x8D, 0x8F, 0x90 and 0x9D
// keep their own value (the C1 control), so a file holding them saves unchanged.
constexpr char16_t kHigh1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The deleter for the unique_ptr holding an iconv handle, so the handle is closed on every return
// path of the functions that open one.
struct IconvCloser {
  void operator()(void *cd) const {
    if (cd)
      iconv_close(static_cast<iconv_t>(cd));
  }
};

// Runs iconv over the whole input; false on any invalid or unconvertible sequence.
bool runIconv(const char *to, const char *from, const char *in, size_t inLen, QByteArray &out) {
  iconv_t raw = iconv_open(to, from);
  // iconv_open gives (iconv_t)-1 when either name is unknown. The function then returns false
  // before out is cleared, so out keeps what it held.
  if (raw == reinterpret_cast<iconv_t>(-1))
    return false;
  std::unique_ptr<void, IconvCloser> cd(raw);
  out.clear();
  // The buffer starts at twice the input plus 64 bytes, so 100 input bytes give 264. On E2BIG the
  // buffer doubles, and `used` keeps the bytes already written, so conversion resumes where it
  // stopped.
  QByteArray buffer(static_cast<qsizetype>(inLen) * 2 + 64, Qt::Uninitialized);
  // iconv's input parameter is a non-const char **, hence the cast.
  char *inPtr = const_cast<char *>(in);
  size_t inLeft = inLen;
  qsizetype used = 0;
  for (;;) {
    char *outPtr = buffer.data() + used;
    size_t outLeft = static_cast<size_t>(buffer.size() - used);
    // Once all input is consumed, null input pointers ask iconv only to finish its state.
    const size_t r = iconv(raw, inLeft ? &inPtr : nullptr, inLeft ? &inLeft : nullptr, &outPtr, &outLeft);
    // iconv advances outPtr over whatever it converted, even on failure, so `used` is recomputed
    // after every call.
    used = outPtr - buffer.data();
    if (r != static_cast<size_t>(-1)) {
      if (inLeft == 0) {
        // Flush any shift state (stateful encodings).
        outPtr = buffer.data() + used;
        outLeft = static_cast<size_t>(buffer.size() - used);
        // This second call writes any closing shift sequence. Its failure fails the whole
        // conversion.
        if (iconv(raw, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1))
          return false;
        used = outPtr - buffer.data();
        break;
      }
      continue;
    }
    // E2BIG means only that the output is full. inPtr and inLeft already point past the converted
    // input, so the next round continues from there.
    if (errno == E2BIG) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    return false; // EILSEQ or EINVAL: invalid or incomplete input
  }
  // The buffer is cut to the bytes actually written before it is handed out.
  buffer.truncate(used);
  out = buffer;
  return true;
}

} // namespace

// Each byte gives exactly one UTF-16 unit, so the text has as many characters as the input has
// bytes, and no input fails.
QString decodeWindows1252(const QByteArray &bytes) {
  QString out(bytes.size(), Qt::Uninitialized);
  char16_t *d = reinterpret_cast<char16_t *>(out.data());
  const auto *s = reinterpret_cast<const unsigned char *>(bytes.constData());
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    d[i] = windows1252Char(s[i]);
  }
  return out;
}

char16_t windows1252Char(unsigned char byte) {
  // Bytes below 0x80 and from 0xA0 on are the characters of the same value, for example 0xE9 gives
  // U+00E9. Bytes 0x80..0x9F index the table at byte - 0x80, so 0x85 reads entry 5.
  return (byte >= 0x80 && byte < 0xA0) ? kHigh1252[byte - 0x80] : char16_t(byte);
}

int windows1252Byte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return c;
  for (int i = 0; i < 32; ++i)
    if (kHigh1252[i] == c)
      return 0x80 + i;
  return -1;
}

bool encodeWindows1252(QStringView text, QByteArray &out) {
  // One output byte per UTF-16 unit, so out has the text's length whether or not every character
  // maps.
  out.resize(text.size());
  char *d = out.data();
  bool complete = true;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    // ASCII needs no table search.
    if (c < 0x80) {
      d[i] = static_cast<char>(c);
      continue;
    }
    const int b = windows1252Byte(c);
    // A missing character is written as '?' and the loop goes on, so out stays complete in length
    // while the return value reports the loss.
    if (b < 0) {
      complete = false;
      d[i] = '?';
    } else {
      d[i] = static_cast<char>(b);
    }
  }
  return complete;
}

bool decode(const QByteArray &codePageName, const QByteArray &bytes, QString &out) {
  QByteArray utf16;
  // Strict: the first sequence iconv rejects makes the whole decode false.
  if (!runIconv("UTF-16LE", codePageName.constData(), bytes.constData(), static_cast<size_t>(bytes.size()),
                utf16))
    return false;
  // The UTF-16LE output holds two bytes per unit.
  out = QString(reinterpret_cast<const QChar *>(utf16.constData()), utf16.size() / 2);
  return true;
}

bool encode(const QByteArray &codePageName, QStringView text, QByteArray &out) {
  // The text's UTF-16 units go to iconv as raw bytes, two per unit, so three characters become 6
  // input bytes.
  return runIconv(codePageName.constData(), "UTF-16LE", reinterpret_cast<const char *>(text.utf16()),
                  static_cast<size_t>(text.size()) * 2, out);
}

qsizetype countEncodable(const QByteArray &codePageName, QStringView text) {
  iconv_t raw = iconv_open(codePageName.constData(), "UTF-16LE");
  // An unknown code page counts no characters.
  if (raw == reinterpret_cast<iconv_t>(-1))
    return 0;
  std::unique_ptr<void, IconvCloser> cd(raw);
  qsizetype count = 0;
  // A scratch buffer for one converted character. Its contents are discarded, and only the success
  // of each conversion counts.
  char out[16];
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A high surrogate with a unit after it is converted together with that unit, so a pair adds
    // at most one to the count.
    const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    char *in = const_cast<char *>(reinterpret_cast<const char *>(text.utf16() + i));
    size_t inLeft = static_cast<size_t>(len) * 2;
    char *outPtr = out;
    size_t outLeft = sizeof out;
    // A character counts only when iconv succeeds and consumes all of its input bytes.
    if (iconv(raw, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && inLeft == 0)
      ++count;
    iconv(raw, nullptr, nullptr, nullptr, nullptr); // back to the initial state after a failure
    // Skips the second unit of a pair, which was already converted with the first.
    i += len - 1;
  }
  return count;
}

QByteArray nameOfWindowsCodePage(int codePage) {
  // Maps a Windows code page number to an iconv name. Each number in the list below becomes "CP"
  // plus the number, for example 1251 gives "CP1251". Any number not named in the switch, 1252
  // among them, gives "WINDOWS-1252".
  switch (codePage) {
  case 65001:
    return "UTF-8";
  case 932:
    return "CP932";
  case 936:
    return "CP936";
  case 949:
    return "CP949";
  case 950:
    return "CP950";
  case 10000:
    return "MACINTOSH";
  case 437:
  case 850:
  case 852:
  case 866:
  case 874:
  case 1250:
  case 1251:
  case 1253:
  case 1254:
  case 1255:
  case 1256:
  case 1257:
  case 1258:
    return "CP" + QByteArray::number(codePage);
  default:
    return "WINDOWS-1252";
  }
}

int codePageOfCharset(int charset) {
  // A fixed table from RTF charset numbers to code page numbers, for example 204 gives 1251 and
  // 238 gives 1250.
  switch (charset) {
  case 77:
    return 10000;
  case 128:
    return 932;
  case 129:
    return 949;
  case 134:
    return 936;
  case 136:
    return 950;
  case 161:
    return 1253;
  case 162:
    return 1254;
  case 163:
    return 1258;
  case 177:
    return 1255;
  case 178:
    return 1256;
  case 186:
    return 1257;
  case 204:
    return 1251;
  case 222:
    return 874;
  case 238:
    return 1250;
  case 254:
    return 437;
  default:
    return 0; // 0 (ANSI), 1 (default), 2 (symbol), unknown: the document's code page
  }
}

QString decodeWindowsCodePage(int codePage, const QByteArray &bytes) {
  // Zero or negative numbers (a charset that fixes no page gives 0) and 1252 use the built-in
  // table.
  if (codePage == 1252 || codePage <= 0)
    return decodeWindows1252(bytes);
  if (codePage == 65001)
    return QString::fromUtf8(bytes);
  QString text;
  // Other numbers go through iconv under the name nameOfWindowsCodePage gives. If iconv refuses
  // any part, the whole text is decoded as Windows-1252 instead.
  if (decode(nameOfWindowsCodePage(codePage), bytes, text))
    return text;
  return decodeWindows1252(bytes);
}

QByteArray windowsCodePageOfScript(const QByteArray &codePageName) {
  // Pairs each non-Windows code page name with the Windows page of the same alphabet.
  static const struct {
    const char *name;
    const char *windows;
  } kSiblings[] = {
      {"ISO-8859-1", "WINDOWS-1252"},  {"ISO-8859-15", "WINDOWS-1252"}, {"ISO-8859-2", "WINDOWS-1250"},
      {"ISO-8859-16", "WINDOWS-1250"}, {"IBM852", "WINDOWS-1250"},      {"MAC-CENTRALEUROPE", "WINDOWS-1250"},
      {"ISO-8859-4", "WINDOWS-1257"},  {"ISO-8859-10", "WINDOWS-1257"}, {"ISO-8859-13", "WINDOWS-1257"},
      {"ISO-8859-5", "WINDOWS-1251"},  {"KOI8-R", "WINDOWS-1251"},      {"KOI8-U", "WINDOWS-1251"},
      {"IBM855", "WINDOWS-1251"},      {"IBM866", "WINDOWS-1251"},      {"MAC-CYRILLIC", "WINDOWS-1251"},
      {"ISO-8859-6", "WINDOWS-1256"},  {"ISO-8859-7", "WINDOWS-1253"},  {"ISO-8859-8", "WINDOWS-1255"},
      {"ISO-8859-9", "WINDOWS-1254"},  {"ISO-8859-11", "WINDOWS-874"},  {"TIS-620", "WINDOWS-874"},
      {"VISCII", "WINDOWS-1258"},
  };
  // The comparison is exact and case-sensitive, so "iso-8859-9" finds nothing.
  for (const auto &s : kSiblings)
    if (codePageName == s.name)
      return s.windows;
  // Windows names themselves and unlisted names give an empty array.
  return {};
}

QList<QByteArray> codePagesOfLocale(const QLocale &locale) {
  // The choice follows the locale's language. Serbian also looks at the script (Latin gives the
  // Central European pages). Chinese looks at the script and territory: Taiwan, Hong Kong, Macao
  // or the traditional script give BIG5, and all else gives GB18030.
  switch (locale.language()) {
  case QLocale::Polish:
  case QLocale::Czech:
  case QLocale::Slovak:
  case QLocale::Hungarian:
  case QLocale::Slovenian:
  case QLocale::Croatian:
  case QLocale::Bosnian:
  case QLocale::Romanian:
  case QLocale::Albanian:
    return {"WINDOWS-1250", "ISO-8859-2"};
  case QLocale::Serbian:
    if (locale.script() == QLocale::LatinScript)
      return {"WINDOWS-1250", "ISO-8859-2"};
    return {"WINDOWS-1251", "ISO-8859-5"};
  case QLocale::Russian:
    return {"WINDOWS-1251", "KOI8-R", "IBM866", "ISO-8859-5"};
  case QLocale::Ukrainian:
    return {"WINDOWS-1251", "KOI8-U", "IBM866"};
  case QLocale::Belarusian:
  case QLocale::Bulgarian:
  case QLocale::Macedonian:
  case QLocale::Kazakh:
  case QLocale::Kyrgyz:
  case QLocale::Tajik:
  case QLocale::Mongolian:
    return {"WINDOWS-1251", "KOI8-R", "ISO-8859-5"};
  case QLocale::Greek:
    return {"WINDOWS-1253", "ISO-8859-7"};
  case QLocale::Turkish:
  case QLocale::Azerbaijani:
    return {"WINDOWS-1254", "ISO-8859-9"};
  case QLocale::Hebrew:
  case QLocale::Yiddish:
    return {"WINDOWS-1255", "ISO-8859-8"};
  case QLocale::Arabic:
  case QLocale::Persian:
  case QLocale::Urdu:
    return {"WINDOWS-1256", "ISO-8859-6"};
  case QLocale::Estonian:
  case QLocale::Latvian:
  case QLocale::Lithuanian:
    return {"WINDOWS-1257", "ISO-8859-13"};
  case QLocale::Vietnamese:
    return {"WINDOWS-1258"};
  case QLocale::Thai:
    return {"WINDOWS-874", "TIS-620"};
  case QLocale::Japanese:
    return {"SHIFT_JIS", "EUC-JP"};
  case QLocale::Korean:
    return {"CP949"};
  case QLocale::Chinese:
    if (locale.script() == QLocale::TraditionalChineseScript || locale.territory() == QLocale::Taiwan ||
        locale.territory() == QLocale::HongKong || locale.territory() == QLocale::Macao)
      return {"BIG5"};
    return {"GB18030"};
  default:
    // Any language not listed, Western European ones included, gets Windows-1252 alone.
    return {"WINDOWS-1252"};
  }
}

} // namespace orlavo::codepage
