#include "styles/StyleValues.h"

#include "base/ProfileIni.h"

namespace orlavo {

namespace {

constexpr qint64 kSystemColorFlag = 0xFF000000LL;

QColor rgb(qint64 value) {
  return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The system colours a style may name, by their index, and the palette role that plays
// their part here.
QColor systemColor(int index, const QPalette &p) {
  switch (index) {
  case 0:  // scroll bar
  case 15: // button face
    return p.color(QPalette::Button);
  case 1:  // desktop
  case 2:  // active caption
  case 13: // highlight
    return p.color(QPalette::Highlight);
  case 4: // menu
  case 5: // window
    return p.color(QPalette::Base);
  case 6:  // window frame
  case 16: // button shadow
    return p.color(QPalette::Mid);
  case 7: // menu text
  case 8: // window text
  case 9: // caption text
    return p.color(QPalette::WindowText);
  case 14: // highlighted text
    return p.color(QPalette::HighlightedText);
  case 17: // grey text
    return p.color(QPalette::Disabled, QPalette::Text);
  case 18: // button text
    return p.color(QPalette::ButtonText);
  case 20: // button highlight
    return p.color(QPalette::Light);
  case 21: // 3D dark shadow
    return p.color(QPalette::Shadow);
  case 22: // 3D light
    return p.color(QPalette::Midlight);
  case 23: // tooltip text
    return p.color(QPalette::ToolTipText);
  case 24: // tooltip background
    return p.color(QPalette::ToolTipBase);
  default:
    return {};
  }
}

struct Reader {
  const TProfileIni &ini;
  const QPalette &palette;

  // A key that is missing, no number, or a system colour without counterpart keeps the
  // default.
  QColor color(const char *section, const char *key, const QColor &fallback) const {
    const QString text = ini.ReadString(QString::fromLatin1(section), QString::fromLatin1(key), QString());
    const std::optional<qint64> value = parseColorValue(text);
    if (!value)
      return fallback;
    const QColor c = colorOfValue(*value, palette);
    return c.isValid() ? c : fallback;
  }
  bool flag(const char *section, const char *key, bool fallback) const {
    const QString text = ini.ReadString(QString::fromLatin1(section), QString::fromLatin1(key), QString());
    const std::optional<qint64> value = parseColorValue(text);
    return value ? *value != 0 : fallback;
  }
};

QColor hex(unsigned value) {
  return rgb(value);
}

} // namespace

std::optional<qint64> parseColorValue(const QString &text) {
  QString t = text.trimmed();
  if (t.isEmpty())
    return std::nullopt;
  bool negative = false;
  if (t.startsWith(u'-') || t.startsWith(u'+')) {
    negative = t.startsWith(u'-');
    t.remove(0, 1);
  }
  int base = 10;
  if (t.startsWith(u'$')) {
    base = 16;
    t.remove(0, 1);
  } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    base = 16;
    t.remove(0, 2);
  }
  if (t.isEmpty() || t.size() > 10)
    return std::nullopt;
  bool ok = false;
  const qint64 magnitude = t.toLongLong(&ok, base);
  if (!ok || magnitude > 0xFFFFFFFFLL)
    return std::nullopt;
  qint64 value = negative ? -magnitude : magnitude;
  // A 32-bit value written in hexadecimal with the top bit set is a negative one.
  if (value > 0x7FFFFFFFLL)
    value -= 0x100000000LL;
  if (value < -0x80000000LL)
    return std::nullopt;
  return value;
}

QColor colorOfValue(qint64 value, const QPalette &palette) {
  if (value >= 0)
    return rgb(value);
  const qint64 bits = value + 0x100000000LL;
  if ((bits & kSystemColorFlag) != kSystemColorFlag)
    return {};
  return systemColor(int(bits & 0xFF), palette);
}

StyleValues StyleValues::defaults() {
  StyleValues v;
  v.BorderColor = hex(0xBFDFFF);
  v.BgColor = hex(0xF2F9FF);
  v.FontStylesBtnsFontColor = hex(0x0074E8);
  v.MessageTopStart = hex(0xF2F9FF);
  v.MessageTopEnd = hex(0xBFDFFF);
  v.MessageBottomStart = hex(0xBFDFFF);
  v.MessageBottomEnd = hex(0xF2FFFF);
  v.DisabledControlColor = hex(0xE6F3FF);
  v.TextColor = hex(0x000000);
  v.MessagesTextColor = hex(0x000000);
  v.LinkColor = hex(0x6F6F6F);
  v.LinkOverColor = hex(0xA4A4A4);
  v.ReadTipButtonFontColor = v.TextColor;
  v.PrefFormNavBtnsColor = hex(0xE1F1FF);
  v.PrefFormNavBtnsActive = hex(0xBFDFFF);
  v.ReadingProgressStart = hex(0xBFDFFF);
  v.ReadingProgressEnd = hex(0x42A0FF);
  v.ReadingProgressBackground = hex(0xF2F9FF);
  v.HintsStartColor = hex(0xBFDFFF);
  v.HintsEndColor = hex(0xF2F9FF);
  v.ShowLineInDialogs = true;
  MenuColors &m = v.menu;
  m.ShortcutsColor = hex(0xBB5E00);
  m.MenuColor = hex(0xF2F9FF);
  m.BottomLines = hex(0xF2F2FF);
  m.Separator = hex(0xC0C0C0);
  m.GradientStart = hex(0xA0C8FF);
  m.GradientEnd = hex(0xFAFAFA);
  m.Disabled = hex(0x808080);
  m.RightLineColor = hex(0xBFDFFF);
  m.UnderlineColor = hex(0x9FCFFF);
  m.DrawUnderlines = false;
  m.TextColor = hex(0x000000);
  m.ImgTransparentColor = hex(0xFF00FF);
  return v;
}

StyleValues StyleValues::read(const TProfileIni &ini, const QPalette &palette) {
  const StyleValues d = defaults();
  const Reader r{ini, palette};
  StyleValues v = d;
  const char *c = "Colors";
  v.BorderColor = r.color(c, "BorderColor", d.BorderColor);
  v.BgColor = r.color(c, "BgColor", d.BgColor);
  v.FontStylesBtnsFontColor = r.color(c, "FontStylesBtnsFontColor", d.FontStylesBtnsFontColor);
  v.MessageTopStart = r.color(c, "MessageTopStart", d.MessageTopStart);
  v.MessageTopEnd = r.color(c, "MessageTopEnd", d.MessageTopEnd);
  v.MessageBottomStart = r.color(c, "MessageBottomStart", d.MessageBottomStart);
  v.MessageBottomEnd = r.color(c, "MessageBottomEnd", d.MessageBottomEnd);
  v.DisabledControlColor = r.color(c, "DisabledControlColor", d.DisabledControlColor);
  v.TextColor = r.color(c, "TextColor", d.TextColor);
  v.MessagesTextColor = r.color(c, "MessagesTextColor", d.MessagesTextColor);
  v.LinkColor = r.color(c, "LinkColor", d.LinkColor);
  v.LinkOverColor = r.color(c, "LinkOverColor", d.LinkOverColor);
  // The tip button's caption follows the text colour of the same file unless it has its own.
  v.ReadTipButtonFontColor = r.color(c, "ReadTipButtonFontColor", v.TextColor);
  v.PrefFormNavBtnsColor = r.color(c, "PrefFormNavBtnsColor", d.PrefFormNavBtnsColor);
  v.PrefFormNavBtnsActive = r.color(c, "PrefFormNavBtnsActive", d.PrefFormNavBtnsActive);
  v.ReadingProgressStart = r.color(c, "ReadingProgressStart", d.ReadingProgressStart);
  // The filled part's end colour: its own key when the style has one, else the start
  // key read again with a stronger default, so a style that sets only the start colour
  // gets one even colour.
  v.ReadingProgressEnd =
      r.color(c, "ReadingProgressEnd", r.color(c, "ReadingProgressStart", d.ReadingProgressEnd));
  v.ReadingProgressBackground = r.color(c, "ReadingProgressBackground", d.ReadingProgressBackground);
  v.HintsStartColor = r.color(c, "HintsStartColor", d.HintsStartColor);
  v.HintsEndColor = r.color(c, "HintsEndColor", d.HintsEndColor);
  v.ShowLineInDialogs = r.flag("Other", "ShowLineInDialogs", d.ShowLineInDialogs);

  const char *m = "Menu";
  MenuColors &o = v.menu;
  o.ShortcutsColor = r.color(m, "ShortcutsColor", d.menu.ShortcutsColor);
  o.MenuColor = r.color(m, "MenuColor", d.menu.MenuColor);
  o.BottomLines = r.color(m, "BottomLines", d.menu.BottomLines);
  o.Separator = r.color(m, "Separator", d.menu.Separator);
  o.GradientStart = r.color(m, "GradientStart", d.menu.GradientStart);
  o.GradientEnd = r.color(m, "GradientEnd", d.menu.GradientEnd);
  o.Disabled = r.color(m, "Disabled", d.menu.Disabled);
  o.RightLineColor = r.color(m, "RightLineColor", d.menu.RightLineColor);
  o.UnderlineColor = r.color(m, "UnderlineColor", d.menu.UnderlineColor);
  o.DrawUnderlines = r.flag(m, "DrawUnderlines", d.menu.DrawUnderlines);
  o.TextColor = r.color(m, "TextColor", d.menu.TextColor);
  o.ImgTransparentColor = r.color(m, "ImgTransparentColor", d.menu.ImgTransparentColor);
  return v;
}

} // namespace orlavo
