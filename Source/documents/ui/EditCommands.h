#pragma once

#include "documents/TextSearch.h"
#include "documents/ui/FindReplaceDialog.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace orlavo {

struct DocumentContext;
class LinkHighlighter;

// The Edit commands: undo, the clipboard, delete, select all, find and replace, go to
// line, date and time; typing text as keys, the reading mark, and the links in the text
// with their menu.
class EditCommands : public QObject {
  Q_OBJECT
public:
  explicit EditCommands(DocumentContext &context);

  void Undo_ActionExecute();
  void Edit_Cut_ActionExecute();
  void Edit_Copy_ActionExecute();
  void Edit_Paste_ActionExecute();
  void Delete_ActionExecute();
  void SelectAll_ActionExecute();
  void Edit_Find_ActionExecute();
  void Edit_Replace_ActionExecute();
  void FindNext_ActionExecute();
  void GoToLine_ActionExecute();
  void DateTime_ActionExecute();
  void URLMenu_OpenLink_ActionExecute();
  void URLMenu_CopyLink_ActionExecute();

  // Types text as key presses, waiting delayMs between characters (negative: no wait).
  void WriteInText(const QString &text, int delayMs);
  // Marks (highlight) or unmarks the selection extended to whole words in the reading
  // colour. Display only: not in the document, its undo history or its modified flag.
  void SetHyperlink(bool highlight);

  void TEXTTextNotFound(const QString &searchText);
  void TEXTCloseFindDialog();

  FindReplaceDialog *findDialog() const { return m_findDialog; }
  FindReplaceDialog *replaceDialog() const { return m_replaceDialog; }
  LinkHighlighter *links() const { return m_links; }
  QString lastLinkAddress() const { return m_lastLink; }

private:
  void connectActions();
  void openSearchDialog(bool replacing);
  void runSearch(const SearchOptions &options);
  void searchReplace();
  void searchReplaceAll();

  DocumentContext &c;
  QPointer<FindReplaceDialog> m_findDialog;
  QPointer<FindReplaceDialog> m_replaceDialog;
  // Cut, Copy and Paste's keys while a search dialog has them.
  QList<QKeySequence> m_savedCut, m_savedCopy, m_savedPaste;
  bool m_shortcutsSaved = false;
  SearchOptions m_lastSearch;
  bool m_haveSearch = false;
  LinkHighlighter *m_links = nullptr; // child of the editor
  QString m_lastLink;
};

} // namespace orlavo
