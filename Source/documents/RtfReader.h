#pragma once

#include "documents/RtfDocument.h"

#include <QByteArray>

namespace orlavo {

// Reads RTF as word processors write it into paragraphs of formatted runs: fonts,
// sizes, bold, italic, all capitals, underline, strike-out, text and background
// colours, paragraph alignment, paragraph and line breaks, tabs, table cells and rows
// (nested ones too), \uN with its fallback, \'hh and raw 8-bit bytes in the
// document's code page (\ansicpg, or the font's \fcharset; the Symbol font has its
// own encoding), fields as their result. Right-to-left (\rtlch) and double-byte
// (\dbch) runs show the associated properties (\af, \afs, \ab, \ai...) given for
// their kind of run. Destinations it does not show (font and colour tables aside) are
// skipped: {\*...}, pictures, objects, headers, footers, style sheets, document info,
// the copy of nested tables kept for readers without them.
//
// Any input is accepted: malformed or truncated RTF gives what could be read, never an
// error; nesting depth and \bin lengths cannot exhaust memory or the stack.
RtfDocument readRtf(const QByteArray &bytes);

// True when the bytes start as an RTF file does ("{\rtf").
inline bool isRtfContent(const QByteArray &bytes) {
  return bytes.startsWith("{\\rtf");
}

} // namespace orlavo
