#pragma once

#include "documents/RtfDocument.h"

#include <QByteArray>

namespace orlavo {

// Reads RTF as word processors write it into paragraphs of formatted runs: fonts,
// sizes, bold, italic, underline, strike-out, text and background colours, paragraph
// alignment, paragraph and line breaks, tabs, \uN with its fallback, \'hh and raw
// 8-bit bytes in the document's code page (\ansicpg, or the font's \fcharset), fields
// as their result. Destinations it does not show (font and colour tables aside) are
// skipped: {\*...}, pictures, objects, headers, footers, style sheets, document info.
//
// Any input is accepted: malformed or truncated RTF gives what could be read, never an
// error; nesting depth and \bin lengths cannot exhaust memory or the stack.
RtfDocument readRtf(const QByteArray &bytes);

// True when the bytes start as an RTF file does ("{\rtf").
bool isRtfContent(const QByteArray &bytes);

} // namespace orlavo
