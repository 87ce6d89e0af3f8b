/*
 * Connects the document window's bookmark and recent-file actions to a bookmark set, a
 * per-document memory file and a recent-files list. Quick and named bookmark commands change
 * m_bookmarks and mark the document modified, and BuildBookmarksMenu refreshes the ten bookmark
 * menu items from m_bookmarks after such changes. OpenBookmarks loads the saved bookmarks and last
 * caret position for a path, and StoreDocumentMemory writes them back. The recent list is read,
 * updated and written through m_recent and shown in five menu items.
 */
#include "documents/ui/BookmarkCommands.h"

#include "base/AppFolders.h"
#include "documents/DocumentSession.h"
#include "documents/ui/DocumentContext.h"
#include "documents/ui/uBookmarks.h"
#include "localisation/TextNumbers.h"

#include <QAction>
#include <QInputDialog>
#include <QTextEdit>

namespace orlavo {

BookmarkCommands::BookmarkCommands(DocumentContext &context)
    : c(context), m_memory(context.window.folders().bookmarksFile) {
  connectActions();
}

void BookmarkCommands::connectActions() {
  const DocumentWidgets &ui = c.ui;
  connect(ui.InsertQBK_Action, &QAction::triggered, this, &BookmarkCommands::InsertQBK_ActionExecute);
  connect(ui.GoToQBK_Action, &QAction::triggered, this, &BookmarkCommands::GoToQBK_ActionExecute);
  connect(ui.CustomBK_Action, &QAction::triggered, this, &BookmarkCommands::CustomBK_ActionExecute);
  connect(ui.GoToNamedBk_Action, &QAction::triggered, this, &BookmarkCommands::GoToNamedBk_ActionExecute);
  const auto items = bookmarkItems();
  for (int i = 0; i < kBookmarksMenuItems; ++i)
    connect(items[i], &QAction::triggered, this, [this, i] { JumpToNamedBookmark(i); });
}

std::array<QAction *, kBookmarksMenuItems> BookmarkCommands::bookmarkItems() const {
  const DocumentWidgets &ui = c.ui;
  return {ui.BK1, ui.BK2, ui.BK3, ui.BK4, ui.BK5, ui.BK6, ui.BK7, ui.BK8, ui.BK9, ui.BK10};
}

// ---------------------------------------------------------------- document memory

void BookmarkCommands::ResetNamedBookmarks() {
  m_bookmarks.clearBookmarks();
  BuildBookmarksMenu();
}

Status BookmarkCommands::SaveCurrentBookmarks() {
  return m_memory.SaveCurrentBookmarks(c.session.DocFileName(), c.fileAttached(), c.caretPosition(),
                                       m_bookmarks);
}

void BookmarkCommands::StoreDocumentMemory() {
  // Only a damaged memory file fails here (a write that fails is logged and the
  // program goes on); the user is told once.
  if (const Status stored = SaveCurrentBookmarks(); !stored)
    c.reportError(stored.errorMessage());
}

Status BookmarkCommands::OpenBookmarks(const QString &path) {
  const Result<bool> found = m_memory.OpenBookmarks(path, c.session.DocFileName(), m_bookmarks);
  if (!found)
    return found.error();
  // The caret is restored only when the memory holds an entry for this document; otherwise only
  // the menu is rebuilt.
  if (found.value()) {
    if (c.window.windowActive())
      c.ui.TEXT->setFocus(Qt::OtherFocusReason);
    if (c.window.lastPositionActive()) {
      // characterCount includes the final paragraph separator, so "abc" gives 4 and a length of 3,
      // which bounds the restored position.
      const int length = c.ui.TEXT->document()->characterCount() - 1;
      c.setCaret(DocumentMemory::restoredCursorPosition(m_bookmarks.LastPos, length));
    }
    c.ui.TEXT->ensureCursorVisible();
  }
  // An error returns before this line, so the menu is left as it was when the memory cannot be
  // read.
  BuildBookmarksMenu();
  return {};
}

void BookmarkCommands::RememberCaretAsLastPosition() {
  m_bookmarks.LastPos = c.caretPosition();
}

void BookmarkCommands::ForgetDocument() {
  m_bookmarks.LastPos = 0;
  ResetNamedBookmarks();
}

void BookmarkCommands::BuildBookmarksMenu() {
  const auto items = bookmarkItems();
  // All items are hidden first, and captions then fill them from the first. For example, three
  // captions show BK1 to BK3 and leave the rest hidden.
  for (QAction *a : items)
    a->setVisible(false);
  const QStringList captions = m_bookmarks.bookmarksMenuCaptions();
  for (int i = 0; i < captions.size(); ++i) {
    items[i]->setText(captions[i]);
    items[i]->setVisible(true);
  }
}

// ---------------------------------------------------------------- bookmark commands

void BookmarkCommands::InsertQBK_ActionExecute() {
  m_bookmarks.insertQuick(c.caretPosition());
  c.session.setDocModified(true);
}

void BookmarkCommands::GoToQBK_ActionExecute() {
  if (m_bookmarks.QuickBookmarkSet) {
    c.setCaret(m_bookmarks.QuickBookmarkPos);
    return;
  }
  // Without a quick bookmark set, the caret stays where it is and the user gets a warning.
  c.tell(c.messages->message(kMsgQuickBookmarkNotSet), message_icon::Warning, message_buttons::Ok);
}

void BookmarkCommands::CustomBK_ActionExecute() {
  const QString name =
      QInputDialog::getText(c.window.dialogParent(), c.messages->message(kMsgNewBookmarkCaption),
                            c.messages->message(kMsgEnterBookmarkName), QLineEdit::Normal, QString());
  // The document is marked modified only when insertNamed reports that a bookmark was added. The
  // menu is rebuilt even when the dialog was cancelled.
  if (m_bookmarks.insertNamed(name, c.caretPosition()))
    c.session.setDocModified(true);
  BuildBookmarksMenu();
}

void BookmarkCommands::GoToNamedBk_ActionExecute() {
  if (m_bookmarks.namedCount() == 0) {
    c.tell(c.messages->message(kMsgNoNamedBookmarks), message_icon::Error, message_buttons::Ok);
  } else {
    // The dialog is built once on first use and reused; its callbacks move the caret and open help
    // through this object.
    if (!m_bookmarksDialog) {
      m_bookmarksDialog = new TfrmBookmarks(m_bookmarks, *c.messages, c.window.folders().optionsFile,
                                            c.window.dialogParent());
      m_bookmarksDialog->jumpTo = [this](int position) { c.setCaret(position); };
      m_bookmarksDialog->readHelp = [this](int number) { c.window.readHelp(number); };
    }
    m_bookmarksDialog->exec();
  }
  // The dialog works on m_bookmarks itself, so the menu is rebuilt after it closes to show any
  // change.
  BuildBookmarksMenu();
}

void BookmarkCommands::JumpToNamedBookmark(int index) {
  // The index is checked against the current number of named bookmarks because all ten menu
  // connections exist whatever that number is.
  if (index >= 0 && index < m_bookmarks.namedCount())
    c.setCaret(m_bookmarks.NamedPositions.at(index));
}

// ---------------------------------------------------------------- recent list

void BookmarkCommands::ReadRecentList() {
  m_recent.ReadRecentList(c.window.folders().recentFile);
}

void BookmarkCommands::AddToRecentList(const QString &path) {
  m_recent.AddToRecentList(path);
}

void BookmarkCommands::WriteRecentList() {
  m_recent.WriteRecentList(c.window.folders().recentFile);
}

void BookmarkCommands::UpdateRecentList() {
  const RecentFiles::MenuState state = m_recent.UpdateRecentList();
  const DocumentWidgets &ui = c.ui;
  QAction *recent[] = {ui.Recent1_Action, ui.Recent2_Action, ui.Recent3_Action, ui.Recent4_Action,
                       ui.Recent5_Action};
  ui.N7->setVisible(state.separatorVisible);
  for (int k = 0; k < RecentFiles::kPlaces; ++k) {
    // value(k) gives an empty string past the end of captions, so unused recent slots are hidden.
    const QString caption = state.captions.value(k);
    recent[k]->setText(caption);
    recent[k]->setVisible(!caption.isEmpty());
  }
}

} // namespace orlavo
