/*
 * Converts between RtfDocument and the editor's QTextDocument in both directions. applyRtfDocument
 * writes each paragraph as a block and each run as text with its character format.
 * captureRtfDocument reads the blocks and fragments back and resolves each format against the
 * document's default font, so every captured run carries complete attributes. The helpers in the
 * unnamed namespace map alignments and character formats between the two models.
 */
#include "documents/RtfDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace orlavo {

namespace {

QTextCharFormat toCharFormat(const RtfCharFormat &f) {
  QTextCharFormat c;
  // An empty family leaves the family unset, so the editor's default font shows.
  if (!f.family.isEmpty())
    c.setFontFamilies(QStringList{f.family});
  c.setFontPointSize(f.pointSize);
  c.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
  c.setFontItalic(f.italic);
  c.setFontUnderline(f.underline);
  c.setFontStrikeOut(f.strikeOut);
  // Invalid colours stay unset, which keeps the automatic colour.
  if (f.foreground.isValid())
    c.setForeground(f.foreground);
  if (f.background.isValid())
    c.setBackground(f.background);
  return c;
}

Qt::Alignment toAlignment(RtfAlignment a) {
  switch (a) {
  case RtfAlignment::Center:
    return Qt::AlignHCenter;
  case RtfAlignment::Right:
    // AlignAbsolute keeps right meaning right even in a right-to-left paragraph; the Left case
    // below gets the same flag.
    return Qt::AlignRight | Qt::AlignAbsolute;
  case RtfAlignment::Justify:
    return Qt::AlignJustify;
  case RtfAlignment::Left:
    break;
  }
  return Qt::AlignLeft | Qt::AlignAbsolute;
}

RtfAlignment fromAlignment(Qt::Alignment a) {
  // Only the horizontal flags count, tested in this order, so a value with both the centre and
  // right bits reads as Center.
  const Qt::Alignment h = a & Qt::AlignHorizontal_Mask;
  if (h & Qt::AlignHCenter)
    return RtfAlignment::Center;
  if (h & Qt::AlignRight)
    return RtfAlignment::Right;
  if (h & Qt::AlignJustify)
    return RtfAlignment::Justify;
  return RtfAlignment::Left;
}

RtfCharFormat effectiveFormat(const QTextCharFormat &c, const QFont &defaultFont) {
  const QFont f = c.font().resolve(defaultFont);
  RtfCharFormat r;
  r.family = f.families().isEmpty() ? f.family() : f.families().first();
  // A size given only in pixels is converted at 72/96 points per pixel, so 16 px gives 12 pt; with
  // neither size set, pointSize keeps its 12.0 default.
  if (f.pointSizeF() > 0)
    r.pointSize = f.pointSizeF();
  else if (f.pixelSize() > 0)
    r.pointSize = f.pixelSize() * 72.0 / 96.0;
  // DemiBold and heavier weights count as bold, so a semi-bold font comes back as bold.
  r.bold = f.weight() >= QFont::DemiBold;
  r.italic = f.italic();
  r.underline = f.underline();
  r.strikeOut = f.strikeOut();
  if (c.foreground().style() != Qt::NoBrush)
    r.foreground = c.foreground().color();
  if (c.background().style() != Qt::NoBrush)
    r.background = c.background().color();
  return r;
}

} // namespace

QString RtfParagraph::text() const {
  QString t;
  for (const RtfRun &r : runs)
    t += r.text;
  return t;
}

QString RtfDocument::plainText() const {
  QString t;
  for (qsizetype i = 0; i < paragraphs.size(); ++i) {
    if (i)
      t += u'\n';
    t += paragraphs[i].text();
  }
  return t;
}

void applyRtfDocument(const RtfDocument &rtf, QTextDocument &doc) {
  // Undo is switched off so that loading leaves no undo step, then set back to what it was;
  // setModified(false) marks the loaded text as unchanged.
  const bool undo = doc.isUndoRedoEnabled();
  doc.setUndoRedoEnabled(false);
  doc.clear();
  QTextCursor cursor(&doc);
  cursor.beginEditBlock();
  for (qsizetype p = 0; p < rtf.paragraphs.size(); ++p) {
    const RtfParagraph &para = rtf.paragraphs[p];
    QTextBlockFormat bf;
    bf.setAlignment(toAlignment(para.alignment));
    // The cleared document already has one block, so the first paragraph formats that block. Each
    // later paragraph inserts a new block whose character format is its first run's, or the
    // default format when it has no runs.
    if (p == 0) {
      cursor.setBlockFormat(bf);
    } else {
      const QTextCharFormat first =
          para.runs.isEmpty() ? QTextCharFormat() : toCharFormat(para.runs.first().format);
      cursor.insertBlock(bf, first);
    }
    if (!para.runs.isEmpty() && p == 0)
      cursor.setBlockCharFormat(toCharFormat(para.runs.first().format));
    for (const RtfRun &run : para.runs)
      if (!run.text.isEmpty())
        cursor.insertText(run.text, toCharFormat(run.format));
  }
  cursor.endEditBlock();
  doc.setUndoRedoEnabled(undo);
  doc.setModified(false);
}

RtfDocument captureRtfDocument(const QTextDocument &doc) {
  RtfDocument out;
  const QFont defaultFont = doc.defaultFont();
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    RtfParagraph para;
    para.alignment = fromAlignment(block.blockFormat().alignment());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.isValid() || frag.text().isEmpty())
        continue;
      const RtfCharFormat f = effectiveFormat(frag.charFormat(), defaultFont);
      // Adjacent fragments with equal effective formats merge into one run, including fragments
      // that differed only in attributes the default font fills in.
      if (!para.runs.isEmpty() && para.runs.last().format == f)
        para.runs.last().text += frag.text();
      else
        para.runs.append(RtfRun{frag.text(), f});
    }
    // Every block becomes a paragraph, empty ones included, so an empty editor document gives one
    // paragraph with no runs.
    out.paragraphs.append(std::move(para));
  }
  return out;
}

} // namespace orlavo
