/*
 * Builds a minimal PDF in memory. Each object call appends one numbered object and records its
 * byte offset, and those offsets later become the cross-reference table. Objects 1 to 3 are the
 * catalog, the page tree and the font; page i then takes object 4+2i and its content stream 5+2i.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace orlavo::test {

// A small valid PDF of one line of text per page (ASCII, Helvetica), written here so that
// a test needs no office suite to make one of any length.
inline QByteArray textPdf(const QStringList &pages) {
  QByteArray pdf("%PDF-1.4\n");
  QList<qsizetype> offsets;
  const auto object = [&](const QByteArray &body) {
    offsets.append(pdf.size());
    // The number is the offset count after appending, so objects are numbered from 1 in call
    // order, which the fixed references below rely on.
    pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  QByteArray kids;
  for (qsizetype i = 0; i < pages.size(); ++i)
    kids += QByteArray::number(4 + 2 * i) + " 0 R ";
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages.size()) + " >>");
  object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  for (qsizetype i = 0; i < pages.size(); ++i) {
    QByteArray text = pages[i].toLatin1();
    // Backslashes are doubled before the parentheses are escaped, so the backslashes added for
    // parentheses are not doubled again.
    text.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
    const QByteArray stream = "BT /F1 12 Tf 72 720 Td (" + text + ") Tj ET";
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> "
           "/Contents " +
           QByteArray::number(5 + 2 * i) + " 0 R >>");
    object("<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream");
  }
  const qsizetype xref = pdf.size();
  // The count includes free entry 0: two pages give objects 1 to 7, so 8.
  pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (const qsizetype offset : offsets)
    pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

} // namespace orlavo::test
