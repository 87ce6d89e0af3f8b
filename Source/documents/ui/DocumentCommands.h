#pragma once

#include "documents/ui/DocumentMessages.h"
#include "documents/ui/DocumentWindowApi.h"

#include <memory>

namespace orlavo {

class BookmarkCommands;
class DocumentSession;
class EditCommands;
class EditorStatus;
class FileCommands;
class FormatCommands;
struct DocumentContext;

// The document commands of the main window, in parts by job: files, the document's
// memory with its bookmarks and the recent list, editing, formatting, and the editor's
// bookkeeping on every change. Owned by the main window; works on its controls and the
// open document's state, and reaches the window only through DocumentWindowApi.
class DocumentCommands {
public:
  DocumentCommands(const DocumentWidgets &widgets, DocumentSession &session, DocumentWindowApi &window);
  ~DocumentCommands();
  DocumentCommands(const DocumentCommands &) = delete;
  DocumentCommands &operator=(const DocumentCommands &) = delete;

  // The message dialog and texts: the main window's (styled dialog, current language,
  // English for what the language lacks) unless replaced (tests); null puts them back.
  void setMessages(DocumentMessages *messages);
  DocumentMessages &messages();

  // A document has a file of its own (it is not the untitled one).
  bool fileAttached() const;

  FileCommands &files() { return *m_files; }
  BookmarkCommands &bookmarks() { return *m_bookmarks; }
  EditCommands &editing() { return *m_edit; }
  FormatCommands &format() { return *m_format; }
  EditorStatus &status() { return *m_status; }

private:
  void setUpEditor();
  void enableCommands();

  std::unique_ptr<DocumentMessages> m_ownMessages;
  std::unique_ptr<DocumentContext> m_context;
  std::unique_ptr<EditorStatus> m_status;
  std::unique_ptr<EditCommands> m_edit;
  std::unique_ptr<FormatCommands> m_format;
  std::unique_ptr<BookmarkCommands> m_bookmarks;
  std::unique_ptr<FileCommands> m_files;
};

} // namespace orlavo
