/*
 * Splits a hint at its first "|"; any later bars stay in the status part.
 */
#include "styles/HintText.h"

namespace orlavo {

HintParts splitHint(const QString &hint) {
  const qsizetype bar = hint.indexOf(u'|');
  if (bar < 0)
    return {hint, hint};
  return {hint.left(bar), hint.mid(bar + 1)};
}

} // namespace orlavo
