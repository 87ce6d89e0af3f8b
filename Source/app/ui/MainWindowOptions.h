#pragma once

class QTextEdit;

namespace orlavo {

class TNotepad;
struct ProgramOptions;

// LoadOptions: reads options.ini and brings the window, its controls and the wired
// subsystems to the stored state, in the program's fixed order.
void loadMainWindowOptions(TNotepad &window);

// SaveOptions: takes the current state from the window and the wired subsystems and
// writes every key; a file that cannot be written is not reported. Ends by writing
// the recent-files list, whatever happened before.
void saveMainWindowOptions(TNotepad &window);

// The default font of the options (face, size, colour, styles) for the editor: its
// own font and the one typing continues with; wholeText also gives it to every
// character of the text. The cursor stays where it was, without a selection.
void applyEditorFont(QTextEdit &editor, const ProgramOptions &options, bool wholeText);

} // namespace orlavo
