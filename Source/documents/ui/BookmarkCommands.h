#pragma once

#include "documents/Bookmarks.h"
#include "documents/DocumentMemory.h"
#include "documents/RecentFiles.h"
#include "documents/ui/uBookmarks.h"

#include <QObject>
#include <QPointer>

#include <array>

class QAction;

namespace orlavo {

struct DocumentContext;

// The open document's memory (last position, quick and named bookmarks, kept in
// bookmarks.ini), the bookmark commands and their menu, and the recent-files list.
class BookmarkCommands : public QObject {
  Q_OBJECT
public:
  explicit BookmarkCommands(DocumentContext &context);

  // Start-up steps.
  void ResetNamedBookmarks();
  void ReadRecentList();

  // Stores the open document's memory with the caret as its last position. Fails only
  // when bookmarks.ini is damaged (a number in it that is not one).
  Status SaveCurrentBookmarks();
  // The same; a damaged file is reported through the general error handler.
  void StoreDocumentMemory();
  // Reads the memory of the document just loaded from path and goes to its last
  // position. Fails as SaveCurrentBookmarks.
  Status OpenBookmarks(const QString &path);
  void RememberCaretAsLastPosition();
  // A new document: no last position, no bookmarks.
  void ForgetDocument();
  void BuildBookmarksMenu();

  void InsertQBK_ActionExecute();
  void GoToQBK_ActionExecute();
  void CustomBK_ActionExecute();
  void GoToNamedBk_ActionExecute();
  void JumpToNamedBookmark(int index);

  void AddToRecentList(const QString &path);
  void UpdateRecentList();
  void WriteRecentList();

  // The open document's bookmarks.
  DocumentBookmarks &current() { return m_bookmarks; }
  RecentFiles &recentFiles() { return m_recent; }
  TfrmBookmarks *bookmarksDialog() const { return m_bookmarksDialog; }

private:
  void connectActions();
  std::array<QAction *, kBookmarksMenuItems> bookmarkItems() const;

  DocumentContext &c;
  DocumentMemory m_memory;
  DocumentBookmarks m_bookmarks;
  RecentFiles m_recent;
  QPointer<TfrmBookmarks> m_bookmarksDialog;
};

} // namespace orlavo
