#pragma once

#include "documents/RtfDocument.h"

#include <QByteArray>

class QTextDocument;

namespace orlavo {

// Writes paragraphs of formatted runs as RTF (Windows-1252 with \uN for everything
// else). Every run names its font, size, styles and colours, so the text reads back
// with the same look whatever the reader's defaults are; a run without a font name
// takes defaultFamily.
QByteArray writeRtf(const RtfDocument &doc, const QString &defaultFamily = QStringLiteral("Verdana"));

// The editor's document as RTF.
QByteArray writeRtf(const QTextDocument &doc);

} // namespace orlavo
