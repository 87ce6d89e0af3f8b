/*
 * Folds UTF-16 text into ASCII bytes for Flite and maps Flite's tokens back onto those bytes.
 * foldToAscii walks the text one code point at a time. Each code point is copied directly, taken
 * from the specialFold table, or replaced by its compatibility decomposition with the marks
 * removed. For every byte it writes, it records the UTF-16 position of the code point that byte
 * came from. tokenOffsets then finds each token's name in the folded bytes, so a caller can go
 * from token to byte and, through FoldedText::position, to the original text.
 */
#include "platform/FliteText.h"

#include <QChar>
#include <QString>

namespace orlavo {

namespace {

// Typographic letters and signs whose decomposition does not lead to ASCII.
const char *specialFold(char32_t c) {
  // Gives nullptr for anything not listed, which sends foldToAscii on to decomposition. The long
  // dashes get spaces around them, unlike the short hyphens, and a few signs are spelt out as
  // words padded with spaces.
  switch (c) {
  case U'ß':
    return "ss";
  case U'æ':
    return "ae";
  case U'Æ':
    return "AE";
  case U'œ':
    return "oe";
  case U'Œ':
    return "OE";
  case U'ø':
    return "o";
  case U'Ø':
    return "O";
  case U'đ':
    return "d";
  case U'Đ':
    return "D";
  case U'ł':
    return "l";
  case U'Ł':
    return "L";
  case U'þ':
    return "th";
  case U'Þ':
    return "Th";
  case U'ð':
    return "d";
  case U'Ð':
    return "D";
  case U'ı':
    return "i";
  case 0x2018:
  case 0x2019:
  case 0x201A:
  case 0x201B:
  case 0x2032:
    return "'";
  case 0x201C:
  case 0x201D:
  case 0x201E:
  case 0x201F:
  case 0x00AB:
  case 0x00BB:
  case 0x2033:
    return "\"";
  case 0x2010:
  case 0x2011:
  case 0x2012:
    return "-";
  case 0x2013:
  case 0x2014:
  case 0x2015:
  case 0x2212:
    return " - ";
  case 0x2026:
    return "...";
  case 0x00A0:
  case 0x2007:
  case 0x202F:
    return " ";
  case 0x20AC:
    return " euros ";
  case 0x00A3:
    return " pounds ";
  case 0x00B0:
    return " degrees ";
  case 0x00D7:
    return " times ";
  case 0x00BD:
    return " one half ";
  case 0x00BC:
    return " one quarter ";
  default:
    return nullptr;
  }
}

} // namespace

// Clamps instead of failing. A negative byte maps to the first origin entry, and a byte at or past
// the end maps to the last entry, which is the original length; an empty origin gives 0. E.g.
// folding "ß" gives origin {0, 0, 1}, so position(1) is 0 and position(7) is 1.
int FoldedText::position(int byte) const {
  if (origin.empty())
    return 0;
  if (byte < 0)
    return origin.front();
  if (std::size_t(byte) >= origin.size())
    return origin.back();
  return origin[std::size_t(byte)];
}

FoldedText foldToAscii(QStringView text) {
  FoldedText out;
  out.ascii.reserve(text.size());
  // One entry per UTF-16 unit plus the closing entry; expansions such as " euros " grow it beyond
  // that.
  out.origin.reserve(std::size_t(text.size()) + 1);
  auto append = [&out](const char *bytes, int from) {
    for (const char *p = bytes; *p; ++p) {
      out.ascii.append(*p);
      out.origin.push_back(from);
    }
  };
  for (int i = 0; i < text.size();) {
    // from is the position of the first unit of a surrogate pair, so every byte made from the pair
    // maps there.
    const int from = i;
    char32_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      i += 2;
    } else {
      ++i;
    }
    if (c < 0x80) {
      // NUL becomes a space, so the folded bytes hold no zero byte.
      const char ch = c == 0 ? ' ' : char(c);
      out.ascii.append(ch);
      out.origin.push_back(from);
      continue;
    }
    if (const char *special = specialFold(c)) {
      append(special, from);
      continue;
    }
    // A letter with marks: its base letters, when they are ASCII.
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    QByteArray base;
    for (QChar d : decomposed) {
      if (d.unicode() < 0x80)
        base.append(char(d.unicode()));
      else if (d.category() != QChar::Mark_NonSpacing && d.category() != QChar::Mark_SpacingCombining &&
               d.category() != QChar::Mark_Enclosing) {
        base.clear();
        break;
      }
    }
    // Whatever has no spoken ASCII form (emoji, CJK, symbols) is silence.
    append(base.isEmpty() ? " " : base.constData(), from);
  }
  // The closing entry makes origin one longer than ascii, so position(ascii.size()) is the
  // original length.
  out.origin.push_back(int(text.size()));
  return out;
}

// pos is where the walk stands in ascii. A name is first tried exactly after its whitespace and
// prepunctuation, then searched for from pos. For "Hi, you" with tokens {"", "", "Hi", ","} and {"
// ", "", "you", ""}, the first is found at 0 and pos moves past "," to 3; the second is expected
// at 3 + 1 = 4 and found there, giving {0, 4}.
QList<int> tokenOffsets(const QByteArray &ascii, const QList<FliteToken> &tokens) {
  QList<int> offsets;
  offsets.reserve(tokens.size());
  qsizetype pos = 0;
  for (const FliteToken &t : tokens) {
    qsizetype expected = pos + t.whitespace.size() + t.prepunctuation.size();
    qsizetype at = -1;
    if (!t.name.isEmpty() && ascii.mid(expected, t.name.size()) == t.name)
      at = expected;
    else if (!t.name.isEmpty())
      at = ascii.indexOf(t.name, pos);
    // An empty name, or one not found after pos, gets -1 and leaves pos unchanged.
    if (at < 0) {
      offsets.append(-1);
      continue;
    }
    offsets.append(int(at));
    pos = at + t.name.size();
    if (ascii.mid(pos, t.punctuation.size()) == t.punctuation)
      pos += t.punctuation.size();
  }
  return offsets;
}

} // namespace orlavo
