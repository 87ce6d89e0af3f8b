#pragma once

#include "documents/RtfDocument.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

class QTextCursor;
class QTextDocument;
class QFont;

namespace orlavo {

// Caret place as the status bar shows it and Go to line takes it: line = paragraph
// of the text (counted from 0), column = characters from the line's start.
struct CaretPlace {
  int line = 0;
  int column = 0;
};

namespace editorlogic {

CaretPlace caretPlace(const QTextCursor &cursor);

// The status panel text: four spaces, the column, " : ", the line.
QString cursorPositionText(const CaretPlace &place);

// The answer of the Go to line box as a whole number; nullopt for anything else.
std::optional<int> parseLineNumber(const QString &answer);

// Where Go to line puts the caret for the answer n from a caret at `current`: line n
// for n >= 1 (line 0 for n <= 0), the same column, both kept inside the text.
int goToLinePosition(const QTextDocument &doc, const CaretPlace &current, int n);

// The inserted date and time: the short date format, a space, the long time format.
QString dateTimeText(const QDateTime &when, const QLocale &locale);

// A web address found in the text.
struct WebAddress {
  int start = 0;
  int length = 0;
  QString address;
  bool operator==(const WebAddress &) const = default;
};

// Addresses as a word processor marks them: http(s)://, ftp://, file://, news:,
// mailto: and www. at a word start, up to white space; closing punctuation at the end
// and unbalanced closing brackets are left out.
QList<WebAddress> findWebAddresses(QStringView text);

// The format state that the toolbar and the Format menu show for the selection.
struct FormatState {
  QString fontFamily;
  double pointSize = 0;
  bool bold = false; // the whole selection is bold (a partly bold one counts as not)
  bool italic = false;
  bool underline = false;
  RtfAlignment alignment = RtfAlignment::Left;
};
FormatState formatState(const QTextCursor &cursor, const QFont &defaultFont);

// The longest stretch of characters without white space. The editor's wrapping looks
// for word ends and takes time growing with the square of such a stretch, so a text with
// a very long one wraps anywhere instead.
int longestUnbrokenRun(QStringView text);
constexpr int kLongestRunForWordWrap = 10000;

// A Font_Size text as a size in points; nullopt when it is not a positive integer.
std::optional<int> parseFontSize(const QString &text);

} // namespace editorlogic

} // namespace orlavo
