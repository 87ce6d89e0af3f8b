#pragma once

#include <QColor>
#include <QString>

class QRandomGenerator;

namespace orlavo {

// The maker's line as shown: every "YEAR" of the translated caption becomes the year.
QString companyLine(const QString &caption, int year);

// The version the about box shows (the first three characters, "1.0") and its hint, which
// adds the whole version in brackets.
QString shortVersion(const QString &programVersion);
QString versionHint(const QString &programVersion);

// Counts the mouse movements over the program icon for the whole run. The colour effect
// starts on a count of at least 100 that is a multiple of 17.
class ColourEffectTrigger {
public:
  // One more movement; true when this one starts the effect.
  bool moved();
  int count() const { return m_count; }

private:
  int m_count = 0;
};

// A colour of the effect: red, green and blue each 100 + 0..149.
QColor effectColour(QRandomGenerator &random);

// The fade of the closing window, in the 0..255 opacity steps of a translucent window.
class FadeOut {
public:
  static constexpr int kFirstOpacity = 252; // where a window that was opaque starts
  static constexpr int kStep = 3;

  // translucent: whether the window already had translucency on, at opacity.
  FadeOut(bool translucent, int opacity);
  // Lowers the opacity by one step; false once it had reached 0 before the call.
  bool step();
  int opacity() const { return m_opacity; }

private:
  int m_opacity;
};

} // namespace orlavo

namespace orlavo {

// The part of a looping text that a window of width characters shows after position
// steps: the text runs on from its end into its beginning again.
QString scrolledText(const QString &text, int position, int width);

} // namespace orlavo
