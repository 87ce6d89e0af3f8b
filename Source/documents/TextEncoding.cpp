#include "documents/TextEncoding.h"

#include "documents/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <uchardet/uchardet.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>

namespace orlavo {

namespace {

using Kind = TextEncoding::Kind;

// uchardet's guess is good long before the end of a large file.
constexpr qsizetype kGuessSampleBytes = 1 << 20;
// Enough text to tell UTF-16 and UTF-32 from anything else and to rank code pages by;
// a multiple of four, so that it holds whole UTF-32 characters.
constexpr qsizetype kSampleBytes = 1 << 16;
// Below this uchardet often names a wrong page of the right script, or a wrong script.
constexpr qsizetype kShortTextBytes = 100;

constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF", 3);
constexpr QByteArrayView kUtf16LeBom("\xFF\xFE", 2);
constexpr QByteArrayView kUtf16BeBom("\xFE\xFF", 2);
constexpr QByteArrayView kUtf32LeBom("\xFF\xFE\0\0", 4);
constexpr QByteArrayView kUtf32BeBom("\0\0\xFE\xFF", 4);

// What reading the bytes gave: the encoding, the text (line ends as in the file), and
// whether encoding that text again gives the same bytes.
struct Reading {
  TextEncoding encoding;
  QString text;
  bool exact = true;
};

struct LineEnds {
  LineEnd first = LineEnd::LF;
  bool mixed = false;
};

LineEnds scanLineEnds(QStringView text) {
  if (!text.contains(u'\r'))
    return {};
  std::optional<LineEnd> first;
  std::array<bool, 3> seen{};
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    LineEnd kind;
    if (c == u'\n') {
      kind = LineEnd::LF;
    } else if (c == u'\r') {
      kind = (i + 1 < n && text[i + 1] == u'\n') ? LineEnd::CRLF : LineEnd::CR;
      if (kind == LineEnd::CRLF)
        ++i;
    } else {
      continue;
    }
    if (!first)
      first = kind;
    seen[static_cast<size_t>(kind)] = true;
  }
  return {first.value_or(LineEnd::LF), std::count(seen.begin(), seen.end(), true) > 1};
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

// Length of the well-formed UTF-8 sequence that starts at s[i] (no overlong forms, no
// surrogates, nothing above U+10FFFF), 0 when none does.
inline int utf8SequenceLength(const unsigned char *s, qsizetype i, qsizetype n) {
  const unsigned char c = s[i];
  if (c < 0x80)
    return 1;
  int len = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0)
      lo = 0xA0;
    else if (c == 0xED)
      hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0)
      lo = 0x90;
    else if (c == 0xF4)
      hi = 0x8F;
  } else {
    return 0;
  }
  if (i + len > n || s[i + 1] < lo || s[i + 1] > hi)
    return 0;
  for (int k = 2; k < len; ++k)
    if (s[i + k] < 0x80 || s[i + k] > 0xBF)
      return 0;
  return len;
}

// Skips ASCII eight bytes at a time.
inline qsizetype skipAscii(const unsigned char *s, qsizetype i, qsizetype n) {
  while (i + 8 <= n) {
    quint64 word;
    memcpy(&word, s + i, 8);
    if (word & 0x8080808080808080ULL)
      break;
    i += 8;
  }
  return i;
}

bool isWellFormedUtf8(QByteArrayView bytes) {
  const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
  const qsizetype n = bytes.size();
  qsizetype i = 0;
  while (i < n) {
    i = skipAscii(s, i, n);
    if (i >= n)
      break;
    const int len = utf8SequenceLength(s, i, n);
    if (!len)
      return false;
    i += len;
  }
  return true;
}

// A leading U+FEFF is text: the byte-order mark, if any, has been taken off already.
QString decodeUtf8(QByteArrayView bytes) {
  QStringDecoder decoder(QStringConverter::Utf8,
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  return decoder.decode(bytes);
}

// UTF-8 in which each byte outside a well-formed sequence reads as its Windows-1252
// character: a stray Latin-1 byte shows as the letter it was meant to be.
QString decodeUtf8Lenient(QByteArrayView bytes) {
  const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
  const qsizetype n = bytes.size();
  QString out;
  out.reserve(n);
  qsizetype runStart = 0;
  qsizetype i = 0;
  while (i < n) {
    i = skipAscii(s, i, n);
    if (i >= n)
      break;
    const int len = utf8SequenceLength(s, i, n);
    if (len) {
      i += len;
      continue;
    }
    out += decodeUtf8(bytes.sliced(runStart, i - runStart));
    out += QChar(codepage::windows1252Char(s[i]));
    runStart = ++i;
  }
  out += decodeUtf8(bytes.sliced(runStart));
  return out;
}

struct Utf8Census {
  qsizetype multiByte = 0; // well-formed sequences of two to four bytes
  qsizetype stray = 0;     // bytes outside any well-formed sequence
};

Utf8Census utf8Census(QByteArrayView bytes) {
  const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
  const qsizetype n = bytes.size();
  Utf8Census census;
  qsizetype i = 0;
  while (i < n) {
    i = skipAscii(s, i, n);
    if (i >= n)
      break;
    const int len = utf8SequenceLength(s, i, n);
    if (len > 1)
      ++census.multiByte;
    else if (len == 0)
      ++census.stray;
    i += std::max(len, 1);
  }
  return census;
}

QStringConverter::Encoding wideConverter(Kind kind) {
  switch (kind) {
  case Kind::Utf16BE:
    return QStringConverter::Utf16BE;
  case Kind::Utf32LE:
    return QStringConverter::Utf32LE;
  case Kind::Utf32BE:
    return QStringConverter::Utf32BE;
  default:
    return QStringConverter::Utf16LE;
  }
}

qsizetype bomSize(const TextEncoding &enc) {
  if (!enc.bom)
    return 0;
  switch (enc.kind) {
  case Kind::Utf8:
    return kUtf8Bom.size();
  case Kind::Utf16LE:
  case Kind::Utf16BE:
    return 2;
  case Kind::Utf32LE:
  case Kind::Utf32BE:
    return 4;
  default:
    return 0;
  }
}

QString decodeWide(QByteArrayView body, Kind kind) {
  QStringDecoder decoder(wideConverter(kind),
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  return decoder.decode(body);
}

QByteArray encodeWide(QStringView text, Kind kind, bool bom) {
  QStringEncoder encoder(wideConverter(kind),
                         bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
  return encoder.encode(text);
}

Reading readWide(const QByteArray &bytes, Kind kind, bool bom) {
  Reading r;
  r.encoding = {kind, bom, {}};
  r.text = decodeWide(QByteArrayView(bytes).sliced(bomSize(r.encoding)), kind);
  r.exact = encodeWide(r.text, kind, bom) == bytes;
  return r;
}

// Code units that ordinary writing is made of: white space, ASCII, the letters, marks
// and punctuation of living scripts, common symbols, CJK. Not controls, private use,
// surrogates (a caller takes valid pairs as a whole), nor the rarer historic blocks.
bool isTextLikeUnit(char16_t u) {
  if (u < 0x20)
    return u == u'\t' || u == u'\n' || u == u'\r' || u == u'\f';
  if (u < 0x7F)
    return true;
  static constexpr std::pair<char16_t, char16_t> kRanges[] = {
      {0x00A0, 0x06FF}, // Latin-1 to Arabic
      {0x0900, 0x0EFF}, // Indic scripts, Thai, Lao
      {0x10A0, 0x11FF}, // Georgian, Hangul jamo
      {0x1E00, 0x1FFF}, // Latin extended additional, Greek extended
      {0x2000, 0x27BF}, // punctuation, currency, letter-like, arrows, maths, shapes
      {0x2E80, 0x9FFF}, // CJK radicals and punctuation, kana, ideographs
      {0xAC00, 0xD7A3}, // Hangul syllables
      {0xF900, 0xFAFF}, // CJK compatibility ideographs
      {0xFB00, 0xFDFF}, // presentation forms
      {0xFE30, 0xFE4F}, // CJK compatibility forms
      {0xFE70, 0xFEFF}, // Arabic presentation forms, the zero-width no-break space
      {0xFF01, 0xFFEF}, // half- and full-width forms
  };
  return std::any_of(std::begin(kRanges), std::end(kRanges),
                     [u](const auto &r) { return u >= r.first && u <= r.second; });
}

double textLikeShare(QStringView text) {
  const qsizetype n = text.size();
  if (n == 0)
    return 0;
  qsizetype good = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = text[i].unicode();
    if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
      good += 2;
      ++i;
    } else if (isTextLikeUnit(u)) {
      ++good;
    }
  }
  return static_cast<double>(good) / static_cast<double>(n);
}

// UTF-16 and UTF-32 text without a byte-order mark, told by where its NUL bytes fall:
// the high byte of every ASCII or Latin-1 character (spaces, digits, line ends), and in
// UTF-32 the two top bytes of nearly every character.
std::optional<Kind> wideKindByNuls(const QByteArray &bytes) {
  if (bytes.size() < 2 || bytes.size() % 2)
    return {};
  const auto *s = reinterpret_cast<const unsigned char *>(bytes.constData());
  const qsizetype n = std::min(bytes.size(), kSampleBytes);
  std::array<qsizetype, 4> zeros{};
  for (qsizetype i = 0; i < n; ++i)
    zeros[static_cast<size_t>(i & 3)] += s[i] == 0;
  if (bytes.size() % 4 == 0) {
    const qsizetype units = n / 4;
    if (zeros[3] == units && zeros[2] * 10 >= units * 9 && zeros[0] * 2 < units)
      return Kind::Utf32LE;
    if (zeros[0] == units && zeros[1] * 10 >= units * 9 && zeros[3] * 2 < units)
      return Kind::Utf32BE;
  }
  const qsizetype units = n / 2;
  const qsizetype even = zeros[0] + zeros[2];
  const qsizetype odd = zeros[1] + zeros[3];
  if (odd * 8 >= units && even * 8 <= odd)
    return Kind::Utf16LE;
  if (even * 8 >= units && odd * 8 <= even)
    return Kind::Utf16BE;
  return {};
}

std::optional<Reading> readWideByNuls(const QByteArray &bytes) {
  const std::optional<Kind> kind = wideKindByNuls(bytes);
  if (!kind)
    return {};
  const QString sample = decodeWide(QByteArrayView(bytes).first(std::min(bytes.size(), kSampleBytes)), *kind);
  if (textLikeShare(sample) < 0.9)
    return {};
  return readWide(bytes, *kind, false);
}

// Whether CJK text is made of the characters people write: nearly all of them are in
// one of the national code pages, while ideographs picked by chance mostly are not.
bool isCommonCjk(QStringView text) {
  constexpr qsizetype kChecked = 256;
  const QStringView head = text.first(std::min(text.size(), kChecked));
  for (const char *page : {"GB2312", "BIG5", "CP932", "CP949"})
    if (codepage::countEncodable(page, head) * 10 >= head.size() * 9)
      return true;
  return false;
}

// UTF-16 text with hardly a NUL byte (Chinese or Japanese with full-width punctuation)
// shows itself by decoding to common CJK characters only. Legacy 8-bit text read in
// pairs gives CJK ideographs too, but rare ones, and it has spaces, while a space byte
// is rare in UTF-16 CJK text.
std::optional<Reading> readUtf16WithoutNuls(const QByteArray &bytes) {
  constexpr qsizetype kMinimumBytes = 16;
  if (bytes.size() < kMinimumBytes || bytes.size() % 2)
    return {};
  const QByteArrayView sample = QByteArrayView(bytes).first(std::min(bytes.size(), kSampleBytes));
  if (sample.count(' ') * 50 >= sample.size())
    return {};
  for (const Kind kind : {Kind::Utf16LE, Kind::Utf16BE}) {
    const QString text = decodeWide(sample, kind);
    const auto cjk = std::count_if(text.begin(), text.end(), [](QChar c) {
      return (c.unicode() >= 0x3000 && c.unicode() <= 0x9FFF) || c.unicode() >= 0xFF00;
    });
    if (cjk * 2 >= text.size() && textLikeShare(text) >= 0.98 && isCommonCjk(text))
      return readWide(bytes, kind, false);
  }
  return {};
}

QByteArray guessName(const QByteArray &guess) {
  // Windows-1252 covers ISO-8859-1 byte for byte on every printable character and maps
  // every byte; uchardet says UTF-8 or ASCII of text that is neither.
  if (guess.isEmpty() || guess == "ISO-8859-1" || guess == "ASCII" || guess == "UTF-8")
    return "WINDOWS-1252";
  return guess;
}

bool isMultiByteCjk(const QByteArray &name) {
  static const char *const kNames[] = {"SHIFT_JIS",   "EUC-JP",      "ISO-2022-JP", "GB18030", "GB2312",
                                       "BIG5",        "EUC-TW",      "EUC-KR",      "UHC",     "CP949",
                                       "ISO-2022-KR", "ISO-2022-CN", "HZ-GB-2312"};
  return std::any_of(std::begin(kNames), std::end(kNames), [&](const char *n) { return name == n; });
}

bool decodeNamed(const QByteArray &name, QByteArrayView bytes, QString &text) {
  if (name == "WINDOWS-1252") {
    text = codepage::decodeWindows1252(bytes.toByteArray());
    return true;
  }
  return codepage::decode(name, bytes.toByteArray(), text);
}

Reading readWindows1252(const QByteArray &bytes) {
  return {TextEncoding::windows1252(), codepage::decodeWindows1252(bytes), true};
}

std::optional<Reading> readCodePage(const QByteArray &name, const QByteArray &bytes) {
  if (name == "WINDOWS-1252")
    return readWindows1252(bytes);
  Reading r;
  if (!codepage::decode(name, bytes, r.text))
    return {};
  r.encoding = {Kind::CodePage, false, name};
  QByteArray back;
  r.exact = codepage::encode(name, r.text, back) && back == bytes;
  return r;
}

bool hasC1Controls(QStringView text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c.unicode() >= 0x80 && c.unicode() <= 0x9F; });
}

// KOI8-U differs from KOI8-R only where KOI8-R has box-drawing characters, and uchardet
// knows only KOI8-R. One of those bytes next to a letter is a Ukrainian letter.
bool hasKoi8UkrainianLetters(const QByteArray &bytes) {
  const auto *s = reinterpret_cast<const unsigned char *>(bytes.constData());
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n; ++i) {
    switch (s[i]) {
    case 0xA4:
    case 0xA6:
    case 0xA7:
    case 0xAD:
    case 0xB4:
    case 0xB6:
    case 0xB7:
    case 0xBD:
      if ((i > 0 && s[i - 1] >= 0xC0) || (i + 1 < n && s[i + 1] >= 0xC0))
        return true;
      break;
    default:
      break;
    }
  }
  return false;
}

// ISO-2022 text is 7-bit, and so valid UTF-8; its escape sequences name it.
std::optional<Reading> readIso2022(const QByteArray &bytes) {
  if (!bytes.contains('\x1B'))
    return {};
  QList<QByteArray> names;
  if (bytes.contains("\x1B$)C"))
    names = {"ISO-2022-KR"};
  else if (bytes.contains("\x1B$)A") || bytes.contains("\x1B$)G") || bytes.contains("\x1B$*H"))
    names = {"ISO-2022-CN", "ISO-2022-CN-EXT"};
  else if (bytes.contains("\x1B$B") || bytes.contains("\x1B$@") || bytes.contains("\x1B$(D") ||
           bytes.contains("\x1B(J") || bytes.contains("\x1B(I"))
    names = {"ISO-2022-JP", "ISO-2022-JP-2"};
  for (const QByteArray &name : names)
    if (std::optional<Reading> r = readCodePage(name, bytes))
      return r;
  return {};
}

bool isCommonNonLetter(QChar c) {
  const char16_t u = c.unicode();
  if (c.isSpace())
    return true;
  if (u >= 0x2000)
    return c.isPunct() || u == 0x20AC || u == 0x2116 || u == 0x2122; // € № ™
  switch (u) {
  case 0xA1: // ¡
  case 0xA7: // §
  case 0xA9: // ©
  case 0xAB: // «
  case 0xAE: // ®
  case 0xB0: // °
  case 0xB7: // ·
  case 0xBB: // »
  case 0xBF: // ¿
    return true;
  default:
    return false;
  }
}

// Dashes, quotes, the ellipsis and the euro: what the Windows pages add to the ISO ones,
// as sure a sign of real text as a letter.
bool isTypographic(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x2013 && u <= 0x2026) || u == 0x20AC;
}

bool isAccentedLatinLetter(QChar c) {
  return c.unicode() >= 0x80 && c.isLetter() && c.script() == QChar::Script_Latin;
}

bool differentScripts(QChar a, QChar b) {
  const QChar::Script sa = a.script(), sb = b.script();
  const auto neutral = [](QChar::Script s) {
    return s == QChar::Script_Common || s == QChar::Script_Inherited;
  };
  return sa != sb && !neutral(sa) && !neutral(sb);
}

constexpr int kImplausible = INT_MIN;

// How much a decoded text looks like writing. Letters score, capitals inside a word less
// (a code page of the wrong case layout turns most letters into capitals), and so do
// combining marks on a letter; rare symbols cost, and so do letters that break the
// shape of words: a capital after a small letter, two scripts in one word, three accented
// Latin letters in a row (Cyrillic read as Latin). A C1 control, private-use or
// unassigned character rules the reading out.
int plausibility(QStringView text) {
  int score = 0;
  QChar prev, beforePrev;
  for (const QChar c : text) {
    if (c.unicode() >= 0x80 && !c.isSurrogate()) {
      const QChar::Category category = c.category();
      if (category == QChar::Other_Control || category == QChar::Other_PrivateUse ||
          category == QChar::Other_NotAssigned)
        return kImplausible;
      if (c.isLetter())
        score += (prev.isLetter() && (c.isUpper() || c.isTitleCase())) ? 1 : 2;
      else if (c.isMark())
        score += (prev.isLetter() || prev.isMark()) ? 2 : -2;
      else if (isTypographic(c))
        score += 2;
      else if (isCommonNonLetter(c))
        score += 1;
      else
        score -= 2;
    }
    if (prev.isLetter() && c.isLetter() && (prev.unicode() >= 0x80 || c.unicode() >= 0x80)) {
      if (prev.isLower() && c.isUpper())
        score -= 3;
      if (differentScripts(prev, c))
        score -= 3;
    }
    if (isAccentedLatinLetter(c) && isAccentedLatinLetter(prev) && isAccentedLatinLetter(beforePrev))
      score -= 1;
    beforePrev = prev;
    prev = c;
  }
  return score;
}

// The candidate code page whose reading looks most like writing; candidates come in
// order of preference, which decides a tie.
Reading readMostPlausible(const QByteArray &bytes, const QList<QByteArray> &candidates) {
  QByteArrayView sample(bytes);
  if (sample.size() > kSampleBytes) {
    // Cut at a line end, so that no multi-byte character is split.
    const qsizetype cut = QByteArrayView(bytes).first(kSampleBytes).lastIndexOf('\n');
    sample = sample.first(cut > 0 ? cut + 1 : kSampleBytes);
  }
  struct Scored {
    QByteArray name;
    int score;
    QString text;
  };
  QList<Scored> scored;
  for (const QByteArray &name : candidates) {
    QString text;
    if (!decodeNamed(name, sample, text))
      continue;
    const int score = plausibility(text);
    if (score != kImplausible)
      scored.append({name, score, text});
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const Scored &a, const Scored &b) { return a.score > b.score; });
  // Of pages that give the same text, Windows-1252 is the one every Western program reads.
  const auto western = std::find_if(scored.begin(), scored.end(), [&](const Scored &s) {
    return s.name == "WINDOWS-1252" && s.text == scored.front().text;
  });
  if (western != scored.end())
    std::rotate(scored.begin(), western, western + 1);
  for (const Scored &s : scored)
    if (std::optional<Reading> r = readCodePage(s.name, bytes))
      return *r;
  return readWindows1252(bytes);
}

Reading readLegacy(const QByteArray &bytes, const QLocale &locale) {
  const QByteArray guess = guessEncoding(bytes);
  if (isMultiByteCjk(guess))
    if (std::optional<Reading> r = readCodePage(guess, bytes))
      return *r;
  if (std::optional<Reading> r = readUtf16WithoutNuls(bytes))
    return *r;
  QByteArray page = guessName(guess);
  if (page == "KOI8-R" && hasKoi8UkrainianLetters(bytes))
    page = "KOI8-U";
  const QByteArray windowsPage = codepage::windowsCodePageOfScript(page);
  if (bytes.size() >= kShortTextBytes) {
    if (page == "WINDOWS-1252")
      return readWindows1252(bytes);
    for (const QByteArray &name : {page, windowsPage}) {
      if (name.isEmpty())
        continue;
      std::optional<Reading> r = readCodePage(name, bytes);
      if (r && !hasC1Controls(r->text))
        return *r;
    }
  }
  // The locale's own pages win a tie, except against a Western guess: Western text reads
  // as letters in nearly every Latin page, so such a tie says nothing against uchardet.
  // Windows-1252 as the locale's page is the last resort for any text and says no more
  // than uchardet does.
  QList<QByteArray> candidates;
  if (page == "WINDOWS-1252" || windowsPage == "WINDOWS-1252")
    candidates = {page, windowsPage};
  for (const QByteArray &name : codepage::codePagesOfLocale(locale))
    if (name != "WINDOWS-1252")
      candidates.append(name);
  candidates += {page, windowsPage, QByteArray("WINDOWS-1252")};
  QList<QByteArray> unique;
  for (const QByteArray &name : candidates)
    if (!name.isEmpty() && !unique.contains(name))
      unique.append(name);
  return readMostPlausible(bytes, unique);
}

Reading readBytes(const QByteArray &bytes, const QLocale &locale) {
  if (bytes.size() % 4 == 0 && bytes.startsWith(kUtf32LeBom))
    return readWide(bytes, Kind::Utf32LE, true);
  if (bytes.size() % 4 == 0 && bytes.startsWith(kUtf32BeBom))
    return readWide(bytes, Kind::Utf32BE, true);
  if (bytes.startsWith(kUtf8Bom)) {
    const QByteArrayView body = QByteArrayView(bytes).sliced(kUtf8Bom.size());
    if (isWellFormedUtf8(body))
      return {TextEncoding::utf8(true), decodeUtf8(body), true};
    return {TextEncoding::utf8(true), decodeUtf8Lenient(body), false};
  }
  if (bytes.startsWith(kUtf16LeBom))
    return readWide(bytes, Kind::Utf16LE, true);
  if (bytes.startsWith(kUtf16BeBom))
    return readWide(bytes, Kind::Utf16BE, true);
  if (std::optional<Reading> r = readWideByNuls(bytes))
    return *r;
  if (isWellFormedUtf8(bytes)) {
    if (std::optional<Reading> r = readIso2022(bytes))
      return *r;
    return {TextEncoding::utf8(false), decodeUtf8(bytes), true};
  }
  // Legacy 8-bit text forms a valid UTF-8 sequence only by chance (a capital letter
  // before a punctuation byte), far less often than it breaks one.
  const Utf8Census census = utf8Census(bytes);
  if (census.multiByte > census.stray)
    return {TextEncoding::utf8(false), decodeUtf8Lenient(bytes), false};
  return readLegacy(bytes, locale);
}

// The text of bytes in a known encoding, as decodeTextFile gives it; null when the
// bytes do not decode.
QString textOf(const QByteArray &bytes, const TextEncoding &enc) {
  const QByteArrayView body = QByteArrayView(bytes).sliced(std::min(bomSize(enc), bytes.size()));
  QString text;
  switch (enc.kind) {
  case Kind::Utf8:
    text = decodeUtf8Lenient(body);
    break;
  case Kind::Utf16LE:
  case Kind::Utf16BE:
  case Kind::Utf32LE:
  case Kind::Utf32BE:
    text = decodeWide(body, enc.kind);
    break;
  case Kind::Windows1252:
    text = codepage::decodeWindows1252(body.toByteArray());
    break;
  case Kind::CodePage:
    if (!codepage::decode(enc.codePageName, body.toByteArray(), text))
      return {};
    break;
  }
  normaliseLineEnds(text);
  return text;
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
  case Kind::Utf32LE:
    return QStringLiteral("UTF-32 LE");
  case Kind::Utf32BE:
    return QStringLiteral("UTF-32 BE");
  case Kind::Windows1252:
    return QStringLiteral("Windows-1252");
  case Kind::CodePage:
    return QString::fromLatin1(codePageName);
  }
  return {};
}

bool isValidUtf8(const QByteArray &bytes) {
  return isWellFormedUtf8(bytes);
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

DecodedText decodeTextFile(const QByteArray &bytes, const QLocale &locale) {
  Reading reading = readBytes(bytes, locale);
  DecodedText out;
  out.format.encoding = reading.encoding;
  const LineEnds ends = scanLineEnds(reading.text);
  out.format.lineEnd = ends.first;
  if (!reading.exact || ends.mixed)
    out.format.original = bytes;
  out.text = std::move(reading.text);
  if (ends.first != LineEnd::LF || ends.mixed) // there is a CR to replace
    normaliseLineEnds(out.text);
  return out;
}

QByteArray encodeTextFile(const QString &text, TextFileFormat &format) {
  if (!format.original.isEmpty()) {
    if (textOf(format.original, format.encoding) == text)
      return format.original;
    format.original.clear();
  }
  const QString body = withLineEnds(text, format.lineEnd);
  TextEncoding &enc = format.encoding;
  QByteArray out;
  switch (enc.kind) {
  case Kind::Utf8:
    out = body.toUtf8();
    return enc.bom ? kUtf8Bom.toByteArray() + out : out;
  case Kind::Utf16LE:
  case Kind::Utf16BE:
  case Kind::Utf32LE:
  case Kind::Utf32BE:
    return encodeWide(body, enc.kind, enc.bom);
  case Kind::Windows1252:
    if (codepage::encodeWindows1252(body, out))
      return out;
    break;
  case Kind::CodePage:
    if (codepage::encode(enc.codePageName, body, out))
      return out;
    break;
  }
  // The text holds characters the file's code page lacks: UTF-8 keeps every one.
  enc = TextEncoding::utf8(false);
  return body.toUtf8();
}

} // namespace orlavo
