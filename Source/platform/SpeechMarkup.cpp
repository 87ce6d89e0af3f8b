#include "platform/SpeechMarkup.h"

#include <QRegularExpression>

#include <algorithm>

namespace orlavo {

SpeechMarkup SpeechMarkup::parse(QStringView text) {
  static const QRegularExpression opening(
      QStringLiteral(R"(\A<pitch\s+absmiddle\s*=\s*(["'])([+-]?\d{1,6})\1\s*>)"));
  static const QString closing = QStringLiteral("</pitch>");
  SpeechMarkup m;
  m.innerLength = int(text.size());
  // The element is short: look at the head only, never copy a long document.
  const QRegularExpressionMatch match =
      opening.match(text.first(std::min<qsizetype>(text.size(), 80)).toString());
  if (!match.hasMatch())
    return m;
  m.pitch = std::clamp(match.capturedView(2).toInt(), -10, 10);
  m.innerStart = int(match.capturedLength(0));
  m.innerLength = int(text.size()) - m.innerStart;
  if (text.sliced(m.innerStart).endsWith(closing))
    m.innerLength -= int(closing.size());
  return m;
}

int SpeechMarkup::espeakPitch(int absMiddle) {
  return 50 + 5 * std::clamp(absMiddle, -10, 10);
}

} // namespace orlavo
