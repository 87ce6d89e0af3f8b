#pragma once

#include "documents/ConversionJob.h"
#include "documents/DocumentFile.h"
#include "documents/DocumentSession.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class QPrinter;

namespace orlavo {

class AfterPaint;

class TfrmFileOpening;

struct DocumentContext;
class BookmarkCommands;
class EditorStatus;
class FormatCommands;

// The File commands: New, Open (from the dialog or the recent list), Save, Save As,
// Page Setup and Print; opening and loading a document, the question whether to save
// it, and the Save items' state.
class FileCommands : public QObject {
  Q_OBJECT
public:
  FileCommands(DocumentContext &context, EditorStatus &status, FormatCommands &format,
               BookmarkCommands &bookmarks);
  ~FileCommands() override;

  // ---- Hooks of the document converter. By default the converter installed in the
  // data folder; tests replace them. Empty: every conversion takes the "plug-in
  // missing" path.
  std::function<bool()> isConverterInstalled;
  std::function<void(const QString &source)> startConversion;
  // The converter program in the data folder.
  QString converterProgram() const;
  // The "Opening file..." window, once a conversion has shown it.
  TfrmFileOpening *fileOpeningWindow() const { return m_frmFileOpening; }
  // File dialogs and the print dialog; tests replace them. Return false on cancel.
  std::function<bool(QString &fileName, int &filterIndex)> askOpenFileName;
  std::function<bool(QString &fileName, int &filterIndex)> askSaveFileName;
  std::function<bool(QPrinter &printer)> askPrint;

  void InitFilters();

  void File_New_ActionExecute();
  // fromRecentList: the recent list asks (FileToOpen, no dialog).
  void File_Open_ActionExecute(bool fromRecentList = false);
  // Returns true when the document was written.
  bool File_Save_ActionExecute();
  void File_SaveAs_ActionExecute();
  void PageSetup_ActionExecute();
  void File_Print_ActionExecute();
  // Opens the document at place (1-based) of the recent list.
  void OpenRecent(int place);
  // True when the document was loaded or its conversion has started; false when it
  // was not opened (the user has been told why) and the previous document stays.
  // fileName by value: callers pass the session's own name, which this call overwrites.
  bool OPENFILE(QString fileName, bool asHtmlSource);
  // False when the text could not be put into the editor.
  bool LoadDocumentText();
  // Save and Save As are offered unless the document is a conversion; follows the
  // document's converted state by itself.
  void UpdateSaveMenuItems();
  // The ask-to-save step; false when the user cancelled or closed the question, or
  // answered Yes and the document was not saved.
  bool AskToSave();
  // The close request's part: stores the memory, asks to save; false keeps the window.
  bool CloseQuery();

  // The format the open document was read in (kept for saving).
  const DocumentFormat &documentFormat() const { return m_format; }
  QPrinter &printer();

private:
  void connectActions();
  bool defaultAskOpen(QString &fileName, int &filterIndex);
  bool defaultAskSave(QString &fileName, int &filterIndex);
  bool saveUnder(const QString &fileName, bool htmlSourceMode);
  bool openWithConverter(const QString &fileName);
  void startConverterJob(const QString &source);
  void ConversionFinished(ConversionJob::Outcome outcome);
  // The editor keeps its document; the message says why (reason: the converter's).
  void conversionFailed(const std::optional<converter::Failure> &reason);
  void showStyleButtons(bool show);
  void hideFileOpening();
  void loadFailed(const QString &reason);
  void restoreState(const DocumentSession::Identity &state);

  DocumentContext &c;
  EditorStatus &m_status;
  FormatCommands &m_formatCommands;
  BookmarkCommands &m_bookmarks;
  DocumentFormat m_format;
  std::unique_ptr<QPrinter> m_printer;
  QStringList m_openFilters;
  QStringList m_saveFilters;
  // What an opening replaces, put back when the opening does not load anything.
  bool m_haveOpenState = false;
  DocumentSession::Identity m_stateBeforeOpen;
  QString m_failedFile;                        // the file an opening that loaded nothing was about
  std::unique_ptr<ConversionJob> m_job;        // the running conversion, if any
  TfrmFileOpening *m_frmFileOpening = nullptr; // made at the first conversion, kept
  AfterPaint *m_recentListWrite = nullptr;     // the recent list, written once the text is shown
};

} // namespace orlavo
