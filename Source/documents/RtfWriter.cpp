#include "documents/RtfWriter.h"

#include "documents/CodePage.h"

#include <QTextDocument>

#include <cmath>

namespace orlavo {

namespace {

// Text escaped for RTF: specials behind a backslash, Windows-1252 bytes as \'hh,
// the rest as \uN with "?" for readers without Unicode.
void appendEscaped(QByteArray &out, QStringView text) {
  for (const QChar qc : text) {
    const char16_t c = qc.unicode();
    switch (c) {
    case u'\\':
      out += "\\\\";
      continue;
    case u'{':
      out += "\\{";
      continue;
    case u'}':
      out += "\\}";
      continue;
    case u'\t':
      out += "\\tab ";
      continue;
    case 0x2028:
      out += "\\line ";
      continue;
    case 0x00A0:
      out += "\\~";
      continue;
    case 0x00AD:
      out += "\\-";
      continue;
    case 0x2011:
      out += "\\_";
      continue;
    case 0xFFFC:
      continue; // an embedded object's place holder: the document keeps no objects
    default:
      break;
    }
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      continue;
    }
    const int b = c >= 0x80 ? codepage::windows1252Byte(c) : -1;
    if (b >= 0) {
      static const char hex[] = "0123456789abcdef";
      out += "\\'";
      out += hex[b >> 4];
      out += hex[b & 15];
      continue;
    }
    out += "\\u";
    out += QByteArray::number(static_cast<int>(static_cast<qint16>(c)));
    out += '?';
  }
}

int halfPoints(double pointSize) {
  return std::max(1, static_cast<int>(std::lround(pointSize * 2.0)));
}

// A font name as the font table can hold it: no separator, no control characters or
// line breaks, no surrounding blanks (readers trim them).
QString tableFontName(QString name) {
  name.remove(u';');
  name.removeIf([](QChar c) { return c.unicode() < 0x20 || c == QChar::LineSeparator; });
  return name.trimmed();
}

// The runs as they will be written: font names as the table holds them, and
// neighbours that then look the same joined, so that writing what was read back from
// this output gives the same bytes.
RtfDocument writable(const RtfDocument &doc, const QString &defaultFamily) {
  RtfDocument out;
  out.paragraphs.reserve(doc.paragraphs.size());
  for (const RtfParagraph &p : doc.paragraphs) {
    RtfParagraph q;
    q.alignment = p.alignment;
    for (RtfRun run : p.runs) {
      run.format.family = tableFontName(run.format.family);
      if (run.format.family.isEmpty()) // a nameless font is the default one
        run.format.family = defaultFamily;
      run.format.pointSize = halfPoints(run.format.pointSize) / 2.0;
      run.text.remove(QChar(0xFFFC)); // an embedded object's place holder: no objects are kept
      if (run.text.isEmpty())
        continue;
      if (!q.runs.isEmpty() && q.runs.last().format == run.format)
        q.runs.last().text += run.text;
      else
        q.runs.append(std::move(run));
    }
    out.paragraphs.append(std::move(q));
  }
  return out;
}

// The font and colour tables of a document being written, in order of first use.
class RtfTables {
public:
  qsizetype fontIndex(const QString &family) {
    qsizetype i = m_fonts.indexOf(family);
    if (i < 0) {
      m_fonts.append(family);
      i = m_fonts.size() - 1;
    }
    return i;
  }
  // An invalid colour is "automatic", index 0.
  qsizetype colourIndex(const QColor &c) {
    if (!c.isValid())
      return 0;
    const QRgb rgb = c.rgb() & 0xFFFFFF;
    qsizetype i = m_colours.indexOf(rgb);
    if (i < 0) {
      m_colours.append(rgb);
      i = m_colours.size() - 1;
    }
    return i + 1;
  }
  QByteArray header() const {
    QStringList fonts = m_fonts;
    if (fonts.isEmpty())
      fonts.append(QStringLiteral("Verdana"));
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    for (qsizetype i = 0; i < fonts.size(); ++i) {
      out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
      appendEscaped(out, fonts[i]);
      out += ";}";
    }
    out += "}\r\n{\\colortbl ;";
    for (const QRgb c : m_colours)
      out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue" +
             QByteArray::number(qBlue(c)) + ';';
    out += "}\r\n";
    return out;
  }

private:
  QStringList m_fonts;
  QVector<QRgb> m_colours;
};

const char *alignmentWord(RtfAlignment alignment) {
  switch (alignment) {
  case RtfAlignment::Center:
    return "\\qc";
  case RtfAlignment::Right:
    return "\\qr";
  case RtfAlignment::Justify:
    return "\\qj";
  case RtfAlignment::Left:
    break;
  }
  return "\\ql";
}

void appendRun(QByteArray &body, const RtfRun &run, RtfTables &tables) {
  const RtfCharFormat &f = run.format;
  body += "{\\f" + QByteArray::number(tables.fontIndex(f.family));
  body += "\\fs" + QByteArray::number(halfPoints(f.pointSize));
  if (f.bold)
    body += "\\b";
  if (f.italic)
    body += "\\i";
  if (f.underline)
    body += "\\ul";
  if (f.strikeOut)
    body += "\\strike";
  if (const qsizetype fg = tables.colourIndex(f.foreground))
    body += "\\cf" + QByteArray::number(fg);
  if (const qsizetype bg = tables.colourIndex(f.background)) {
    // Word processors differ in which of the two they read; both name the same colour.
    body += "\\highlight" + QByteArray::number(bg) + "\\cb" + QByteArray::number(bg);
  }
  body += ' ';
  appendEscaped(body, run.text);
  body += '}';
}

} // namespace

QByteArray writeRtf(const RtfDocument &source, const QString &defaultFamily) {
  const RtfDocument doc =
      writable(source, tableFontName(defaultFamily).isEmpty() ? QStringLiteral("Verdana")
                                                              : tableFontName(defaultFamily));
  RtfTables tables;
  QByteArray body;
  for (const RtfParagraph &para : doc.paragraphs) {
    body += "\\pard";
    body += alignmentWord(para.alignment);
    for (const RtfRun &run : para.runs)
      appendRun(body, run, tables);
    body += "\\par\r\n";
  }
  return tables.header() + body + "}\r\n";
}

QByteArray writeRtf(const QTextDocument &doc) {
  return writeRtf(captureRtfDocument(doc));
}

} // namespace orlavo
