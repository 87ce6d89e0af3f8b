/*
 * Parses RTF bytes into an RtfDocument in a single pass. RtfParser walks the bytes and keeps a
 * stack of GroupState: each '{' copies the top state and each '}' pops it. Control words are
 * looked up in an action table chosen by the current destination, and their handlers change the
 * top state or emit text. Text bytes are buffered under one encoding and decoded by flushBytes;
 * the decoded text joins m_run, which flushRun appends to the last paragraph. The font and colour
 * tables fill m_fonts and m_colours, which later runs look up by number.
 */
#include "documents/RtfReader.h"

#include "documents/CodePage.h"

#include <QHash>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace orlavo {

namespace {

// Groups deeper than this share the state of the deepest kept group; the count goes
// on, so braces still pair up. Keeps memory bounded for hostile input.
constexpr int kMaxKeptDepth = 20000;
// A longer letter sequence is cut at 32: with 40 letters, the first 32 form the word and the other
// 8 are then read as text bytes.
constexpr int kMaxControlWordLength = 32;

// Where text bytes go: Text to the document, FontTable and ColorTable into their tables, Skip
// nowhere.
enum class Destination { Text, Skip, FontTable, ColorTable };

// What a run declares of its text: the last of \ltrch, \rtlch, \loch, \hich and \dbch.
enum class RunSet : std::uint8_t { LeftToRight, RightToLeft, LowAnsi, HighAnsi, DoubleByte };

// The associated properties (\af, \afs, \ab, \ai...) given for one kind of run; what
// they leave unset is taken from the regular properties.
struct AssociatedProps {
  // An empty optional means the run shows the regular property instead.
  std::optional<int> font;
  std::optional<int> halfPoints;
  std::optional<int> foreground;
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> caps;
  std::optional<bool> underline;
  std::optional<bool> strikeOut;
};

// The character formatting in force. It is copied with its group, so a '}' undoes every change
// made inside that group.
struct CharState {
  int font = -1; // font table number; -1 = the document's default font
  // Half-points, as \fs gives them: 24 shows as 12 pt.
  int halfPoints = 24;
  bool bold = false;
  bool italic = false;
  bool caps = false;
  bool smallCaps = false; // shown as capitals too: the editor has no smaller ones to show
  bool underline = false;
  bool strikeOut = false;
  bool hidden = false;
  int foreground = 0; // colour table index; 0 = automatic
  int background = 0;
  RunSet runSet = RunSet::LeftToRight;
  // Right-to-left and double-byte runs show their associated properties; left-to-
  // right single-byte runs show the regular ones, whatever associated ones they carry.
  AssociatedProps rightToLeft;
  AssociatedProps doubleByte;

  // LowAnsi, HighAnsi and LeftToRight runs have no associated set, so associated words given while
  // one of them is declared are dropped by setAssociated.
  const AssociatedProps *associated() const {
    switch (runSet) {
    case RunSet::RightToLeft:
      return &rightToLeft;
    case RunSet::DoubleByte:
      return &doubleByte;
    case RunSet::LeftToRight:
    case RunSet::LowAnsi:
    case RunSet::HighAnsi:
      break;
    }
    return nullptr;
  }
  // The non-const overload reuses the const one; the pointer it returns is into this same object.
  AssociatedProps *associated() { return const_cast<AssociatedProps *>(std::as_const(*this).associated()); }
};

// The properties a run shows.
struct ShownProps {
  int font;
  int halfPoints;
  int foreground;
  bool bold;
  bool italic;
  bool caps;
  bool underline;
  bool strikeOut;
};

// Each property comes from the associated set when that set gives one, else from the regular
// state. For example, after \rtlch\ab a run shows bold even with \b0, while after \ltrch the same
// state shows it not bold. Small capitals count as capitals unless an associated caps value
// overrides them.
ShownProps shownProps(const CharState &c) {
  // An empty set used for run kinds without associated properties, so every value_or falls back to
  // the regular value.
  static const AssociatedProps none;
  const AssociatedProps *found = c.associated();
  const AssociatedProps &a = found ? *found : none;
  return ShownProps{a.font.value_or(c.font),
                    a.halfPoints.value_or(c.halfPoints),
                    a.foreground.value_or(c.foreground),
                    a.bold.value_or(c.bold),
                    a.italic.value_or(c.italic),
                    a.caps.value_or(c.caps || c.smallCaps),
                    a.underline.value_or(c.underline),
                    a.strikeOut.value_or(c.strikeOut)};
}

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
  bool symbol = false; // the Symbol font, with its own encoding
};

// How the bytes of a run are decoded.
struct Encoding {
  // Bytes stay in one buffer only while this compares equal; a change of encoding flushes them
  // under the old one.
  int codePage = 1252;
  bool symbol = false;
  bool operator==(const Encoding &) const = default;
};

// The Symbol font's encoding from 0x20 to 0xFF (Greek letters, mathematical signs,
// arrows, the bullet at 0xB7). 0 marks a byte it leaves to Windows-1252.
constexpr char16_t kSymbolFont[224] = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B, 0x002C,
    0x2212, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039,
    0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6,
    0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3,
    0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F, 0x203E,
    0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC,
    0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6,
    0x007B, 0x007C, 0x007D, 0x223C, 0,      0,      0,      0,      0,      0,      0,      0,      0,
    0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
    0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      0x20AC, 0x03D2,
    0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192,
    0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248,
    0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A,
    0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209, 0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F,
    0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA, 0x2329, 0x00AE,
    0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,
    0,      0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB,
    0x23AC, 0x23AD, 0};

// A byte of the Symbol font; 0 when the font leaves it to Windows-1252.
char16_t symbolFontChar(unsigned char b) {
  // The table starts at 0x20, so byte 0x41 reads entry 0x21; bytes below 0x20 are never Symbol
  // characters.
  return b >= 0x20 ? kSymbolFont[b - 0x20] : 0;
}

// Each byte is decoded on its own: from the Symbol table when it has an entry, else as
// Windows-1252.
QString decodeSymbolFont(const QByteArray &bytes) {
  QString text;
  text.reserve(bytes.size());
  for (const char b : bytes) {
    const char16_t c = symbolFontChar(static_cast<unsigned char>(b));
    text += c ? QString(QChar(c)) : codepage::decodeWindows1252(QByteArray(1, b));
  }
  return text;
}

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
                                                "mhtmltag",
                                                "nonesttables"};

// A control word as the handlers see it: its parameter, and the value its table entry
// adds (a character, a code page, an alignment...).
struct ControlWord {
  bool hasParam = false;
  // Clamped to the int range by readControlWord; 0 when hasParam is false.
  int param = 0;
  int arg = 0;
  // Toggles: "\b" and "\b1" switch on, "\b0" switches off.
  bool on() const { return !hasParam || param != 0; }
};

// A parser serves one call of run: run appends to m_doc and m_stack and never resets them.
class RtfParser {
public:
  // m_in refers to the caller's bytes, so they must outlive the parser; readRtf keeps them alive
  // for the whole call.
  explicit RtfParser(const QByteArray &bytes) : m_in(bytes) {}

  RtfDocument run() {
    // The document starts with one empty paragraph, and the stack starts with a base state below
    // the document's own group; closeGroup never pops that base state.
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
      // Raw line ends and nulls are not text; line breaks come only from control words such as
      // \par and \line.
      case '\r':
      case '\n':
      case '\0':
        break;
      default:
        textByte(static_cast<unsigned char>(c));
        break;
      }
    }
    // Bytes and the run still buffered go to the last paragraph. When the input ended after a
    // \par, the pending paragraph is never opened and the last paragraph already has its
    // alignment; otherwise that paragraph takes m_endAlignment.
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
    // Groups beyond the kept depth close first, without touching the stack.
    if (m_extraDepth > 0) {
      --m_extraDepth;
      return true;
    }
    // A font entry left without its ';' is finished when the font table's group closes.
    if (state().destination == Destination::FontTable)
      finishFontEntry();
    if (m_stack.size() <= 1)
      return true; // a stray closing brace before the document's group
    // Size 2 means the document's own group is closing; its alignment is what the last paragraph
    // gets when no \par follows.
    if (m_stack.size() == 2)
      m_endAlignment = state().alignment;
    m_stack.pop_back();
    // Returning false after popping down to the base state ends reading, so anything after the
    // document's closing brace is ignored.
    return m_stack.size() > 1;
  }

  void controlSequence() {
    // m_sequenceStart marks the backslash, which lets nestedTableProperties tell whether its word
    // directly follows \*. A backslash at the very end of the input is dropped.
    m_sequenceStart = m_pos - 1;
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
    // A '-' counts only when a digit follows: in "\b-" the word b has no parameter and the '-' is
    // read as text.
    if (m_pos < n && m_in.at(m_pos) == '-' && m_pos + 1 < n && isDigit(m_in.at(m_pos + 1))) {
      negative = true;
      ++m_pos;
    }
    int digits = 0;
    while (m_pos < n && isDigit(m_in.at(m_pos))) {
      // Only the first ten digits are added, so param cannot overflow; later digits are consumed
      // and ignored. The value is then clamped to the int range: \fs99999999999 keeps 9999999999,
      // which clamps to 2147483647.
      if (digits < 10)
        param = param * 10 + (m_in.at(m_pos) - '0');
      ++digits;
      ++m_pos;
      hasParam = true;
    }
    // The single space that ends a control word belongs to the word and is not text.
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
      // \' takes up to two hex digits: "\'4" followed by a non-hex character gives byte 4, and \'
      // with no digit adds nothing. Unlike control words, it does not flush, so consecutive \'hh
      // bytes stay in one buffer and a double-byte code page sees its pairs together.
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
      // Escaped braces and backslashes are ordinary text bytes.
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
      // Optional destinations carry nothing the editor shows, nested table rows aside.
      flushBytes();
      // The destination before the mark and the position just after it are saved so that a
      // \nesttableprops right after the mark can switch back to Text; otherwise the whole group is
      // skipped.
      m_beforeOptional = state().destination;
      m_optionalMarkEnd = m_pos;
      state().destination = Destination::Skip;
      break;
    // A backslash before a raw line end acts as \par, and one before a raw tab acts as \tab.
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
    // An unknown word does nothing. The handler also gets the entry's arg, so one handler serves
    // several words, such as insertSymbol for every dash and quote.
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
  static const WordAction kSkipWords[];
  static const WordAction kFontTableWords[];
  static const WordAction kColourTableWords[];
  static const WordAction kTextWords[];

  // Later inserts overwrite earlier ones: the skipped destinations go in first, then the parts in
  // order, so a part can take over a word that the skipped list also names.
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
    // \binN skips N raw bytes, stopping at the end of the input; without a positive parameter
    // nothing is skipped.
    const qsizetype len = cw.hasParam && cw.param > 0 ? cw.param : 0;
    m_pos = std::min(m_in.size(), m_pos + len);
  }

  // The group's closing brace restores the destination saved on the stack.
  void skipDestination(const ControlWord &) { state().destination = Destination::Skip; }

  void setUnicodeSkip(const ControlWord &cw) { state().unicodeSkip = std::clamp(cw.param, 0, 16); }

  // Font table: "\fN \fcharsetN name;" entries.
  void fontTableFont(const ControlWord &cw) {
    // A new \f finishes the previous entry even when that entry has no ';'. A negative number
    // becomes 0, and a repeated number replaces the earlier entry.
    finishFontEntry();
    m_currentFont = cw.hasParam ? std::max(cw.param, 0) : 0;
    m_fonts[m_currentFont] = FontEntry{};
    m_fontNameOpen = true;
  }

  void fontTableCharset(const ControlWord &cw) {
    // Ignored between entries, once ';' has closed the name.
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
    // arg picks red, green or blue; a component without a parameter sets 0.
    int *component[] = {&m_red, &m_green, &m_blue};
    *component[cw.arg] = std::clamp(cw.param, 0, 255);
    m_colourSeen = true;
  }

  void openFontTable(const ControlWord &) {
    state().destination = Destination::FontTable;
    // -2 stands for no entry yet; font words and name bytes check m_fontNameOpen, which stays
    // false until the first \f.
    m_currentFont = -2;
  }

  void openColourTable(const ControlWord &) {
    state().destination = Destination::ColorTable;
    // Each \colortbl starts a new table. A ';' with no components adds an invalid, automatic
    // colour, so "\colortbl;\red255\green0\blue0;" gives [automatic, red] and \cf1 shows red.
    m_colours.clear();
    m_colourSeen = false;
    m_red = m_green = m_blue = 0;
  }

  void unicodeText(const ControlWord &cw) {
    m_unicodeFallbackLeft = 0;
    if (!state().chr.hidden)
      appendText(shownUnicodeChar(cw.param));
    m_unicodeFallbackLeft = state().unicodeSkip;
  }

  // Word writes a Symbol font character as U+F0xx, a private-use character that
  // only that font draws; the text shows the character the font draws there.
  QString shownUnicodeChar(int code) const {
    QString text = unicodeChar(code);
    const char16_t c = text.isEmpty() ? 0 : text.at(0).unicode();
    if (c >= 0xF020 && c <= 0xF0FF) {
      const FontEntry *font = shownFont();
      if (const char16_t mapped = font && font->symbol ? symbolFontChar(c & 0xFF) : 0)
        text = QString(QChar(mapped));
    }
    return text;
  }

  // \par, \sect, \row, \page and \nestrow all end a paragraph here.
  void endParagraph(const ControlWord &) {
    m_unicodeFallbackLeft = 0;
    paragraphBreak();
  }

  void insertSymbol(const ControlWord &cw) { symbol(QChar(static_cast<char16_t>(cw.arg))); }

  // \ansi, \mac, \pc and \pca give the code page in the table's arg; \ansicpg gives it as its
  // parameter.
  void setCodePage(const ControlWord &cw) { m_codePage = cw.arg; }
  void setCodePageNumber(const ControlWord &cw) { m_codePage = cw.param; }
  // \deffN names the font that runs with font number -1 show, that is after \plain or before any
  // \f.
  void setDefaultFont(const ControlWord &cw) { m_defaultFont = cw.param; }

  // Resets all character formatting, including the run kind and both associated sets, but leaves
  // the paragraph alignment.
  void plain(const ControlWord &) { state().chr = CharState{}; }
  void setFont(const ControlWord &cw) { state().chr.font = cw.param; }
  // Without a positive parameter the size returns to 24 half-points (12 pt); larger values are
  // capped at 3276 half-points.
  void setFontSize(const ControlWord &cw) {
    state().chr.halfPoints = cw.hasParam && cw.param > 0 ? std::min(cw.param, 3276) : 24;
  }
  void setBold(const ControlWord &cw) { state().chr.bold = cw.on(); }
  void setItalic(const ControlWord &cw) { state().chr.italic = cw.on(); }
  void setUnderline(const ControlWord &cw) { state().chr.underline = cw.on(); }
  void clearUnderline(const ControlWord &) { state().chr.underline = false; }
  void setStrikeOut(const ControlWord &cw) { state().chr.strikeOut = cw.on(); }
  void setHidden(const ControlWord &cw) { state().chr.hidden = cw.on(); }
  // A negative index becomes 0, the automatic colour.
  void setForeground(const ControlWord &cw) { state().chr.foreground = std::max(cw.param, 0); }
  void setBackground(const ControlWord &cw) { state().chr.background = std::max(cw.param, 0); }

  // The alignment comes from the table's arg; \pard resets it to Left.
  void setAlignment(const ControlWord &cw) { state().alignment = static_cast<RtfAlignment>(cw.arg); }

  void setCaps(const ControlWord &cw) { state().chr.caps = cw.on(); }
  void setSmallCaps(const ControlWord &cw) { state().chr.smallCaps = cw.on(); }
  void setRunSet(const ControlWord &cw) { state().chr.runSet = static_cast<RunSet>(cw.arg); }

  // Associated properties go to the kind of run the text so far declares.
  template <typename T> void setAssociated(std::optional<T> AssociatedProps::*property, T value) {
    // For example, \ab after \loch is dropped, since low-ANSI runs have no associated set.
    if (AssociatedProps *a = state().chr.associated())
      a->*property = value;
  }
  void setAssociatedFont(const ControlWord &cw) { setAssociated(&AssociatedProps::font, cw.param); }
  void setAssociatedSize(const ControlWord &cw) {
    setAssociated(&AssociatedProps::halfPoints, cw.hasParam && cw.param > 0 ? std::min(cw.param, 3276) : 24);
  }
  void setAssociatedForeground(const ControlWord &cw) {
    setAssociated(&AssociatedProps::foreground, std::max(cw.param, 0));
  }
  void setAssociatedBold(const ControlWord &cw) { setAssociated(&AssociatedProps::bold, cw.on()); }
  void setAssociatedItalic(const ControlWord &cw) { setAssociated(&AssociatedProps::italic, cw.on()); }
  void setAssociatedCaps(const ControlWord &cw) { setAssociated(&AssociatedProps::caps, cw.on()); }
  void setAssociatedUnderline(const ControlWord &cw) { setAssociated(&AssociatedProps::underline, cw.on()); }
  void clearAssociatedUnderline(const ControlWord &) { setAssociated(&AssociatedProps::underline, false); }
  void setAssociatedStrikeOut(const ControlWord &cw) { setAssociated(&AssociatedProps::strikeOut, cw.on()); }

  // "{\*\nesttableprops ... \nestrow}" ends a nested table's row: read it where
  // text is read, although it is marked optional.
  void nestedTableProperties(const ControlWord &) {
    // This acts only when the word comes straight after \* and text was being read before the
    // mark; then \nestcell and \nestrow inside the group act as they do in text. The word is
    // looked up only while the destination is Skip, which \* has just set.
    if (m_sequenceStart == m_optionalMarkEnd && m_beforeOptional == Destination::Text)
      state().destination = Destination::Text;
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
      // A ';' ends the font entry; bytes before any \f, or after an entry's ';', are dropped.
      if (b == ';')
        finishFontEntry();
      else if (m_fontNameOpen)
        m_fonts[m_currentFont].pendingBytes.append(static_cast<char>(b));
      return;
    }
    if (s.destination == Destination::ColorTable) {
      // Only ';' matters in the colour table; the components come from control words.
      if (b == ';') {
        m_colours.append(m_colourSeen ? QColor(m_red, m_green, m_blue) : QColor());
        m_colourSeen = false;
        m_red = m_green = m_blue = 0;
      }
      return;
    }
    // Fallback bytes are dropped before the hidden test, so hidden text uses them up the same way.
    if (m_unicodeFallbackLeft > 0) {
      --m_unicodeFallbackLeft;
      return;
    }
    if (s.chr.hidden)
      return;
    // Bytes collect while the encoding stays the same; a switch to a font with another charset
    // flushes the earlier bytes under their own code page.
    const Encoding encoding = currentEncoding();
    if (m_pendingEncoding != encoding)
      flushBytes();
    m_pendingEncoding = encoding;
    m_bytes.append(static_cast<char>(b));
  }

  void symbol(QChar ch) {
    // Buffered bytes go first so that the text keeps its order.
    flushBytes();
    // In a font name the symbol is added as it is, after the name bytes before it have been
    // decoded.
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

  // The font table entry of the font the run shows, or null.
  const FontEntry *shownFont() const {
    // Font number -1 means m_defaultFont. A number missing from the table gives null, and the run
    // then has no family.
    const int font = shownProps(m_stack.back().chr).font;
    const auto it = m_fonts.constFind(font >= 0 ? font : m_defaultFont);
    return it != m_fonts.cend() ? &*it : nullptr;
  }

  // Symbol font bytes use the Symbol table. Otherwise the font's charset gives the code page when
  // codePageOfCharset returns a positive one, and the document's code page from \ansi, \ansicpg
  // and similar words is the last choice.
  Encoding currentEncoding() const {
    if (const FontEntry *font = shownFont()) {
      if (font->symbol)
        return Encoding{.codePage = 1252, .symbol = true};
      const int cp = codepage::codePageOfCharset(font->charset);
      if (cp > 0)
        return Encoding{cp};
    }
    return Encoding{m_codePage};
  }

  void flushBytes() {
    if (m_bytes.isEmpty())
      return;
    // The bytes are decoded with the encoding they were buffered under, not the current one.
    const QString text = m_pendingEncoding.symbol
                             ? decodeSymbolFont(m_bytes)
                             : codepage::decodeWindowsCodePage(m_pendingEncoding.codePage, m_bytes);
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
    // A paragraph left pending by \par is opened only here, when text really follows.
    if (m_paragraphPending) {
      m_doc.paragraphs.append(RtfParagraph{});
      m_paragraphPending = false;
    }
    const ShownProps shown = shownProps(state().chr);
    const RtfCharFormat f = resolvedFormat(shown);
    // A format change closes the current run, and an empty run takes the new format.
    if (!m_run.text.isEmpty() && !(m_run.format == f))
      flushRun();
    if (m_run.text.isEmpty())
      m_run.format = f;
    // Capitals are applied to the text itself, since RtfCharFormat has no caps attribute.
    m_run.text += shown.caps ? text.toUpper() : text;
  }

  void flushRun() {
    if (m_run.text.isEmpty())
      return;
    QVector<RtfRun> &runs = m_doc.paragraphs.last().runs;
    // Runs with equal formats merge across flushes, so a group that changes nothing visible adds
    // no run boundary.
    if (!runs.isEmpty() && runs.last().format == m_run.format)
      runs.last().text += m_run.text;
    else
      runs.append(std::move(m_run));
    m_run = RtfRun{};
  }

  // A \par ends the paragraph; the next one begins only when something follows, so
  // the \par that word processors put after the last paragraph adds no empty line.
  void paragraphBreak() {
    // A \par in a non-text destination is ignored. The alignment is stored when the paragraph
    // ends, so a \qc anywhere before the \par applies to the whole paragraph. "a\par\par b" gives
    // three paragraphs, "a", "" and "b": the second \par opens the pending paragraph itself.
    if (state().destination != Destination::Text)
      return;
    flushRun();
    if (m_paragraphPending)
      m_doc.paragraphs.append(RtfParagraph{});
    m_doc.paragraphs.last().alignment = state().alignment;
    m_paragraphPending = true;
  }

  // The point size is half the half-points, so \fs21 gives 10.5. The foreground uses the shown,
  // possibly associated, index, while the background uses the regular one. Index 0, or an index
  // outside the colour table, leaves the colour invalid, that is automatic.
  RtfCharFormat resolvedFormat(const ShownProps &shown) const {
    const CharState &c = m_stack.back().chr;
    RtfCharFormat f;
    if (const FontEntry *font = shownFont())
      f.family = font->name;
    f.pointSize = shown.halfPoints / 2.0;
    f.bold = shown.bold;
    f.italic = shown.italic;
    f.underline = shown.underline;
    f.strikeOut = shown.strikeOut;
    if (shown.foreground > 0 && shown.foreground < m_colours.size())
      f.foreground = m_colours.at(shown.foreground);
    if (c.background > 0 && c.background < m_colours.size())
      f.background = m_colours.at(c.background);
    return f;
  }

  // The charset's code page is used when it is known, else the document's code page.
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

  // Spaces around the name are trimmed. An entry counts as the Symbol font only with charset 2 and
  // the name Symbol in any letter case.
  void finishFontEntry() {
    if (!m_fontNameOpen)
      return;
    flushFontName();
    FontEntry &e = m_fonts[m_currentFont];
    e.name = e.name.trimmed();
    e.symbol = e.charset == 2 && e.name.compare(u"Symbol", Qt::CaseInsensitive) == 0;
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
  // Depth beyond kMaxKeptDepth; it is a long long so that an input made of '{' cannot overflow it.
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
  // Text bytes not yet decoded, all under m_pendingEncoding.
  QByteArray m_bytes;
  Encoding m_pendingEncoding;
  qsizetype m_sequenceStart = -1;   // where the control sequence being read starts
  qsizetype m_optionalMarkEnd = -1; // just after the last "\*"
  Destination m_beforeOptional = Destination::Text;
  // The run being built; flushRun moves it into the last paragraph.
  RtfRun m_run;
  // Set by \par: the next paragraph is opened only when text arrives.
  bool m_paragraphPending = false;
  // The alignment of the document's group when it closed, given to the last paragraph when no \par
  // ended it.
  RtfAlignment m_endAlignment = RtfAlignment::Left;
  RtfDocument m_doc;
};

// \bin acts in every destination, so binary data never reaches the text or the tables.
const RtfParser::WordAction RtfParser::kAnyWords[] = {{"bin", {&RtfParser::skipBinary}}};

// In skipped groups only \nesttableprops acts; every other word and all text are dropped until the
// group closes.
const RtfParser::WordAction RtfParser::kSkipWords[] = {
    {"nesttableprops", {&RtfParser::nestedTableProperties}},
};

// The font table also takes the skipped destinations, so a group such as {\falt ...} or {\panose
// ...} inside an entry adds nothing to its name, with or without \*.
const RtfParser::WordAction RtfParser::kFontTableWords[] = {
    {"f", {&RtfParser::fontTableFont}},
    {"fcharset", {&RtfParser::fontTableCharset}},
    {"u", {&RtfParser::fontTableUnicode}},
    {"uc", {&RtfParser::setUnicodeSkip}},
};

// No skipped destinations here: the colour table only reads components and ';'.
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
    {"nestcell", {&RtfParser::insertSymbol, u'\t'}},
    {"nestrow", {&RtfParser::endParagraph}},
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
    {"caps", {&RtfParser::setCaps}},
    {"scaps", {&RtfParser::setSmallCaps}},
    // The kind of run, and the associated properties given for it.
    {"ltrch", {&RtfParser::setRunSet, static_cast<int>(RunSet::LeftToRight)}},
    {"rtlch", {&RtfParser::setRunSet, static_cast<int>(RunSet::RightToLeft)}},
    {"loch", {&RtfParser::setRunSet, static_cast<int>(RunSet::LowAnsi)}},
    {"hich", {&RtfParser::setRunSet, static_cast<int>(RunSet::HighAnsi)}},
    {"dbch", {&RtfParser::setRunSet, static_cast<int>(RunSet::DoubleByte)}},
    {"af", {&RtfParser::setAssociatedFont}},
    {"afs", {&RtfParser::setAssociatedSize}},
    {"acf", {&RtfParser::setAssociatedForeground}},
    {"ab", {&RtfParser::setAssociatedBold}},
    {"ai", {&RtfParser::setAssociatedItalic}},
    {"acaps", {&RtfParser::setAssociatedCaps}},
    {"aul", {&RtfParser::setAssociatedUnderline}},
    {"auld", {&RtfParser::setAssociatedUnderline}},
    {"auldb", {&RtfParser::setAssociatedUnderline}},
    {"aulw", {&RtfParser::setAssociatedUnderline}},
    {"aulnone", {&RtfParser::clearAssociatedUnderline}},
    {"astrike", {&RtfParser::setAssociatedStrikeOut}},
    // Paragraph formatting.
    {"pard", {&RtfParser::setAlignment, kLeft}},
    {"ql", {&RtfParser::setAlignment, kLeft}},
    {"qc", {&RtfParser::setAlignment, static_cast<int>(RtfAlignment::Center)}},
    {"qr", {&RtfParser::setAlignment, static_cast<int>(RtfAlignment::Right)}},
    {"qj", {&RtfParser::setAlignment, static_cast<int>(RtfAlignment::Justify)}},
    {"qd", {&RtfParser::setAlignment, static_cast<int>(RtfAlignment::Justify)}},
};

// Each table is built once, on first use, and is shared by every parser.
const QHash<QByteArray, RtfParser::Action> &RtfParser::actionsIn(Destination d) {
  static const QHash<QByteArray, Action> skip = actionTable({kAnyWords, kSkipWords}, false);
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

// Any input gives a document with at least one paragraph; malformed or truncated input is read as
// far as it goes.
RtfDocument readRtf(const QByteArray &bytes) {
  return RtfParser(bytes).run();
}

} // namespace orlavo
