/*
 * Moves the program's options between a TProfileIni and a ProgramOptions value. read asks the file
 * for each key, using the matching field of a default-constructed ProgramOptions as the fallback,
 * and keeps that default when an integer is out of range or a name is empty. write stores every
 * field back. The font style travels as four letters, and the window position falls back to a
 * centred one. The SAPI 5 helpers convert between stored speed or pitch values and slider
 * positions. Writes stay in the TProfileIni until UpdateFile runs or the last object on that file
 * goes away.
 */
#include "base/ProgramOptions.h"

#include "base/ProfileIni.h"
#include "base/Rounding.h"

#include <algorithm>

namespace orlavo {

namespace {

const QString kSpeech = QStringLiteral("Speech");
const QString kView = QStringLiteral("View");
const QString kText = QStringLiteral("Text");
const QString kOther = QStringLiteral("Other");
const QString kSpeller = QStringLiteral("Speller");
const QString kWindow = QStringLiteral("Window");

// Index i matches the field order bold, italic, underline, strikeOut, and both decode and encode
// use this one table, so each stays the inverse of the other.
constexpr char kStyleLetters[4] = {'B', 'I', 'U', 'S'};

// Integer keys with a declared range: a value outside it is as unusable as text that
// is no number, so it gives the default too.
int readRanged(const TProfileIni &ini, const QString &section, const QString &key, int defaultValue, int min,
               int max) {
  // ReadInteger already gives the default for text that is no number; this adds the range test, so
  // a Type&Read_Mode of 300 reads as 0.
  const int v = ini.ReadInteger(section, key, defaultValue);
  return v < min || v > max ? defaultValue : v;
}

// A text key whose empty value would name nothing (no font face, no style folder, no
// language file) keeps its default.
QString readName(const TProfileIni &ini, const QString &section, const QString &key,
                 const QString &defaultValue) {
  // Values come back trimmed, so a key that holds only spaces also counts as empty here and keeps
  // the default.
  const QString v = ini.ReadString(section, key, defaultValue);
  return v.isEmpty() ? defaultValue : v;
}

std::optional<int> readOptionalInteger(const TProfileIni &ini, const QString &section, const QString &key) {
  // Two different defaults tell a stored value from a missing or unreadable one.
  const int a = ini.ReadInteger(section, key, 0);
  // A stored 150 reads as 150 both times and is kept; a missing or unparsable key reads as 0 and
  // then 1, so it becomes nullopt.
  const int b = ini.ReadInteger(section, key, 1);
  if (a != b)
    return std::nullopt;
  return a;
}

// Font sizes a font can have; anything else in the file is garbage.
constexpr int kMinFontSize = 1;
constexpr int kMaxFontSize = 1638;

} // namespace

FontStyleFlags FontStyleFlags::decode(const QString &text) {
  // The size test comes first, so "BI" gives bold and italic on and the two missing positions off;
  // a lowercase "b" counts as off.
  auto on = [&](int i) { return text.size() > i && text.at(i) == QLatin1Char(kStyleLetters[i]); };
  return FontStyleFlags{on(0), on(1), on(2), on(3)};
}

QString FontStyleFlags::encode() const {
  // Bold with underline encodes as "B-U-", and the defaults encode as "----".
  const bool flags[4] = {bold, italic, underline, strikeOut};
  QString s;
  for (int i = 0; i < 4; ++i)
    s += flags[i] ? QLatin1Char(kStyleLetters[i]) : QLatin1Char('-');
  return s;
}

int centredCoordinate(int screenExtent, int windowExtent) {
  // Each half is rounded on its own: a screen of 1366 and a window of 801 give 683 - 400 = 283. A
  // window wider than the screen gives a negative coordinate, such as 320 - 400 = -80.
  return static_cast<int>(roundHalfEvenRatio(screenExtent, 2) - roundHalfEvenRatio(windowExtent, 2));
}

int sapi5SliderFromValue(int storedValue) {
  // The stored 150 gives round(10) - 2 = 8, which sapi5ValueFromSlider turns back into 150. A
  // stored 0 gives -2 and a stored 345 gives 21, and the clamp turns these into 0 and 20.
  const qint64 position = roundHalfEvenRatio(storedValue, 15) - 2;
  return static_cast<int>(std::clamp<qint64>(position, 0, kSapi5SliderMax));
}

int sapi5ValueFromSlider(int position) {
  // This runs from 30 at position 0 to 330 at position 20, always in steps of 15.
  return 15 * position + 30;
}

ProgramOptions ProgramOptions::read(const TProfileIni &ini, QSize primaryScreenSize) {
  ProgramOptions o;
  // Every fallback below comes from here, so changing a field's initialiser in the header changes
  // what a missing key reads as.
  const ProgramOptions d; // defaults

  // Type and Read, SAPI 4 confirmation, voice kind.
  o.typeAndReadMode = readRanged(ini, kSpeech, QStringLiteral("Type&Read_Mode"), d.typeAndReadMode, 0, 255);
  o.typeAndRead = ini.ReadBool(kSpeech, QStringLiteral("Type&Read"), d.typeAndRead);
  o.sapi4SelConf = ini.ReadBool(kSpeech, QStringLiteral("SAPI4SelConf"), d.sapi4SelConf);
  // This takes no range test, so any integer in the file is kept as it is, not only 4 or 5.
  o.sapi = ini.ReadInteger(kSpeech, QStringLiteral("SAPI"), d.sapi);
  // The voice and its speed and pitch; their meaning depends on the voice kind.
  o.engine = ini.ReadString(kSpeech, QStringLiteral("Engine"), d.engine);
  o.speed = readOptionalInteger(ini, kSpeech, QStringLiteral("Speed"));
  o.pitch = readOptionalInteger(ini, kSpeech, QStringLiteral("Pitch"));

  // Status bar, style, toolbars.
  o.statusBar = ini.ReadBool(kView, QStringLiteral("StatusBar"), d.statusBar);
  o.style = readName(ini, kView, QStringLiteral("Style"), d.style);
  o.standardToolbar = ini.ReadBool(kView, QStringLiteral("Standard"), d.standardToolbar);
  o.formatToolbar = ini.ReadBool(kView, QStringLiteral("Format"), d.formatToolbar);
  o.speechToolbar = ini.ReadBool(kView, QStringLiteral("Speech"), d.speechToolbar);
  o.voiceToolbar = ini.ReadBool(kView, QStringLiteral("Voice"), d.voiceToolbar);

  // Editor and program flags.
  o.wordWrap = ini.ReadBool(kText, QStringLiteral("WordWrap"), d.wordWrap);
  o.backgroundColor = ini.ReadInteger(kText, QStringLiteral("BackgroundColor"), d.backgroundColor);
  o.fontOverride = ini.ReadBool(kText, QStringLiteral("FontOverride"), d.fontOverride);
  o.readingColor = ini.ReadInteger(kText, QStringLiteral("ReadingColor"), d.readingColor);
  o.checkExt = ini.ReadBool(kOther, QStringLiteral("CheckExt"), d.checkExt);
  o.lastPosActive = ini.ReadBool(kOther, QStringLiteral("LastPosActive"), d.lastPosActive);
  o.spellerLanguage = readRanged(ini, kSpeller, QStringLiteral("Language"), d.spellerLanguage, 0, 255);
  o.changesCount = ini.ReadBool(kSpeller, QStringLiteral("ChangesCount"), d.changesCount);
  o.spellIgnoreUppercase = ini.ReadBool(kSpeller, QStringLiteral("IgnoreUppercase"), d.spellIgnoreUppercase);
  o.spellIgnoreDigits = ini.ReadBool(kSpeller, QStringLiteral("IgnoreDigits"), d.spellIgnoreDigits);
  o.spellIgnoreAddresses = ini.ReadBool(kSpeller, QStringLiteral("IgnoreAddresses"), d.spellIgnoreAddresses);
  o.spellAsYouType = ini.ReadBool(kSpeller, QStringLiteral("AsYouType"), d.spellAsYouType);
  // The language file name is read while the window is created, before the rest.
  o.language = readName(ini, kOther, QStringLiteral("Language"), d.language);

  // Default font.
  o.fontName = readName(ini, kText, QStringLiteral("Font.Name"), d.fontName);
  o.fontSize = readRanged(ini, kText, QStringLiteral("Font.Size"), d.fontSize, kMinFontSize, kMaxFontSize);
  o.fontColor = ini.ReadInteger(kText, QStringLiteral("Font.Color"), d.fontColor);
  o.fontStyle =
      FontStyleFlags::decode(ini.ReadString(kText, QStringLiteral("Font.Style"), d.fontStyle.encode()));

  // Window bounds; the position defaults to the window centred on the screen.
  o.width = ini.ReadInteger(kWindow, QStringLiteral("Width"), d.width);
  o.height = ini.ReadInteger(kWindow, QStringLiteral("Height"), d.height);
  o.left =
      ini.ReadInteger(kWindow, QStringLiteral("Left"), centredCoordinate(primaryScreenSize.width(), o.width));
  o.top = ini.ReadInteger(kWindow, QStringLiteral("Top"),
                          centredCoordinate(primaryScreenSize.height(), o.height));
  o.maximized = ini.ReadBool(kWindow, QStringLiteral("Maximized"), d.maximized);
  return o;
}

void ProgramOptions::write(TProfileIni &ini) const {
  // Each key is written unconditionally, even when it equals the value already in the file or its
  // default.
  ini.WriteBool(kSpeech, QStringLiteral("Type&Read"), typeAndRead);
  ini.WriteInteger(kSpeech, QStringLiteral("Type&Read_Mode"), typeAndReadMode);
  ini.WriteBool(kSpeech, QStringLiteral("SAPI4SelConf"), sapi4SelConf);
  // The voice: a value that was never known is written as SAPI 5's default.
  ini.WriteString(kSpeech, QStringLiteral("Engine"), engine);
  // After a save and a later read, 150 counts as a stored value, so speed is no longer absent and
  // no longer takes the SAPI 4 engine's current value.
  ini.WriteInteger(kSpeech, QStringLiteral("Speed"), speed.value_or(150));
  ini.WriteInteger(kSpeech, QStringLiteral("Pitch"), pitch.value_or(150));
  ini.WriteInteger(kSpeech, QStringLiteral("SAPI"), sapi);
  ini.WriteBool(kView, QStringLiteral("StatusBar"), statusBar);
  ini.WriteBool(kView, QStringLiteral("Standard"), standardToolbar);
  ini.WriteBool(kView, QStringLiteral("Format"), formatToolbar);
  ini.WriteBool(kView, QStringLiteral("Speech"), speechToolbar);
  ini.WriteBool(kView, QStringLiteral("Voice"), voiceToolbar);
  ini.WriteString(kView, QStringLiteral("Style"), style);
  ini.WriteBool(kText, QStringLiteral("WordWrap"), wordWrap);
  ini.WriteInteger(kText, QStringLiteral("BackgroundColor"), backgroundColor);
  ini.WriteInteger(kText, QStringLiteral("ReadingColor"), readingColor);
  ini.WriteBool(kText, QStringLiteral("FontOverride"), fontOverride);
  ini.WriteString(kText, QStringLiteral("Font.Name"), fontName);
  ini.WriteInteger(kText, QStringLiteral("Font.Size"), fontSize);
  ini.WriteInteger(kText, QStringLiteral("Font.Color"), fontColor);
  ini.WriteString(kText, QStringLiteral("Font.Style"), fontStyle.encode());
  ini.WriteBool(kOther, QStringLiteral("CheckExt"), checkExt);
  ini.WriteBool(kOther, QStringLiteral("LastPosActive"), lastPosActive);
  ini.WriteString(kOther, QStringLiteral("Language"), language);
  // This shares the key name "Language" with [Other] but lives in a different section, so the two
  // keys do not collide.
  ini.WriteInteger(kSpeller, QStringLiteral("Language"), spellerLanguage);
  ini.WriteBool(kSpeller, QStringLiteral("ChangesCount"), changesCount);
  ini.WriteBool(kSpeller, QStringLiteral("IgnoreUppercase"), spellIgnoreUppercase);
  ini.WriteBool(kSpeller, QStringLiteral("IgnoreDigits"), spellIgnoreDigits);
  ini.WriteBool(kSpeller, QStringLiteral("IgnoreAddresses"), spellIgnoreAddresses);
  ini.WriteBool(kSpeller, QStringLiteral("AsYouType"), spellAsYouType);
  ini.WriteInteger(kWindow, QStringLiteral("Left"), left);
  ini.WriteInteger(kWindow, QStringLiteral("Top"), top);
  ini.WriteInteger(kWindow, QStringLiteral("Width"), width);
  ini.WriteInteger(kWindow, QStringLiteral("Height"), height);
  ini.WriteBool(kWindow, QStringLiteral("Maximized"), maximized);
}

void ProgramOptions::takeAssociationCheckFlag(const TProfileIni &ini) {
  // This replaces checkExt outright. When Check_TXT_Extension is missing, checkExt becomes true
  // even if [Other] CheckExt held false, so call it after read if it should win.
  checkExt = ini.ReadBool(QStringLiteral("Miscellaneous"), QStringLiteral("Check_TXT_Extension"), true);
}

} // namespace orlavo
