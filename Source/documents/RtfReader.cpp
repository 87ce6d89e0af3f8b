#include "documents/RtfReader.h"

#include "documents/CodePage.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace orlavo {

namespace {

// Groups deeper than this share the state of the deepest kept group; the count goes
// on, so braces still pair up. Keeps memory bounded for hostile input.
constexpr int kMaxKeptDepth = 20000;
constexpr int kMaxControlWordLength = 32;

enum class Destination { Text, Skip, FontTable, ColorTable };

struct CharState {
  int font = -1; // font table number; -1 = the document's default font
  int halfPoints = 24;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  bool hidden = false;
  int foreground = 0; // colour table index; 0 = automatic
  int background = 0;
};

struct GroupState {
  CharState chr;
  RtfAlignment alignment = RtfAlignment::Left;
  int unicodeSkip = 1; // \ucN
  Destination destination = Destination::Text;
};

struct FontEntry {
  QString name;
  QByteArray pendingBytes; // name bytes not yet decoded
  int charset = -1;
};

// Control words that open a destination the editor does not show.
const QHash<QByteArray, bool> &skippedDestinations() {
  static const QHash<QByteArray, bool> words = [] {
    QHash<QByteArray, bool> h;
    for (const char *w : {"stylesheet",
                          "info",
                          "pict",
                          "object",
                          "header",
                          "headerl",
                          "headerr",
                          "headerf",
                          "footer",
                          "footerl",
                          "footerr",
                          "footerf",
                          "footnote",
                          "annotation",
                          "atnid",
                          "atnauthor",
                          "atntime",
                          "atnref",
                          "atndate",
                          "atnicn",
                          "fldinst",
                          "nonshppict",
                          "themedata",
                          "colorschememapping",
                          "datastore",
                          "latentstyles",
                          "listtable",
                          "listoverridetable",
                          "rsidtbl",
                          "xmlnstbl",
                          "pgdsctbl",
                          "revtbl",
                          "filetbl",
                          "template",
                          "bkmkstart",
                          "bkmkend",
                          "pntxta",
                          "pntxtb",
                          "pn",
                          "xe",
                          "tc",
                          "txe",
                          "rxe",
                          "objdata",
                          "objclass",
                          "objname",
                          "shp",
                          "shpinst",
                          "sp",
                          "sn",
                          "sv",
                          "shprslt",
                          "comment",
                          "userprops",
                          "docvar",
                          "falt",
                          "panose",
                          "fname",
                          "leveltext",
                          "levelnumbers",
                          "protusertbl",
                          "ftnsep",
                          "ftnsepc",
                          "ftncn",
                          "aftnsep",
                          "aftnsepc",
                          "aftncn",
                          "generator",
                          "author",
                          "operator",
                          "title",
                          "subject",
                          "keywords",
                          "doccomm",
                          "company",
                          "manager",
                          "category",
                          "creatim",
                          "revtim",
                          "printim",
                          "buptim",
                          "mmathPr",
                          "wgrffmtfilter",
                          "fontemb",
                          "fontfile",
                          "file",
                          "ud",
                          "blipuid",
                          "picprop",
                          "macpict",
                          "wmetafile",
                          "dibitmap",
                          "wbitmap",
                          "do",
                          "private",
                          "xmlopen",
                          "xmlclose",
                          "xmlattrname",
                          "xmlattrvalue",
                          "formfield",
                          "ffname",
                          "ffdeftext",
                          "ffformat",
                          "ffhelptext",
                          "ffstattext",
                          "ffentrymcr",
                          "ffexitmcr",
                          "ffl",
                          "oldcprops",
                          "oldpprops",
                          "oldsprops",
                          "oldtprops",
                          "listpicture",
                          "fchars",
                          "lchars",
                          "pgptbl",
                          "tcn",
                          "gridtbl",
                          "bookmarkstart",
                          "htmltag",
                          "mhtmltag"})
      h.insert(QByteArray(w), true);
    return h;
  }();
  return words;
}

class RtfParser {
public:
  explicit RtfParser(const QByteArray &bytes) : m_in(bytes) {}

  RtfDocument run() {
    m_doc.paragraphs.append(RtfParagraph{});
    m_stack.reserve(64);
    m_stack.push_back(GroupState{});
    const qsizetype n = m_in.size();
    while (m_pos < n) {
      const char c = m_in.at(m_pos++);
      switch (c) {
      case '{':
        openGroup();
        break;
      case '}':
        if (!closeGroup())
          m_pos = n; // the document's own group has ended
        break;
      case '\\':
        controlSequence();
        break;
      case '\r':
      case '\n':
      case '\0':
        break;
      default:
        textByte(static_cast<unsigned char>(c));
        break;
      }
    }
    flushBytes();
    flushRun();
    if (m_stack.size() > 1)
      m_endAlignment = state().alignment; // truncated input: the state where it stopped
    if (!m_paragraphPending)
      m_doc.paragraphs.last().alignment = m_endAlignment;
    return std::move(m_doc);
  }

private:
  GroupState &state() { return m_stack.back(); }

  void openGroup() {
    flushBytes();
    m_unicodeFallbackLeft = 0;
    if (static_cast<int>(m_stack.size()) >= kMaxKeptDepth) {
      ++m_extraDepth;
      return;
    }
    m_stack.push_back(m_stack.back());
  }

  // False when the outermost group closes.
  bool closeGroup() {
    flushBytes();
    m_unicodeFallbackLeft = 0;
    if (m_extraDepth > 0) {
      --m_extraDepth;
      return true;
    }
    if (state().destination == Destination::FontTable)
      finishFontEntry();
    if (m_stack.size() <= 1)
      return true; // a stray closing brace before the document's group
    if (m_stack.size() == 2)
      m_endAlignment = state().alignment;
    m_stack.pop_back();
    return m_stack.size() > 1;
  }

  void controlSequence() {
    const qsizetype n = m_in.size();
    if (m_pos >= n)
      return;
    const char c = m_in.at(m_pos);
    if (isLetter(c)) {
      const qsizetype start = m_pos;
      while (m_pos < n && isLetter(m_in.at(m_pos)) && m_pos - start < kMaxControlWordLength)
        ++m_pos;
      const QByteArray word = m_in.mid(start, m_pos - start);
      bool hasParam = false;
      long long param = 0;
      bool negative = false;
      if (m_pos < n && m_in.at(m_pos) == '-' && m_pos + 1 < n && isDigit(m_in.at(m_pos + 1))) {
        negative = true;
        ++m_pos;
      }
      int digits = 0;
      while (m_pos < n && isDigit(m_in.at(m_pos))) {
        if (digits < 10)
          param = param * 10 + (m_in.at(m_pos) - '0');
        ++digits;
        ++m_pos;
        hasParam = true;
      }
      if (m_pos < n && m_in.at(m_pos) == ' ')
        ++m_pos;
      const long long clamped = std::clamp(negative ? -param : param, -2147483647LL, 2147483647LL);
      controlWord(word, hasParam, static_cast<int>(clamped));
      return;
    }
    ++m_pos;
    switch (c) {
    case '\'': {
      int value = 0;
      int got = 0;
      while (got < 2 && m_pos < n && hexValue(m_in.at(m_pos)) >= 0) {
        value = value * 16 + hexValue(m_in.at(m_pos));
        ++m_pos;
        ++got;
      }
      if (got > 0)
        textByte(static_cast<unsigned char>(value));
      break;
    }
    case '\\':
    case '{':
    case '}':
      textByte(static_cast<unsigned char>(c));
      break;
    case '~':
      symbol(u'\u00A0');
      break;
    case '-':
      symbol(u'\u00AD');
      break;
    case '_':
      symbol(u'\u2011');
      break;
    case '*':
      // No optional destination carries text the editor shows.
      flushBytes();
      state().destination = Destination::Skip;
      break;
    case '\r':
    case '\n':
      controlWord("par", false, 0);
      break;
    case '\t':
      controlWord("tab", false, 0);
      break;
    default:
      // \: \| and other symbols carry nothing the editor shows.
      consumeFallback();
      break;
    }
  }

  void controlWord(const QByteArray &w, bool hasParam, int param) {
    // Text read so far takes the formatting from before this word.
    flushBytes();
    GroupState &s = state();
    const bool on = !hasParam || param != 0;

    if (w == "bin") {
      // Binary data follows; it is never text.
      flushBytes();
      const qsizetype len = hasParam && param > 0 ? param : 0;
      m_pos = std::min(m_in.size(), m_pos + len);
      return;
    }
    if (s.destination == Destination::Skip)
      return;

    if (s.destination == Destination::FontTable) {
      if (w == "f") {
        finishFontEntry();
        m_currentFont = hasParam ? std::max(param, 0) : 0;
        m_fonts[m_currentFont] = FontEntry{};
        m_fontNameOpen = true;
      } else if (w == "fcharset") {
        if (m_fontNameOpen)
          m_fonts[m_currentFont].charset = param;
      } else if (w == "u") {
        if (m_fontNameOpen) {
          flushFontName();
          m_fonts[m_currentFont].name += unicodeChar(param);
          m_unicodeFallbackLeft = s.unicodeSkip;
        }
      } else if (w == "uc") {
        s.unicodeSkip = std::clamp(param, 0, 16);
      } else if (skippedDestinations().contains(w)) {
        s.destination = Destination::Skip;
      }
      return;
    }
    if (s.destination == Destination::ColorTable) {
      if (w == "red")
        m_red = std::clamp(param, 0, 255), m_colourSeen = true;
      else if (w == "green")
        m_green = std::clamp(param, 0, 255), m_colourSeen = true;
      else if (w == "blue")
        m_blue = std::clamp(param, 0, 255), m_colourSeen = true;
      return;
    }

    // Destinations.
    if (w == "fonttbl") {
      flushBytes();
      s.destination = Destination::FontTable;
      m_currentFont = -2;
      return;
    }
    if (w == "colortbl") {
      flushBytes();
      s.destination = Destination::ColorTable;
      m_colours.clear();
      m_colourSeen = false;
      m_red = m_green = m_blue = 0;
      return;
    }
    if (skippedDestinations().contains(w)) {
      flushBytes();
      s.destination = Destination::Skip;
      return;
    }

    // Unicode and its fallback.
    if (w == "u") {
      flushBytes();
      m_unicodeFallbackLeft = 0;
      if (!s.chr.hidden)
        appendText(unicodeChar(param));
      m_unicodeFallbackLeft = s.unicodeSkip;
      return;
    }
    if (w == "uc") {
      s.unicodeSkip = std::clamp(param, 0, 16);
      return;
    }

    // Characters.
    if (w == "par" || w == "sect" || w == "row" || w == "page") {
      flushBytes();
      m_unicodeFallbackLeft = 0;
      paragraphBreak();
      return;
    }
    if (w == "line") {
      symbol(QChar::LineSeparator);
      return;
    }
    if (w == "tab" || w == "cell") {
      symbol(u'\t');
      return;
    }
    static const QHash<QByteArray, char16_t> symbols = {
        {"emdash", 0x2014},    {"endash", 0x2013},    {"emspace", 0x2003}, {"enspace", 0x2002},
        {"qmspace", 0x2005},   {"bullet", 0x2022},    {"lquote", 0x2018},  {"rquote", 0x2019},
        {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"zwj", 0x200D},     {"zwnj", 0x200C},
        {"zwbo", 0x200B},      {"ltrmark", 0x200E},   {"rtlmark", 0x200F}};
    if (const auto it = symbols.constFind(w); it != symbols.cend()) {
      symbol(QChar(it.value()));
      return;
    }

    // Document properties.
    if (w == "ansicpg") {
      m_codePage = param;
      return;
    }
    if (w == "ansi") {
      m_codePage = 1252;
      return;
    }
    if (w == "mac") {
      m_codePage = 10000;
      return;
    }
    if (w == "pc") {
      m_codePage = 437;
      return;
    }
    if (w == "pca") {
      m_codePage = 850;
      return;
    }
    if (w == "deff") {
      m_defaultFont = param;
      return;
    }

    // Character formatting.
    CharState &c = s.chr;
    bool charChange = true;
    if (w == "plain") {
      c = CharState{};
    } else if (w == "f") {
      c.font = param;
    } else if (w == "fs") {
      c.halfPoints = hasParam && param > 0 ? std::min(param, 3276) : 24;
    } else if (w == "b") {
      c.bold = on;
    } else if (w == "i") {
      c.italic = on;
    } else if (w == "ul" || w == "uld" || w == "uldash" || w == "uldashd" || w == "uldashdd" || w == "uldb" ||
               w == "ulth" || w == "ulw" || w == "ulwave" || w == "ulhwave" || w == "ululdbwave" ||
               w == "ulthd" || w == "ulthdash" || w == "ulldash" || w == "ulthldash" || w == "ulthdashd" ||
               w == "ulthdashdd") {
      c.underline = on;
    } else if (w == "ulnone") {
      c.underline = false;
    } else if (w == "strike" || w == "striked") {
      c.strikeOut = on;
    } else if (w == "v") {
      c.hidden = on;
    } else if (w == "cf") {
      c.foreground = std::max(param, 0);
    } else if (w == "cb" || w == "highlight" || w == "chcbpat") {
      c.background = std::max(param, 0);
    } else {
      charChange = false;
    }
    if (charChange) {
      flushBytes();
      return;
    }

    // Paragraph formatting.
    if (w == "pard") {
      s.alignment = RtfAlignment::Left;
    } else if (w == "ql") {
      s.alignment = RtfAlignment::Left;
    } else if (w == "qc") {
      s.alignment = RtfAlignment::Center;
    } else if (w == "qr") {
      s.alignment = RtfAlignment::Right;
    } else if (w == "qj" || w == "qd") {
      s.alignment = RtfAlignment::Justify;
    }
    // Everything else (margins, tabs stops, languages...) carries nothing shown here.
  }

  void textByte(unsigned char b) {
    GroupState &s = state();
    if (s.destination == Destination::Skip)
      return;
    if (s.destination == Destination::FontTable) {
      if (m_unicodeFallbackLeft > 0) {
        --m_unicodeFallbackLeft;
        return;
      }
      if (b == ';')
        finishFontEntry();
      else if (m_fontNameOpen)
        m_fonts[m_currentFont].pendingBytes.append(static_cast<char>(b));
      return;
    }
    if (s.destination == Destination::ColorTable) {
      if (b == ';') {
        m_colours.append(m_colourSeen ? QColor(m_red, m_green, m_blue) : QColor());
        m_colourSeen = false;
        m_red = m_green = m_blue = 0;
      }
      return;
    }
    if (m_unicodeFallbackLeft > 0) {
      --m_unicodeFallbackLeft;
      return;
    }
    if (s.chr.hidden)
      return;
    const int codePage = currentCodePage();
    if (m_pendingCodePage != codePage)
      flushBytes();
    m_pendingCodePage = codePage;
    m_bytes.append(static_cast<char>(b));
  }

  void symbol(QChar ch) {
    flushBytes();
    if (state().destination == Destination::FontTable && m_fontNameOpen) {
      if (m_unicodeFallbackLeft > 0) {
        --m_unicodeFallbackLeft;
        return;
      }
      flushFontName();
      m_fonts[m_currentFont].name += ch;
      return;
    }
    if (state().destination != Destination::Text)
      return;
    if (m_unicodeFallbackLeft > 0) {
      --m_unicodeFallbackLeft;
      return;
    }
    if (state().chr.hidden)
      return;
    appendChar(ch);
  }

  void consumeFallback() {
    if (m_unicodeFallbackLeft > 0)
      --m_unicodeFallbackLeft;
  }

  int currentCodePage() {
    const CharState &c = state().chr;
    const int font = c.font >= 0 ? c.font : m_defaultFont;
    if (const auto it = m_fonts.constFind(font); it != m_fonts.cend()) {
      const int cp = codepage::codePageOfCharset(it->charset);
      if (cp > 0)
        return cp;
    }
    return m_codePage;
  }

  void flushBytes() {
    if (m_bytes.isEmpty())
      return;
    const QString text = codepage::decodeWindowsCodePage(m_pendingCodePage, m_bytes);
    m_bytes.clear();
    appendText(text);
  }

  void appendChar(QChar ch) {
    if (state().destination != Destination::Text || state().chr.hidden)
      return;
    appendText(QString(ch));
  }

  static QString unicodeChar(int code) {
    if (code < 0)
      code += 65536;
    if (code < 0 || code > 0xFFFF)
      return {};
    return QString(QChar(static_cast<char16_t>(code)));
  }

  void appendText(const QString &text) {
    if (m_paragraphPending) {
      m_doc.paragraphs.append(RtfParagraph{});
      m_paragraphPending = false;
    }
    const RtfCharFormat f = resolvedFormat();
    if (!m_run.text.isEmpty() && !(m_run.format == f))
      flushRun();
    if (m_run.text.isEmpty())
      m_run.format = f;
    m_run.text += text;
  }

  void flushRun() {
    if (m_run.text.isEmpty())
      return;
    QVector<RtfRun> &runs = m_doc.paragraphs.last().runs;
    if (!runs.isEmpty() && runs.last().format == m_run.format)
      runs.last().text += m_run.text;
    else
      runs.append(std::move(m_run));
    m_run = RtfRun{};
  }

  // A \par ends the paragraph; the next one begins only when something follows, so
  // the \par that word processors put after the last paragraph adds no empty line.
  void paragraphBreak() {
    if (state().destination != Destination::Text)
      return;
    flushRun();
    if (m_paragraphPending)
      m_doc.paragraphs.append(RtfParagraph{});
    m_doc.paragraphs.last().alignment = state().alignment;
    m_paragraphPending = true;
  }

  RtfCharFormat resolvedFormat() {
    const CharState &c = state().chr;
    RtfCharFormat f;
    const int font = c.font >= 0 ? c.font : m_defaultFont;
    if (const auto it = m_fonts.constFind(font); it != m_fonts.cend())
      f.family = it->name;
    f.pointSize = c.halfPoints / 2.0;
    f.bold = c.bold;
    f.italic = c.italic;
    f.underline = c.underline;
    f.strikeOut = c.strikeOut;
    if (c.foreground > 0 && c.foreground < m_colours.size())
      f.foreground = m_colours.at(c.foreground);
    if (c.background > 0 && c.background < m_colours.size())
      f.background = m_colours.at(c.background);
    return f;
  }

  void flushFontName() {
    FontEntry &e = m_fonts[m_currentFont];
    if (e.pendingBytes.isEmpty())
      return;
    int cp = codepage::codePageOfCharset(e.charset);
    if (cp <= 0)
      cp = m_codePage;
    e.name += codepage::decodeWindowsCodePage(cp, e.pendingBytes);
    e.pendingBytes.clear();
  }

  void finishFontEntry() {
    if (!m_fontNameOpen)
      return;
    flushFontName();
    FontEntry &e = m_fonts[m_currentFont];
    e.name = e.name.trimmed();
    m_fontNameOpen = false;
  }

  static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static int hexValue(char c) {
    if (c >= '0' && c <= '9')
      return c - '0';
    if (c >= 'a' && c <= 'f')
      return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
      return c - 'A' + 10;
    return -1;
  }

  const QByteArray &m_in;
  qsizetype m_pos = 0;
  std::vector<GroupState> m_stack;
  long long m_extraDepth = 0;

  int m_codePage = 1252;
  int m_defaultFont = 0;
  QHash<int, FontEntry> m_fonts;
  int m_currentFont = -2;
  bool m_fontNameOpen = false;
  QVector<QColor> m_colours;
  bool m_colourSeen = false;
  int m_red = 0, m_green = 0, m_blue = 0;

  int m_unicodeFallbackLeft = 0;
  QByteArray m_bytes;
  int m_pendingCodePage = 1252;
  RtfRun m_run;
  bool m_paragraphPending = false;
  RtfAlignment m_endAlignment = RtfAlignment::Left;
  RtfDocument m_doc;
};

} // namespace

bool isRtfContent(const QByteArray &bytes) {
  return bytes.startsWith("{\\rtf");
}

RtfDocument readRtf(const QByteArray &bytes) {
  return RtfParser(bytes).run();
}

} // namespace orlavo
