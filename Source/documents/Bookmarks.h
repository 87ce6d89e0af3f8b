#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orlavo {

// The memory of the open document: last cursor position, the quick bookmark and the
// named bookmarks (any number, in the order they were inserted; names need not be
// unique). Positions are character offsets as the editor counts them.
struct DocumentBookmarks {
  int LastPos = 0;
  int QuickBookmarkPos = -1;
  bool QuickBookmarkSet = false;
  QStringList NamedNames;
  QList<int> NamedPositions;

  // Forgets everything an opening replaces (the last position stays).
  void clearBookmarks();

  void insertQuick(int position);
  // Appends a named bookmark; an empty name is refused (returns false).
  bool insertNamed(const QString &name, int position);
  // Removes entry i; the following ones move up. False when i is out of range.
  bool removeNamed(int index);
  int namedCount() const { return static_cast<int>(NamedNames.size()); }

  // Captions of the drop-down items BK1 ... BK10: the first ten named bookmarks.
  QStringList bookmarksMenuCaptions() const;
};

constexpr int kBookmarksMenuItems = 10;

} // namespace orlavo
