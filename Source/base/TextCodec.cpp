/*
 * Turns file bytes into text using the byte order mark: UTF-8, UTF-16 little or big endian, or
 * else the system code page, with UTF-8 used when there is none. It also splits text into lines,
 * trims control characters at both ends, and parses INI number text. parseIniNumber collects an
 * optional sign, a hexadecimal prefix and digits into a 64-bit magnitude. parseIniInteger then
 * narrows that magnitude to an int.
 */
#include "base/TextCodec.h"

#include <QStringDecoder>

namespace orlavo {

namespace {

// Qt's UTF-16 decoder passes a surrogate without its partner through; it is invalid
// input like any other, and UTF-8 output would turn it into "?".
void replaceUnpairedSurrogates(QString &text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A valid high-low pair is stepped over as a whole, so only a lone low surrogate, or a high
    // one at the end or before a non-low character, is replaced.
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
      ++i;
    else if (text.at(i).isSurrogate())
      text[i] = QChar::ReplacementCharacter;
  }
}

} // namespace

QString decodeTextWithBom(const QByteArray &bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF"))
    return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                        : QStringConverter::Utf16BE);
    QString text = decoder.decode(bytes.mid(2));
    replaceUnpairedSurrogates(text);
    return text;
  }
  QStringDecoder locale(QStringConverter::System);
  // When the system codec is unavailable, the bytes are read as UTF-8 instead.
  return locale.isValid() ? QString(locale.decode(bytes)) : QString::fromUtf8(bytes);
}

QStringList splitLines(const QString &text) {
  // CR, LF and CRLF each end a line, so "a\r\nb\n\nc" gives "a", "b", "", "c". A final line break
  // adds no empty line, and empty text gives an empty list.
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c == u'\r' || c == u'\n') {
      lines.append(text.mid(start, i - start));
      if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
        ++i;
      start = i + 1;
    }
  }
  if (start < n)
    lines.append(text.mid(start));
  return lines;
}

QString trimControl(const QString &s) {
  qsizetype b = 0;
  qsizetype e = s.size();
  // Every character at or below U+0020 counts here, so spaces, tabs, line ends and other control
  // characters are all removed.
  while (b < e && s.at(b).unicode() <= 0x20)
    ++b;
  while (e > b && s.at(e - 1).unicode() <= 0x20)
    --e;
  return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

// "$1F" and "0x1F" both give 31 as hexadecimal. The sign must come before the prefix, so "$-1"
// fails, and "+", "0x" and "12a" fail as well.
bool parseIniNumber(const QString &text, IniNumber &number) {
  QStringView t(text);
  number = IniNumber{};
  if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
    number.negative = t.front() == u'-';
    t = t.mid(1);
  }
  if (t.startsWith(u'$')) {
    number.hexadecimal = true;
    t = t.mid(1);
  } else if (t.size() >= 2 && t.at(0) == u'0' && (t.at(1) == u'x' || t.at(1) == u'X')) {
    number.hexadecimal = true;
    t = t.mid(2);
  }
  if (t.isEmpty())
    return false;
  const quint64 base = number.hexadecimal ? 16 : 10;
  quint64 acc = 0;
  for (QChar c : t) {
    quint64 digit;
    if (c >= u'0' && c <= u'9')
      digit = c.unicode() - '0';
    else if (number.hexadecimal && c >= u'a' && c <= u'f')
      digit = c.unicode() - 'a' + 10;
    else if (number.hexadecimal && c >= u'A' && c <= u'F')
      digit = c.unicode() - 'A' + 10;
    else
      return false;
    // This rejects any digit that would push acc * base + digit past the 64-bit maximum, before
    // the multiplication can wrap.
    if (acc > (~quint64(0) - digit) / base)
      return false;
    acc = acc * base + digit;
  }
  number.magnitude = acc;
  return true;
}

bool parseIniInteger(const QString &text, int &value) {
  IniNumber n;
  // Decimal keeps the signed 32-bit range, so "-2147483648" passes and "2147483648" fails.
  if (!parseIniNumber(text, n) || n.magnitude > 0xFFFFFFFFull)
    return false;
  if (!n.hexadecimal) {
    const qint64 signedValue =
        n.negative ? -static_cast<qint64>(n.magnitude) : static_cast<qint64>(n.magnitude);
    if (signedValue < INT32_MIN || signedValue > INT32_MAX)
      return false;
    value = static_cast<int>(signedValue);
    return true;
  }
  // Hexadecimal covers the full 32 bits: $FFFFFFFF is -1.
  const auto bits = static_cast<quint32>(n.magnitude);
  // A negative hex value is negated in 32 bits, so "-$1" gives -1 and "-$FFFFFFFF" gives 1.
  value = n.negative ? static_cast<int>(0u - bits) : static_cast<int>(bits);
  return true;
}

} // namespace orlavo
