/*
 * Small helpers for the editor window: the caret's line and column and their status text, the
 * target of go-to-line, a date stamp, the search for web addresses, and the format shown for the
 * caret or the selection. CaretPlace holds the zero-based paragraph (block) number and the column
 * within it. goToLinePosition takes a CaretPlace and turns it back into a document position.
 */
#include "documents/EditorLogic.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>

namespace orlavo::editorlogic {

CaretPlace caretPlace(const QTextCursor &cursor) {
  return CaretPlace{cursor.blockNumber(), cursor.positionInBlock()};
}

QString cursorPositionText(const CaretPlace &place) {
  return QStringLiteral("    %1 : %2").arg(place.column).arg(place.line);
}

std::optional<int> parseLineNumber(const QString &answer) {
  bool ok = false;
  // Trimmed before conversion, so " 12 " gives 12, while "12a" or an empty answer gives nullopt. A
  // negative number passes here and is clamped later.
  const int n = answer.trimmed().toInt(&ok);
  if (!ok)
    return std::nullopt;
  return n;
}

int goToLinePosition(const QTextDocument &doc, const CaretPlace &current, int n) {
  const int lastLine = std::max(doc.blockCount() - 1, 0);
  // n is a zero-based block number clamped into range: a negative n goes to the first line and a
  // number too large goes to the last.
  const int line = std::clamp(n, 0, lastLine);
  const QTextBlock block = doc.findBlockByNumber(line);
  if (!block.isValid())
    return 0;
  // length() counts the paragraph separator, so the cap of length minus one is the line's end: in
  // "abc" (length 4), column 10 becomes 3.
  const int column = std::clamp(current.column, 0, block.length() - 1);
  return block.position() + column;
}

QString dateTimeText(const QDateTime &when, const QLocale &locale) {
  return locale.toString(when.date(), QLocale::ShortFormat) + u' ' +
         locale.toString(when.time(), QLocale::LongFormat);
}

QList<WebAddress> findWebAddresses(QStringView text) {
  static const QRegularExpression re(
      QStringLiteral("(?<![\\w@.])(?:(?:https?|ftp|file)://|mailto:|news:|www\\.)[^\\s<>\"{}|\\\\^`]+"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  QList<WebAddress> found;
  auto it = re.globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    int start = static_cast<int>(m.capturedStart());
    QStringView a = m.capturedView();
    // Punctuation that ends a sentence, and closing brackets without their opening one.
    for (;;) {
      if (a.isEmpty())
        break;
      const QChar last = a.back();
      if (QStringView(u".,;:!?'").contains(last)) {
        a.chop(1);
        continue;
      }
      const auto pair = [&](QChar open, QChar close) {
        return last == close && a.count(open) < a.count(close);
      };
      if (pair(u'(', u')') || pair(u'[', u']')) {
        a.chop(1);
        continue;
      }
      break;
    }
    // A scheme alone ("http://", "www.") is no address.
    static const QRegularExpression bare(QStringLiteral("^(?:(?:https?|ftp|file)://|mailto:|news:|www\\.)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (a.isEmpty() || bare.match(a).hasMatch())
      continue;
    found.append(WebAddress{start, static_cast<int>(a.size()), a.toString()});
  }
  return found;
}

FormatState formatState(const QTextCursor &cursor, const QFont &defaultFont) {
  FormatState s;
  // Resolving against defaultFont fills the properties the format leaves unset. The point-size
  // fallback assumes 96 pixels per inch, so a 16 px font reads as 12 pt.
  const QFont f = cursor.charFormat().font().resolve(defaultFont);
  s.fontFamily = f.families().isEmpty() ? f.family() : f.families().first();
  s.pointSize = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / 96.0;
  s.bold = f.weight() >= QFont::DemiBold;
  s.italic = f.italic();
  s.underline = f.underline();
  if (cursor.hasSelection()) {
    // A style counts only when every character of the selection has it.
    bool allBold = true, allItalic = true, allUnderline = true;
    const int a = cursor.selectionStart();
    const int b = cursor.selectionEnd();
    const QTextDocument *doc = cursor.document();
    // Blocks run from the one holding the selection's start to the last one beginning before its
    // end. Fragments lying wholly outside [a, b) are skipped. The loop stops once all three flags
    // are false, because nothing can set them again.
    for (QTextBlock block = doc->findBlock(a); block.isValid() && block.position() < b;
         block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (frag.position() + frag.length() <= a || frag.position() >= b)
          continue;
        const QFont ff = frag.charFormat().font().resolve(defaultFont);
        allBold = allBold && ff.weight() >= QFont::DemiBold;
        allItalic = allItalic && ff.italic();
        allUnderline = allUnderline && ff.underline();
      }
      if (!allBold && !allItalic && !allUnderline)
        break;
    }
    s.bold = allBold;
    s.italic = allItalic;
    s.underline = allUnderline;
  }
  const Qt::Alignment h = cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
  // Checked in the order center, right, justify; anything else, including no flag at all, counts
  // as left.
  s.alignment = (h & Qt::AlignHCenter)   ? RtfAlignment::Center
                : (h & Qt::AlignRight)   ? RtfAlignment::Right
                : (h & Qt::AlignJustify) ? RtfAlignment::Justify
                                         : RtfAlignment::Left;
  return s;
}

// The longest stretch of non-whitespace characters: "ab  cdef g" gives 4, and an empty text gives
// 0.
int longestUnbrokenRun(QStringView text) {
  int longest = 0;
  int run = 0;
  for (const QChar c : text) {
    if (c.isSpace()) {
      run = 0;
    } else if (++run > longest) {
      longest = run;
    }
  }
  return longest;
}

std::optional<int> parseFontSize(const QString &text) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  // Accepts whole numbers from 1 to 1638; 0, 1639 and anything that is not a number give nullopt.
  if (!ok || n <= 0 || n > 1638)
    return std::nullopt;
  return n;
}

} // namespace orlavo::editorlogic
