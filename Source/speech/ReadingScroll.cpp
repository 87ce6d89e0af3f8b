#include "speech/ReadingScroll.h"

#include <algorithm>

namespace orlavo {

int scrollValueForSpokenWord(const ReadingScroll &s) {
  if (s.viewHeight <= 0)
    return s.value;
  const int top = s.wordTop - s.value;
  const int bottom = s.wordBottom - s.value;
  const bool inBand = top >= s.viewHeight / 4 && bottom <= s.viewHeight - s.viewHeight / 4;
  // A view too short for the band only needs the word visible.
  const bool tinyView = s.wordBottom - s.wordTop > s.viewHeight / 2;
  if (inBand || (tinyView && top >= 0 && bottom <= s.viewHeight))
    return s.value;
  // Near the start of the document the word may stay above its third: nothing to scroll.
  const int wanted = s.wordTop - s.viewHeight / 3;
  return std::clamp(wanted, 0, std::max(0, s.maximum));
}

} // namespace orlavo
