/*
 * Wraps QTextDocument::find for the find and replace commands, turning SearchOptions into find
 * flags and starting each search at the near end of the selection in the search direction. find
 * corrects upward searches so that a match never overlaps the selection. replace swaps a matching
 * selection and then searches on, while replaceAll loops find and insertText inside one edit block
 * so that the whole run undoes as one step.
 */
#include "documents/TextSearch.h"

#include <QTextDocument>

namespace orlavo::textsearch {

namespace {

QTextDocument::FindFlags flagsOf(const SearchOptions &o) {
  QTextDocument::FindFlags f;
  if (!o.down)
    f |= QTextDocument::FindBackward;
  if (o.matchCase)
    f |= QTextDocument::FindCaseSensitively;
  if (o.wholeWord)
    f |= QTextDocument::FindWholeWords;
  return f;
}

} // namespace

QTextCursor find(const QTextDocument &doc, const QTextCursor &from, const SearchOptions &options) {
  if (options.text.isEmpty())
    return {};
  // Downward searches start after the selection and upward ones before it, so the selected match
  // itself is never found again.
  const int pos = options.down ? from.selectionEnd() : from.selectionStart();
  QTextCursor found = doc.find(options.text, pos, flagsOf(options));
  // Upward, a match must end before the selection's start.
  while (!options.down && !found.isNull() && found.selectionEnd() > pos) {
    // A match at position 0 has nothing before it, so the search gives up here rather than
    // repeating the same search forever.
    if (found.selectionStart() == 0)
      return {};
    found = doc.find(options.text, found.selectionStart(), flagsOf(options));
  }
  return found;
}

bool selectionMatches(const QTextCursor &cursor, const SearchOptions &options) {
  if (!cursor.hasSelection() || options.text.isEmpty())
    return false;
  QString selected = cursor.selectedText();
  return selected.compare(options.text, options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

QTextCursor replace(QTextCursor &cursor, const SearchOptions &options, const QString &replacement,
                    bool *replaced) {
  const bool match = selectionMatches(cursor, options);
  if (match) {
    const int start = cursor.selectionStart();
    cursor.insertText(replacement);
    // After insertText the cursor sits at the end of the replacement. Moving it back to the start
    // makes the upward search begin before the new text, so the replacement is not matched again.
    if (!options.down)
      cursor.setPosition(start);
  }
  if (replaced)
    *replaced = match;
  return find(*cursor.document(), cursor, options);
}

int replaceAll(QTextCursor &cursor, const SearchOptions &options, const QString &replacement) {
  if (options.text.isEmpty())
    return 0;
  QTextDocument &doc = *cursor.document();
  QTextCursor at(&doc);
  // The selection itself takes part: start at its near end.
  at.setPosition(options.down ? cursor.selectionStart() : cursor.selectionEnd());
  int count = 0;
  QTextCursor edit(&doc);
  // The separate edit cursor groups every insertText of the loop into one undo step.
  edit.beginEditBlock();
  for (QTextCursor m = find(doc, at, options); !m.isNull(); m = find(doc, at, options)) {
    const int start = m.selectionStart();
    m.insertText(replacement);
    ++count;
    // The replaced cursor has no selection and sits after the replacement, so downward searches go
    // on past it. For example, replacing "a" with "aa" never meets its own output.
    at = m;
    if (!options.down) {
      // Nothing can come before position 0, so the loop stops here instead of searching from the
      // start again.
      if (start == 0)
        break;
      at.setPosition(start);
    }
    // The caller's cursor follows the last replacement and stays unchanged when nothing matched.
    cursor = m;
  }
  edit.endEditBlock();
  return count;
}

} // namespace orlavo::textsearch
