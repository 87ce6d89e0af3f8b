#pragma once

#include "base/Result.h"
#include "documents/Bookmarks.h"

#include <QString>

namespace orlavo {

// bookmarks.ini: one section File<k> per remembered document, found again by file
// name (letter case significant) and the CRC-32 of the file's bytes, so a moved or
// copied file keeps its memory and a changed file starts afresh. Sections are never
// removed; BKFilesCount of section Other is the highest k in use. Copies of the
// program may store at the same time: a store looks up, counts and writes under the
// file's lock, so each document gets one section and the count matches the sections.
//
// A CRC of a section with the document's file name that is not a number fails the
// lookup with "'<value>' is not a valid integer value"; the caller shows it. Writes
// that fail are logged and otherwise ignored: the memory is a convenience, and the
// document itself is never touched.
class DocumentMemory {
public:
  explicit DocumentMemory(QString bookmarksFile);

  // k >= 1 of the section of the document at path, or -1. A match rewrites its
  // FilePath with docFileName (the open document's path). Fails when the CRC of a
  // section with the same file name is not a number.
  Result<int> GetFileIndex(const QString &path, const QString &docFileName) const;

  // Fills the bookmarks of a document that has just been loaded: forgets the old ones,
  // then reads its section when there is one. Gives true when a section was found;
  // then bk.LastPos holds the remembered position (0 when none); test the value, not
  // only the outcome. Fails as GetFileIndex.
  Result<bool> OpenBookmarks(const QString &path, const QString &docFileName, DocumentBookmarks &bk) const;

  // Stores the memory of the open document with the cursor at cursorPos: its own
  // section, or a new one at the first free k (after the last one, or in a gap a
  // damaged file left). Does nothing when no file is attached. Fails only for a CRC
  // that is not a number; then nothing is stored.
  Status SaveCurrentBookmarks(const QString &docFileName, bool fileAttached, int cursorPos,
                              DocumentBookmarks &bk) const;

  // Writes one document section. Skipped when the path is empty or no file is attached.
  void WriteFileInfo(const QString &path, const QString &section, bool fileAttached, int cursorPos,
                     DocumentBookmarks &bk) const;

  // Where the caret goes for a remembered position in a text of textLength
  // characters: the position, or the end of the text when it lies beyond.
  static int restoredCursorPosition(int lastPos, int textLength);

  const QString &fileName() const { return m_file; }

private:
  QString m_file;
};

} // namespace orlavo
