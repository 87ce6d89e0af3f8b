/*
 * Decodes text bytes by their byte-order mark, splits text into lines, trims spaces and controls,
 * and reads integers as settings files write them. Each function stands alone.
 */
#include "app/TextCodec.h"

#include <QStringDecoder>

namespace orlavo {

QString decodeTextWithBom(const QByteArray &bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF"))
    return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    // FF FE selects little-endian and FE FF big-endian. The two mark bytes are dropped.
    QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                        : QStringConverter::Utf16BE);
    return decoder.decode(bytes.mid(2));
  }
  QStringDecoder locale(QStringConverter::System);
  // Without a mark, the system codec decodes the bytes; if it is unavailable, UTF-8 is used.
  return locale.isValid() ? QString(locale.decode(bytes)) : QString::fromUtf8(bytes);
}

QStringList splitLines(const QString &text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    // CR, LF and CRLF each end one line. "a\r\nb\n" gives ["a","b"], "a\n\n" gives ["a",""], and
    // empty text gives no lines.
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
  // Every code unit up to 0x20 is trimmed: space, tab, CR, LF and the other controls.
  while (b < e && s.at(b).unicode() <= 0x20)
    ++b;
  while (e > b && s.at(e - 1).unicode() <= 0x20)
    --e;
  return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

bool parseIniInteger(const QString &text, int &value) {
  QStringView t(text);
  bool negative = false;
  // The sign comes before any hex prefix: "-$10" gives -16.
  if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
    negative = t.front() == u'-';
    t = t.mid(1);
  }
  int base = 10;
  if (t.startsWith(u'$')) {
    base = 16;
    t = t.mid(1);
  } else if (t.size() >= 2 && t.at(0) == u'0' && (t.at(1) == u'x' || t.at(1) == u'X')) {
    base = 16;
    t = t.mid(2);
  }
  if (t.isEmpty())
    return false;
  quint64 acc = 0;
  for (QChar c : t) {
    int digit;
    if (c >= u'0' && c <= u'9')
      digit = c.unicode() - '0';
    else if (base == 16 && c >= u'a' && c <= u'f')
      digit = c.unicode() - 'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F')
      digit = c.unicode() - 'A' + 10;
    else
      return false;
    acc = acc * static_cast<quint64>(base) + static_cast<quint64>(digit);
    // Checked after each digit, so overlong input fails before acc can wrap. Decimal "4294967296"
    // returns false.
    if (acc > 0xFFFFFFFFull)
      return false;
  }
  if (base == 10) {
    const qint64 signedValue = negative ? -static_cast<qint64>(acc) : static_cast<qint64>(acc);
    // Decimal must fit 32 signed bits: "2147483648" fails, "-2147483648" passes. On any failure
    // value is left untouched.
    if (signedValue < INT32_MIN || signedValue > INT32_MAX)
      return false;
    value = static_cast<int>(signedValue);
    return true;
  }
  // Hexadecimal covers the full 32 bits: $FFFFFFFF is -1.
  const auto bits = static_cast<quint32>(acc);
  const int asSigned = static_cast<int>(bits);
  // "$FFFFFFFF" gives -1, and "-$1" gives -1 through 0u - bits.
  value = negative ? static_cast<int>(0u - bits) : asSigned;
  return true;
}

} // namespace orlavo
