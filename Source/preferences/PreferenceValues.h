#pragma once

#include <QString>

namespace orlavo {

struct ProgramOptions;

// The option values the preferences dialog edits, copied from the options when it is
// shown and written back only on OK. The toolbars, the editor's font, colours and
// word wrap are the window's own state and are read from it by the dialog.
struct PreferenceValues {
  bool fontOverride = false;
  bool lastPosActive = true;
  bool readEachWord = true; // Type and Read speaks words (mode 0), else sentences
  int readingColor = 255;
  int spellerLanguage = 7;
  bool changesCount = false;
  bool spellAsYouType = false;

  static PreferenceValues fromOptions(const ProgramOptions &o);
  void applyTo(ProgramOptions &o) const;
};

// The pages of the preferences dialog.
constexpr int kPreferencePages = 4;
// The page Ctrl+Tab (or Ctrl+Shift+Tab when backwards) shows: the next (previous) one,
// without wrapping round at either end.
int neighbourPage(int current, bool backwards);
// The name of the button that shows a page, as the page colouring looks it up
// ("Page1_Button"); compare without regard to letter case.
QString pageButtonName(int page);

} // namespace orlavo
