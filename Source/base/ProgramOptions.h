#pragma once

#include <QSize>
#include <QString>

#include <optional>

namespace orlavo {

class TProfileIni;

// The four font styles as options.ini keeps them in Font.Style: one character each for
// bold, italic, underline and strike-out, the capital letter "B", "I", "U", "S" when on
// and "-" when off.
struct FontStyleFlags {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;

  // A position counts only when it holds exactly its capital letter; positions missing
  // from a shorter text are off.
  static FontStyleFlags decode(const QString &text);
  QString encode() const; // always four characters
  bool operator==(const FontStyleFlags &) const = default;
};

// Every value that LoadOptions reads and SaveOptions writes, with the first-start
// defaults. Colours are the 32-bit colour values of the file (low byte red, then
// green, then blue; negative values are system colours) and are kept as read so
// that they are written back unchanged.
struct ProgramOptions {
  // [Speech]
  bool typeAndRead = true;
  int typeAndReadMode = 0; // 0-255
  bool sapi4SelConf = true;
  int sapi = 5;             // 5 = SAPI 5 voice, 4 = SAPI 4 voice
  QString engine;           // empty: the first voice of the kind
  std::optional<int> speed; // absent: 150 for SAPI 5, the engine's current value for SAPI 4
  std::optional<int> pitch;

  // [View]
  bool statusBar = true;
  bool standardToolbar = true;
  bool formatToolbar = true;
  bool speechToolbar = true;
  bool voiceToolbar = true;
  QString style = QStringLiteral("Gray");

  // [Text]
  bool wordWrap = true;
  int backgroundColor = 16777215; // white
  int readingColor = 255;         // red
  bool fontOverride = false;
  QString fontName = QStringLiteral("Verdana");
  int fontSize = 10;
  int fontColor = 0;
  FontStyleFlags fontStyle;

  // [Other]
  bool checkExt = true;
  bool lastPosActive = true;
  QString language = QStringLiteral("english.lng");

  // [Speller]
  int spellerLanguage = 7; // 0-255
  bool changesCount = false;
  // Words the check passes over, and misspellings underlined while typing.
  bool spellIgnoreUppercase = true;
  bool spellIgnoreDigits = true;
  bool spellIgnoreAddresses = true;
  bool spellAsYouType = false;

  // [Window]
  int left = 0;
  int top = 0;
  int width = 800;
  int height = 640;
  bool maximized = false;

  // Reads every key in LoadOptions' order. Missing sections or keys, text that is no
  // integer for an integer key, and values outside a key's range give the defaults.
  // Left and Top default to the window centred on a screen of primaryScreenSize.
  static ProgramOptions read(const TProfileIni &ini, QSize primaryScreenSize);

  // Writes every key in SaveOptions' order (the keys stay in memory until the file is
  // updated).
  void write(TProfileIni &ini) const;

  // The association check at start-up replaces CheckExt's value with the one of
  // [Miscellaneous] Check_TXT_Extension; both keys hold the same flag.
  void takeAssociationCheckFlag(const TProfileIni &ini);

  bool operator==(const ProgramOptions &) const = default;
};

// Window position centred on the screen: round(screen / 2) - round(window / 2) on each
// axis, halves to even.
int centredCoordinate(int screenExtent, int windowExtent);

// SAPI 5 speed and pitch: a slider of 0-20 whose value is shown and saved as the
// position times 15 plus 30. A stored value comes back as round(value / 15) - 2 (halves
// to even), held within the slider's range.
inline constexpr int kSapi5SliderMax = 20;
int sapi5SliderFromValue(int storedValue);
int sapi5ValueFromSlider(int position);

} // namespace orlavo
