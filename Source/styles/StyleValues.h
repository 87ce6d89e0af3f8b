#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include <optional>

namespace orlavo {

class TProfileIni;

// A colour as style.ini writes it: an integer with red in the low byte, then green,
// then blue, in decimal or in hexadecimal after "$" or "0x"; a negative value names a
// system colour. Nothing for a text that is no such integer.
std::optional<qint64> parseColorValue(const QString &text);
// The colour of a value: RGB from the three low bytes, a system colour through the
// palette (invalid for a system colour the palette has no counterpart for).
QColor colorOfValue(qint64 value, const QPalette &palette);

// The colours and pictures the owner-drawn menus read. The member defaults are the look
// before any style has been applied.
struct MenuColors {
  QColor MenuColor{0xF8, 0xF8, 0xF8};
  QColor RightLineColor{0xF8, 0xF8, 0xF8};
  QColor GradientStart{0xDA, 0xDA, 0xDA};
  QColor GradientEnd{0xF9, 0xF9, 0xF9};
  QColor BottomLines{0xF8, 0xF8, 0xF8};
  QColor Separator{0xC0, 0xC0, 0xC0};
  QColor TextColor{0, 0, 0};
  QColor Disabled{0x80, 0x80, 0x80};
  QColor ShortcutsColor{0x5D, 0x5D, 0x5D};
  bool DrawUnderlines = false;
  QColor UnderlineColor{0xCF, 0xCF, 0xCF};
  QColor ImgTransparentColor{0xFF, 0x00, 0xFF};
};

// Every value a style's style.ini gives. read() fills them from the file with the
// defaults of a style for keys that are missing or not numbers.
struct StyleValues {
  // [Colors]
  QColor BorderColor, BgColor, FontStylesBtnsFontColor;
  QColor MessageTopStart, MessageTopEnd, MessageBottomStart, MessageBottomEnd;
  QColor DisabledControlColor, TextColor, MessagesTextColor, LinkColor, LinkOverColor;
  QColor ReadTipButtonFontColor, PrefFormNavBtnsColor, PrefFormNavBtnsActive;
  QColor ReadingProgressStart, ReadingProgressEnd, ReadingProgressBackground;
  QColor HintsStartColor, HintsEndColor;
  // [Other]
  bool ShowLineInDialogs = true;
  // [Menu]
  MenuColors menu;

  // The values of a style.ini that has none of the keys.
  static StyleValues defaults();
  // palette resolves the system colours (negative values).
  static StyleValues read(const TProfileIni &ini, const QPalette &palette);
};

} // namespace orlavo
