#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orlavo {

// Decoding of the program's own text files (settings, language files, URL tables):
// a UTF-8 or UTF-16 byte-order mark selects that encoding, otherwise the locale's
// encoding, which is UTF-8 on every current Linux. Invalid bytes become U+FFFD and
// never stop the reading.
QString decodeTextWithBom(const QByteArray &bytes);

// Splits text into lines at CR LF, LF or a lone CR. A final line break does not
// produce an empty last line.
QStringList splitLines(const QString &text);

// Trim as the settings files define it: removes every character up to and including
// the space (white space and control characters) at both ends.
QString trimControl(const QString &s);

// Integer as settings files write it: optional sign, decimal, or hexadecimal behind
// "$", "0x" or "0X" (up to 32 bits, wrapping into the signed range). Returns false for
// anything else, including the empty text and values outside the 32-bit range.
bool parseIniInteger(const QString &text, int &value);

// The written form shared by every integer of the settings files, before any range
// rule: optional sign, then decimal digits or hexadecimal digits behind "$", "0x" or
// "0X". False for anything else or a magnitude beyond 64 bits.
struct IniNumber {
  bool negative = false;
  bool hexadecimal = false;
  quint64 magnitude = 0;
};
bool parseIniNumber(const QString &text, IniNumber &number);

} // namespace orlavo
