#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QLocale;

namespace orlavo {

// Conversions between 8-bit (or multi-byte) code pages and text. Windows-1252 is
// built in and maps every byte, so any byte sequence decodes and encodes back to the
// same bytes (the five unassigned bytes map to the C1 controls of the same value).
// Other code pages go through the C library's iconv.
namespace codepage {

// Windows-1252, total in both directions for the bytes; encoding fails only for
// characters the code page lacks.
QString decodeWindows1252(const QByteArray &bytes);
// Returns false (and leaves out nothing: out holds '?' for each missing character)
// when a character has no byte in Windows-1252.
bool encodeWindows1252(QStringView text, QByteArray &out);
// The byte of one character, or -1 when Windows-1252 has none.
int windows1252Byte(char16_t c);
// The character of one byte.
char16_t windows1252Char(unsigned char byte);

// Any code page known to iconv by name ("WINDOWS-1251", "SHIFT_JIS", ...). Strict:
// false on the first byte sequence or character the code page cannot convert.
bool decode(const QByteArray &codePageName, const QByteArray &bytes, QString &out);
bool encode(const QByteArray &codePageName, QStringView text, QByteArray &out);

// How many of the characters (a surrogate pair counts once) the code page has.
qsizetype countEncodable(const QByteArray &codePageName, QStringView text);

// The name of a Windows code page number (as RTF's \ansicpg gives it) for decode().
// 1252 and unknown numbers give "WINDOWS-1252"; 65001 gives "UTF-8".
QByteArray nameOfWindowsCodePage(int codePage);

// Code page of an RTF font charset (\fcharsetN); 0 when the charset does not fix one.
int codePageOfCharset(int charset);

// Decodes bytes in a Windows code page: 1252 with the built-in table, others through
// iconv; a sequence iconv refuses falls back to Windows-1252 for the whole text so
// that nothing is ever dropped.
QString decodeWindowsCodePage(int codePage, const QByteArray &bytes);

// The Windows code page of the alphabet another code page writes ("ISO-8859-9" gives
// "WINDOWS-1254", "TIS-620" gives "WINDOWS-874"); empty when there is none or the page is
// a Windows one itself. Text in a Windows page read as its ISO sibling shows the
// Windows-only characters (quotes, dashes, the euro) as C1 controls.
QByteArray windowsCodePageOfScript(const QByteArray &codePageName);

// The legacy code pages text in the locale's language is usually written in, the most
// common first; Windows-1252 for Western European languages and any language not known.
QList<QByteArray> codePagesOfLocale(const QLocale &locale);

} // namespace codepage

} // namespace orlavo
