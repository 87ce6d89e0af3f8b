#pragma once

#include "documents/Bookmarks.h"
#include "documents/DocumentFile.h"
#include "documents/DocumentMemory.h"
#include "documents/RecentFiles.h"
#include "documents/RtfDocument.h"
#include "documents/TextSearch.h"
#include "documents/ui/DocumentMessages.h"
#include "documents/ui/FindReplaceDialog.h"
#include "documents/ui/uBookmarks.h"

#include <QFont>
#include <QKeySequence>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QPrinter;

namespace orlavo {

class TNotepad;
class LinkHighlighter;

// The document commands of the main window: New, Open, Save, Save As, Page Setup,
// Print, the recent list, bookmarks, editing and formatting, find and replace, and
// the bookkeeping on every change of the editor. Owned by TNotepad; works on its
// document state fields and controls, and keeps the memory of the open document.
class DocumentCommands : public QObject {
  Q_OBJECT
public:
  explicit DocumentCommands(TNotepad &window);
  ~DocumentCommands() override;

  // ---- Hooks of the converter (a later part): empty, every conversion takes the
  // "plug-in missing" path.
  std::function<bool()> isConverterInstalled;
  std::function<void(const QString &source)> startConversion;
  // File dialogs and the print dialog; tests replace them. Return false on cancel.
  std::function<bool(QString &fileName, int &filterIndex)> askOpenFileName;
  std::function<bool(QString &fileName, int &filterIndex)> askSaveFileName;
  std::function<bool(QPrinter &printer)> askPrint;

  // The message dialog and texts: the main window's (styled dialog, current language)
  // unless replaced (tests).
  void setMessages(DocumentMessages *messages);
  DocumentMessages &messages() { return *m_messages; }

  // ---- Start-up steps.
  void ResetNamedBookmarks();
  void InitFilters();
  void ReadRecentList();

  // ---- File commands.
  void File_New_ActionExecute();
  // fromRecentList: the recent list asks (FileToOpen, no dialog).
  void File_Open_ActionExecute(bool fromRecentList = false);
  // Returns true when the document was written.
  bool File_Save_ActionExecute();
  void File_SaveAs_ActionExecute();
  void PageSetup_ActionExecute();
  void File_Print_ActionExecute();
  // True when the document was loaded or its conversion has started; false when it
  // was not opened (the user has been told why) and the previous document stays.
  bool OPENFILE(const QString &fileName, bool asHtmlSource);
  // False when the text could not be put into the editor.
  bool LoadDocumentText();
  void UpdateSaveMenuItems();
  // The ask-to-save step; false when the user cancelled or closed the question, or
  // answered Yes and the document was not saved.
  bool AskToSave();
  // The close request's part: stores the memory, asks to save; false keeps the window.
  bool CloseQuery();

  // ---- Document memory and bookmarks.
  // Stores the open document's memory; a damaged memory file is reported to the user.
  void SaveCurrentBookmarks();
  // Fails when the memory file is damaged: the document then has no bookmarks.
  Status OpenBookmarks(const QString &path);
  void BuildBookmarksMenu();
  void InsertQBK_ActionExecute();
  void GoToQBK_ActionExecute();
  void CustomBK_ActionExecute();
  void GoToNamedBk_ActionExecute();
  void JumpToNamedBookmark(int index);
  DocumentBookmarks &bookmarks() { return m_bookmarks; }

  // ---- Recent list.
  void AddToRecentList(const QString &path);
  void UpdateRecentList();
  void WriteRecentList();
  void OpenRecent(int place);
  RecentFiles &recentFiles() { return m_recent; }

  // ---- Editing and formatting.
  void Undo_ActionExecute();
  void Edit_Cut_ActionExecute();
  void Edit_Copy_ActionExecute();
  void Edit_Paste_ActionExecute();
  void Delete_ActionExecute();
  void Edit_Find_ActionExecute();
  void Edit_Replace_ActionExecute();
  void FindNext_ActionExecute();
  void GoToLine_ActionExecute();
  void SelectAll_ActionExecute();
  void DateTime_ActionExecute();
  void Font_ActionExecute();
  void WordWrap_ActionExecute();
  void SetAlignment(RtfAlignment alignment);
  void ToggleBold();
  void ToggleItalic();
  void ToggleUnderline();
  void Format_Text_Color_ButtonClick();
  void Format_BackgroundColor_Menu_ItemClick();
  void Font_ListChange();
  void Font_SizeChange(const QString &text);
  void URLMenu_OpenLink_ActionExecute();
  void URLMenu_CopyLink_ActionExecute();

  // Types text as key presses, waiting delayMs between characters (negative: no wait).
  void WriteInText(const QString &text, int delayMs);
  // Marks (highlight) or unmarks the selection extended to whole words in the reading
  // colour. Display only: not in the document, its undo history or its modified flag.
  void SetHyperlink(bool highlight);

  void TEXTSelectionChange();
  void TEXTChange();
  void TEXTTextNotFound(const QString &searchText);
  void TEXTCloseFindDialog();

  // The format the open document was read in (kept for saving).
  const DocumentFormat &documentFormat() const { return m_format; }
  QString lastLinkAddress() const { return m_lastLink; }
  FindReplaceDialog *findDialog() const { return m_findDialog; }
  FindReplaceDialog *replaceDialog() const { return m_replaceDialog; }
  TfrmBookmarks *bookmarksDialog() const { return m_bookmarksDialog; }
  LinkHighlighter *links() const { return m_links; }
  QPrinter &printer();

  bool fileAttached() const;

private:
  void connectCommands();
  void connectWindowHooks();
  bool reading() const;
  void enableCommands();
  void setCaret(int position);
  int caretPosition() const;
  void storePositionsWithCaret();
  void reportError(const QString &message);
  void showBusyNow();
  void openSearchDialog(bool replacing);
  void runSearch(const SearchOptions &options);
  void searchReplace();
  void searchReplaceAll();
  void showFormatState();
  void showDocumentChanged(bool changed);
  void applyDefaultFontToAll();
  void chooseWrapMode(QStringView text);
  void applyWrapMode();
  bool defaultAskOpen(QString &fileName, int &filterIndex);
  bool defaultAskSave(QString &fileName, int &filterIndex);
  bool saveUnder(const QString &fileName, bool htmlSourceMode);

  // What an opening replaces, put back when the opening does not load anything.
  struct DocumentState {
    QString DocFileName;
    bool DocConverted;
    QString DocOpenExt;
    bool HtmlSourceMode;
    QString ConvertedTextFile;
  };
  DocumentState captureState() const;
  void restoreState(const DocumentState &s);

  TNotepad &w;
  std::unique_ptr<DocumentMessages> m_ownMessages;
  DocumentMessages *m_messages;
  DocumentMemory m_memory;
  DocumentBookmarks m_bookmarks;
  RecentFiles m_recent;
  DocumentFormat m_format;
  std::unique_ptr<QPrinter> m_printer;
  QStringList m_openFilters;
  QStringList m_saveFilters;
  bool m_haveOpenState = false;
  DocumentState m_stateBeforeOpen{};

  QPointer<FindReplaceDialog> m_findDialog;
  QPointer<FindReplaceDialog> m_replaceDialog;
  QList<QKeySequence> m_savedCut, m_savedCopy, m_savedPaste;
  bool m_shortcutsSaved = false;
  SearchOptions m_lastSearch;
  bool m_haveSearch = false;

  QPointer<TfrmBookmarks> m_bookmarksDialog;
  LinkHighlighter *m_links = nullptr;
  QString m_lastLink;
  int m_shownDocChanged = -1;
  bool m_unwrappable = false; // the open document holds an enormous word
  QString m_failedFile;       // the file an opening that loaded nothing was about
};

} // namespace orlavo
