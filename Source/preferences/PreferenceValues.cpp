/*
 * Copies the preference values between the program options and the dialog's working copy. It also
 * gives the page arithmetic the dialog uses for Ctrl+Tab and for finding the current page's
 * button.
 */
#include "preferences/PreferenceValues.h"

#include "base/ProgramOptions.h"

#include <algorithm>

namespace orlavo {

PreferenceValues PreferenceValues::fromOptions(const ProgramOptions &o) {
  PreferenceValues v;
  v.fontOverride = o.fontOverride;
  v.lastPosActive = o.lastPosActive;
  // Only mode 0 counts as reading each word. applyTo writes back 0 or 1, so any other stored mode
  // is shown as sentences and saved as 1.
  v.readEachWord = o.typeAndReadMode == 0;
  v.readingColor = o.readingColor;
  v.spellerLanguage = o.spellerLanguage;
  v.changesCount = o.changesCount;
  v.spellAsYouType = o.spellAsYouType;
  return v;
}

void PreferenceValues::applyTo(ProgramOptions &o) const {
  o.fontOverride = fontOverride;
  o.lastPosActive = lastPosActive;
  o.typeAndReadMode = readEachWord ? 0 : 1;
  o.readingColor = readingColor;
  o.spellerLanguage = spellerLanguage;
  o.changesCount = changesCount;
  o.spellAsYouType = spellAsYouType;
}

int neighbourPage(int current, bool backwards) {
  const int wanted = backwards ? current - 1 : current + 1;
  // No wrapping: from the last page (3) going forward, wanted is 4, so 3 is kept; from page 0
  // going backwards, -1 is refused and 0 is kept.
  return wanted < 0 || wanted >= kPreferencePages ? current : wanted;
}

QString pageButtonName(int page) {
  return QStringLiteral("Page") + QString::number(page + 1) + QStringLiteral("_Button");
}

} // namespace orlavo
