#pragma once

#include <QColor>
#include <QString>
#include <QVector>

class QTextDocument;

namespace orlavo {

// Character attributes as RTF carries them and the editor shows them. An invalid
// colour means "automatic" (the editor's default).
struct RtfCharFormat {
  QString family;
  double pointSize = 12.0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  QColor foreground;
  QColor background;
  bool operator==(const RtfCharFormat &) const = default;
};

struct RtfRun {
  QString text; // tabs as '\t', line breaks inside a paragraph as U+2028
  RtfCharFormat format;
};

enum class RtfAlignment { Left, Center, Right, Justify };

struct RtfParagraph {
  RtfAlignment alignment = RtfAlignment::Left;
  QVector<RtfRun> runs;
  QString text() const;
};

// A document between the RTF bytes and the editor: paragraphs of formatted runs.
struct RtfDocument {
  QVector<RtfParagraph> paragraphs;
  QString plainText() const; // paragraphs joined by '\n'
};

// Replaces the content of the editor's document with the paragraphs (not undoable).
void applyRtfDocument(const RtfDocument &rtf, QTextDocument &doc);

// The paragraphs and effective formats of an editor document: every attribute the
// document leaves unset is taken from its default font.
RtfDocument captureRtfDocument(const QTextDocument &doc);

} // namespace orlavo
