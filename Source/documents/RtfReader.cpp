#include "documents/RtfReader.h"

#include "documents/CodePage.h"

#include <QHash>

#include <algorithm>
#include <initializer_list>
#include <span>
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
constexpr const char *kSkippedDestinations[] = {"stylesheet",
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
                                                "mhtmltag"};

// A control word as the handlers see it: its parameter, and the value its table entry
// adds (a character, a code page, an alignment...).
struct ControlWord {
  bool hasParam = false;
  int param = 0;
  int arg = 0;
  // Toggles: "\b" and "\b1" switch on, "\b0" switches off.
  bool on() const { return !hasParam || param != 0; }
};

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
    if (m_pos >= m_in.size())
      return;
    const char c = m_in.at(m_pos);
    if (isLetter(c)) {
      readControlWord();
      return;
    }
    ++m_pos;
    controlSymbol(c);
  }

  // A letter sequence, an optional signed number and the space that may end it.
  void readControlWord() {
    const qsizetype n = m_in.size();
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
  }

  void controlSymbol(char c) {
    const qsizetype n = m_in.size();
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

  void controlWord(const QByteArray &word, bool hasParam, int param) {
    // Text read so far takes the formatting from before this word.
    flushBytes();
    const QHash<QByteArray, Action> &actions = actionsIn(state().destination);
    if (const auto it = actions.constFind(word); it != actions.cend())
      (this->*(it->handler))(ControlWord{hasParam, param, it->arg});
  }

  // What a control word does, by destination. Words a destination does not list
  // carry nothing shown there (margins, tab stops, languages...).
  using Handler = void (RtfParser::*)(const ControlWord &);
  struct Action {
    Handler handler;
    int arg = 0;
  };
  struct WordAction {
    const char *word;
    Action action;
  };
  static const WordAction kAnyWords[];
  static const WordAction kFontTableWords[];
  static const WordAction kColourTableWords[];
  static const WordAction kTextWords[];

  static QHash<QByteArray, Action> actionTable(std::initializer_list<std::span<const WordAction>> parts,
                                               bool withSkipped) {
    QHash<QByteArray, Action> table;
    if (withSkipped)
      for (const char *w : kSkippedDestinations)
        table.insert(QByteArray(w), Action{&RtfParser::skipDestination});
    for (const std::span<const WordAction> part : parts)
      for (const WordAction &wa : part)
        table.insert(QByteArray(wa.word), wa.action);
    return table;
  }

  static const QHash<QByteArray, Action> &actionsIn(Destination d);

  // Binary data follows; it is never text, whatever the destination.
  void skipBinary(const ControlWord &cw) {
    const qsizetype len = cw.hasParam && cw.param > 0 ? cw.param : 0;
    m_pos = std::min(m_in.size(), m_pos + len);
  }

  void skipDestination(const ControlWord &) { state().destination = Destination::Skip; }

  void setUnicodeSkip(const ControlWord &cw) { state().unicodeSkip = std::clamp(cw.param, 0, 16); }

  // Font table: "\fN \fcharsetN name;" entries.
  void fontTableFont(const ControlWord &cw) {
    finishFontEntry();
    m_currentFont = cw.hasParam ? std::max(cw.param, 0) : 0;
    m_fonts[m_currentFont] = FontEntry{};
    m_fontNameOpen = true;
  }

  void fontTableCharset(const ControlWord &cw) {
    if (m_fontNameOpen)
      m_fonts[m_currentFont].charset = cw.param;
  }

  void fontTableUnicode(const ControlWord &cw) {
    if (!m_fontNameOpen)
      return;
    flushFontName();
    m_fonts[m_currentFont].name += unicodeChar(cw.param);
    m_unicodeFallbackLeft = state().unicodeSkip;
  }

  // Colour table: "\redN\greenN\blueN;" entries; arg 0, 1, 2 names the component.
  void colourComponent(const ControlWord &cw) {
    int *component[] = {&m_red, &m_green, &m_blue};
    *component[cw.arg] = std::clamp(cw.param, 0, 255);
    m_colourSeen = true;
  }

  void openFontTable(const ControlWord &) {
    state().destination = Destination::FontTable;
    m_currentFont = -2;
  }

  void openColourTable(const ControlWord &) {
    state().destination = Destination::ColorTable;
    m_colours.clear();
    m_colourSeen = false;
    m_red = m_green = m_blue = 0;
  }

  void unicodeText(const ControlWord &cw) {
    m_unicodeFallbackLeft = 0;
    if (!state().chr.hidden)
      appendText(unicodeChar(cw.param));
    m_unicodeFallbackLeft = state().unicodeSkip;
  }

  void endParagraph(const ControlWord &) {
    m_unicodeFallbackLeft = 0;
    paragraphBreak();
  }

  void insertSymbol(const ControlWord &cw) { symbol(QChar(static_cast<char16_t>(cw.arg))); }

  void setCodePage(const ControlWord &cw) { m_codePage = cw.arg; }
  void setCodePageNumber(const ControlWord &cw) { m_codePage = cw.param; }
  void setDefaultFont(const ControlWord &cw) { m_defaultFont = cw.param; }

  void plain(const ControlWord &) { state().chr = CharState{}; }
  void setFont(const ControlWord &cw) { state().chr.font = cw.param; }
  void setFontSize(const ControlWord &cw) {
    state().chr.halfPoints = cw.hasParam && cw.param > 0 ? std::min(cw.param, 3276) : 24;
  }
  void setBold(const ControlWord &cw) { state().chr.bold = cw.on(); }
  void setItalic(const ControlWord &cw) { state().chr.italic = cw.on(); }
  void setUnderline(const ControlWord &cw) { state().chr.underline = cw.on(); }
  void clearUnderline(const ControlWord &) { state().chr.underline = false; }
  void setStrikeOut(const ControlWord &cw) { state().chr.strikeOut = cw.on(); }
  void setHidden(const ControlWord &cw) { state().chr.hidden = cw.on(); }
  void setForeground(const ControlWord &cw) { state().chr.foreground = std::max(cw.param, 0); }
  void setBackground(const ControlWord &cw) { state().chr.background = std::max(cw.param, 0); }

  void setAlignment(const ControlWord &cw) { state().alignment = static_cast<RtfAlignment>(cw.arg); }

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

const RtfParser::WordAction RtfParser::kAnyWords[] = {{"bin", {&RtfParser::skipBinary}}};

const RtfParser::WordAction RtfParser::kFontTableWords[] = {
    {"f", {&RtfParser::fontTableFont}},
    {"fcharset", {&RtfParser::fontTableCharset}},
    {"u", {&RtfParser::fontTableUnicode}},
    {"uc", {&RtfParser::setUnicodeSkip}},
};

const RtfParser::WordAction RtfParser::kColourTableWords[] = {
    {"red", {&RtfParser::colourComponent, 0}},
    {"green", {&RtfParser::colourComponent, 1}},
    {"blue", {&RtfParser::colourComponent, 2}},
};

constexpr int kLeft = static_cast<int>(RtfAlignment::Left);

const RtfParser::WordAction RtfParser::kTextWords[] = {
    // Destinations and document properties.
    {"fonttbl", {&RtfParser::openFontTable}},
    {"colortbl", {&RtfParser::openColourTable}},
    {"ansicpg", {&RtfParser::setCodePageNumber}},
    {"ansi", {&RtfParser::setCodePage, 1252}},
    {"mac", {&RtfParser::setCodePage, 10000}},
    {"pc", {&RtfParser::setCodePage, 437}},
    {"pca", {&RtfParser::setCodePage, 850}},
    {"deff", {&RtfParser::setDefaultFont}},
    // Characters.
    {"u", {&RtfParser::unicodeText}},
    {"uc", {&RtfParser::setUnicodeSkip}},
    {"par", {&RtfParser::endParagraph}},
    {"sect", {&RtfParser::endParagraph}},
    {"row", {&RtfParser::endParagraph}},
    {"page", {&RtfParser::endParagraph}},
    {"line", {&RtfParser::insertSymbol, QChar::LineSeparator}},
    {"tab", {&RtfParser::insertSymbol, u'\t'}},
    {"cell", {&RtfParser::insertSymbol, u'\t'}},
    {"emdash", {&RtfParser::insertSymbol, 0x2014}},
    {"endash", {&RtfParser::insertSymbol, 0x2013}},
    {"emspace", {&RtfParser::insertSymbol, 0x2003}},
    {"enspace", {&RtfParser::insertSymbol, 0x2002}},
    {"qmspace", {&RtfParser::insertSymbol, 0x2005}},
    {"bullet", {&RtfParser::insertSymbol, 0x2022}},
    {"lquote", {&RtfParser::insertSymbol, 0x2018}},
    {"rquote", {&RtfParser::insertSymbol, 0x2019}},
    {"ldblquote", {&RtfParser::insertSymbol, 0x201C}},
    {"rdblquote", {&RtfParser::insertSymbol, 0x201D}},
    {"zwj", {&RtfParser::insertSymbol, 0x200D}},
    {"zwnj", {&RtfParser::insertSymbol, 0x200C}},
    {"zwbo", {&RtfParser::insertSymbol, 0x200B}},
    {"ltrmark", {&RtfParser::insertSymbol, 0x200E}},
    {"rtlmark", {&RtfParser::insertSymbol, 0x200F}},
    // Character formatting.
    {"plain", {&RtfParser::plain}},
    {"f", {&RtfParser::setFont}},
    {"fs", {&RtfParser::setFontSize}},
    {"b", {&RtfParser::setBold}},
    {"i", {&RtfParser::setItalic}},
    {"ul", {&RtfParser::setUnderline}},
    {"uld", {&RtfParser::setUnderline}},
    {"uldash", {&RtfParser::setUnderline}},
    {"uldashd", {&RtfParser::setUnderline}},
    {"uldashdd", {&RtfParser::setUnderline}},
    {"uldb", {&RtfParser::setUnderline}},
    {"ulth", {&RtfParser::setUnderline}},
    {"ulw", {&RtfParser::setUnderline}},
    {"ulwave", {&RtfParser::setUnderline}},
    {"ulhwave", {&RtfParser::setUnderline}},
    {"ululdbwave", {&RtfParser::setUnderline}},
    {"ulthd", {&RtfParser::setUnderline}},
    {"ulthdash", {&RtfParser::setUnderline}},
    {"ulldash", {&RtfParser::setUnderline}},
    {"ulthldash", {&RtfParser::setUnderline}},
    {"ulthdashd", {&RtfParser::setUnderline}},
    {"ulthdashdd", {&RtfParser::setUnderline}},
    {"ulnone", {&RtfParser::clearUnderline}},
    {"strike", {&RtfParser::setStrikeOut}},
    {"striked", {&RtfParser::setStrikeOut}},
    {"v", {&RtfParser::setHidden}},
    {"cf", {&RtfParser::setForeground}},
    {"cb", {&RtfParser::setBackground}},
    {"highlight", {&RtfParser::setBackground}},
    {"chcbpat", {&RtfParser::setBackground}},
    // Paragraph formatting.
    {"pard", {&RtfParser::setAlignment, kLeft}},
    {"ql", {&RtfParser::setAlignment, kLeft}},
    {"qc", {&RtfParser::setAlignment, static_cast<int>(RtfAlignment::Center)}},
    {"qr", {&RtfParser::setAlignment, static_cast<int>(RtfAlignment::Right)}},
    {"qj", {&RtfParser::setAlignment, static_cast<int>(RtfAlignment::Justify)}},
    {"qd", {&RtfParser::setAlignment, static_cast<int>(RtfAlignment::Justify)}},
};

const QHash<QByteArray, RtfParser::Action> &RtfParser::actionsIn(Destination d) {
  static const QHash<QByteArray, Action> skip = actionTable({kAnyWords}, false);
  static const QHash<QByteArray, Action> fontTable = actionTable({kAnyWords, kFontTableWords}, true);
  static const QHash<QByteArray, Action> colourTable = actionTable({kAnyWords, kColourTableWords}, false);
  static const QHash<QByteArray, Action> text = actionTable({kAnyWords, kTextWords}, true);
  switch (d) {
  case Destination::Skip:
    return skip;
  case Destination::FontTable:
    return fontTable;
  case Destination::ColorTable:
    return colourTable;
  case Destination::Text:
    break;
  }
  return text;
}

} // namespace

bool isRtfContent(const QByteArray &bytes) {
  return bytes.startsWith("{\\rtf");
}

RtfDocument readRtf(const QByteArray &bytes) {
  return RtfParser(bytes).run();
}

} // namespace orlavo
