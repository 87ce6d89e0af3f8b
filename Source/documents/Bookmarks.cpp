/*
 * Keeps one document's bookmarks: the quick bookmark as a position plus a set flag, and the named
 * ones as two parallel lists, NamedNames and NamedPositions. The lists are changed only together,
 * so index i in one matches index i in the other.
 */
#include "documents/Bookmarks.h"

#include <algorithm>

namespace orlavo {

void DocumentBookmarks::clearBookmarks() {
  QuickBookmarkPos = -1;
  QuickBookmarkSet = false;
  NamedNames.clear();
  NamedPositions.clear();
}

void DocumentBookmarks::insertQuick(int position) {
  QuickBookmarkPos = position;
  QuickBookmarkSet = true;
}

// An empty name changes nothing, so both lists keep the same length.
bool DocumentBookmarks::insertNamed(const QString &name, int position) {
  if (name.isEmpty())
    return false;
  NamedNames.append(name);
  NamedPositions.append(position);
  return true;
}

bool DocumentBookmarks::removeNamed(int index) {
  if (index < 0 || index >= namedCount())
    return false;
  NamedNames.removeAt(index);
  NamedPositions.removeAt(index);
  return true;
}

QStringList DocumentBookmarks::bookmarksMenuCaptions() const {
  // With twelve bookmarks this gives the first ten names; with three it gives all three.
  return NamedNames.mid(0, std::min(namedCount(), kBookmarksMenuItems));
}

} // namespace orlavo
