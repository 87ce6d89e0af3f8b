#pragma once

#include <QString>
#include <QTextCursor>

class QTextDocument;

namespace orlavo {

// What the find and replace dialogs search for.
struct SearchOptions {
  QString text;
  bool down = true;
  bool matchCase = false;
  bool wholeWord = false;
};

// Searching and replacing in the editor's document. Searches start at the selection
// (downward from its end, upward from its start) and never wrap around.
namespace textsearch {

// The next match selected in a cursor, or a null cursor when there is none (or the
// search text is empty).
QTextCursor find(const QTextDocument &doc, const QTextCursor &from, const SearchOptions &options);

// True when the selection equals the search text (ignoring case unless matchCase).
bool selectionMatches(const QTextCursor &cursor, const SearchOptions &options);

// Replace: the selection is replaced when it matches; then the next match is searched.
// Returns the next match (null when none) and tells whether a replacement was made.
QTextCursor replace(QTextCursor &cursor, const SearchOptions &options, const QString &replacement,
                    bool *replaced = nullptr);

// Replaces every match from the cursor onward in the search direction (a selection
// that matches counts), as one undo step. Returns the number of replacements; the
// cursor ends after the last replacement.
int replaceAll(QTextCursor &cursor, const SearchOptions &options, const QString &replacement);

} // namespace textsearch

} // namespace orlavo
