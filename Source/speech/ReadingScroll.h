#pragma once

namespace orlavo {

// Where the view scrolls to keep the spoken word in sight. The word may move freely
// between the top quarter and the bottom quarter of the view; once it leaves that band
// (or the view), the view scrolls so that the word's line sits a third of the way down,
// as e-book readers do, so the reader sees the lines ahead. Positions are in document
// pixels; the result is the new scroll value, clamped to [0, maximum].
struct ReadingScroll {
  int wordTop;
  int wordBottom;
  int viewHeight;
  int value;   // the current scroll value (document y at the top of the view)
  int maximum; // the largest scroll value
};

int scrollValueForSpokenWord(const ReadingScroll &s);

} // namespace orlavo
