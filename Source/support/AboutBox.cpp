/*
 * Small helpers behind the about box: caption and version text, a counter that decides when the
 * colour effect starts, random effect colours, the closing fade's opacity steps and a looping text
 * window. Each keeps only its own state.
 */
#include "support/AboutBox.h"

#include <QRandomGenerator>

#include <algorithm>

namespace orlavo {

QString companyLine(const QString &caption, int year) {
  QString line = caption;
  return line.replace(QStringLiteral("YEAR"), QString::number(year));
}

QString shortVersion(const QString &programVersion) {
  return programVersion.left(3);
}

QString versionHint(const QString &programVersion) {
  return shortVersion(programVersion) + QStringLiteral(" (") + programVersion + u')';
}

bool ColourEffectTrigger::moved() {
  ++m_count;
  // The first trigger is at 102, then at 119, 136 and so on.
  return m_count >= 100 && m_count % 17 == 0;
}

QColor effectColour(QRandomGenerator &random) {
  const auto part = [&random] { return 100 + static_cast<int>(random.bounded(150)); };
  const int r = part();
  const int g = part();
  const int b = part();
  return QColor(r, g, b);
}

FadeOut::FadeOut(bool translucent, int opacity)
    : m_opacity(translucent ? std::clamp(opacity, 0, 255) : kFirstOpacity) {}

bool FadeOut::step() {
  if (m_opacity <= 0)
    return false;
  // From 252 in steps of 3, the fade reaches 0 after 84 steps; the next call returns false.
  m_opacity = std::max(0, m_opacity - kStep);
  return true;
}

} // namespace orlavo

namespace orlavo {

QString scrolledText(const QString &text, int position, int width) {
  if (text.isEmpty() || width <= 0)
    return QString();
  const qsizetype n = text.size();
  QString shown;
  shown.reserve(width);
  // Also wraps negative positions: position −1 with a length of 5 gives index 4.
  qsizetype at = ((position % n) + n) % n;
  for (int i = 0; i < width; ++i) {
    shown.append(text.at(at));
    at = (at + 1) % n;
  }
  return shown;
}

} // namespace orlavo
