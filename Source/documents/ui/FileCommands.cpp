#include "documents/ui/FileCommands.h"

#include "base/AppFolders.h"
#include "base/FileIo.h"
#include "documents/DocumentMemory.h"
#include "documents/DocumentTypes.h"
#include "documents/ui/BookmarkCommands.h"
#include "documents/ui/DocumentContext.h"
#include "documents/ui/DocumentPrinting.h"
#include "documents/ui/EditorStatus.h"
#include "documents/ui/FormatCommands.h"
#include "documents/ui/uFileOpening.h"
#include "localisation/TextNumbers.h"
#include "widgets/AfterPaint.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace orlavo {

FileCommands::FileCommands(DocumentContext &context, EditorStatus &status, FormatCommands &format,
                           BookmarkCommands &bookmarks)
    : c(context), m_status(status), m_formatCommands(format), m_bookmarks(bookmarks) {
  askOpenFileName = [this](QString &f, int &i) { return defaultAskOpen(f, i); };
  askSaveFileName = [this](QString &f, int &i) { return defaultAskSave(f, i); };
  askPrint = [this](QPrinter &p) { return showPrintDialog(p, c.window.dialogParent()); };
  isConverterInstalled = [this] { return IsConverterInstalled(c.window.folders().dataFolder); };
  startConversion = [this](const QString &source) { startConverterJob(source); };
  // The list file is synced to the disk, which on a busy disk takes longer than showing
  // the text; a window that does not paint gets it written after a second.
  m_recentListWrite = new AfterPaint(
      c.ui.TEXT->viewport(), 1000, [this] { m_bookmarks.WriteRecentList(); }, this);
  connectActions();
}

QString FileCommands::converterProgram() const {
  return c.window.folders().dataFolder + QString::fromLatin1(kConverterProgram);
}

void FileCommands::showStyleButtons(bool show) {
  for (QToolButton *b :
       {c.ui.Format_Bold_Style_Button, c.ui.Format_Italic_Style_Button, c.ui.Format_Underline_Style_Button}) {
    if (!b)
      continue;
    // A toolbar shows its widgets again at its next layout unless their action is hidden.
    QAction *place = nullptr;
    if (auto *bar = qobject_cast<QToolBar *>(b->parentWidget()))
      for (QAction *a : bar->actions())
        if (bar->widgetForAction(a) == b)
          place = a;
    if (place)
      place->setVisible(show);
    else
      b->setVisible(show);
  }
}

// The editor keeps the document it holds until the converter's text is there, so that
// a conversion that fails leaves it as it was.
void FileCommands::startConverterJob(const QString &source) {
  // An older conversion is forgotten; the new job ends its converter.
  m_job.reset();
  auto job = std::make_unique<ConversionJob>(converterProgram(), source, c.session.ConvertedTextFile());
  connect(job.get(), &ConversionJob::finished, this, &FileCommands::ConversionFinished);
  showStyleButtons(false);
  if (!job->start()) {
    conversionFailed(converter::Failure{converter::Reason::Stopped, "The converter could not be started."});
    return;
  }
  m_job = std::move(job);
  if (!m_frmFileOpening)
    m_frmFileOpening = new TfrmFileOpening(c.window.dialogParent());
  m_frmFileOpening->showOver(c.messages->Lng(kLngFileOpeningCaption), c.messages->Lng(kLngFileOpeningWait));
}

void FileCommands::hideFileOpening() {
  if (m_frmFileOpening)
    m_frmFileOpening->hide();
}

void FileCommands::ConversionFinished(ConversionJob::Outcome outcome) {
  std::optional<converter::Failure> reason;
  // The job is inside its own signal: it is deleted once it has returned.
  if (m_job) {
    reason = m_job->failure();
    m_job.release()->deleteLater();
  }
  hideFileOpening();
  showStyleButtons(true);
  // A converter that ended without its text failed too, whatever it reported.
  if (outcome == ConversionJob::Failed || !QFileInfo::exists(c.session.ConvertedTextFile()))
    conversionFailed(reason);
  else
    LoadDocumentText();
}

void FileCommands::conversionFailed(const std::optional<converter::Failure> &reason) {
  hideFileOpening();
  showStyleButtons(true);
  m_failedFile = c.session.DocFileName();
  // A known kind in the user's language, any other in the converter's own words; a
  // converter that said nothing stopped before it could.
  const int known = reason ? conversionFailureText(reason->reason) : kLngConvertStopped;
  const QString detail = reason ? QString::fromStdString(reason->detail) : QString();
  if (!detail.isEmpty())
    c.window.WriteLog(detail);
  loadFailed(known != 0 || detail.isEmpty() ? c.messages->Lng(known != 0 ? known : kLngConvertStopped)
                                            : detail);
  restoreState(m_stateBeforeOpen);
}

FileCommands::~FileCommands() = default;

void FileCommands::connectActions() {
  const DocumentWidgets &ui = c.ui;
  connect(ui.File_New_Action, &QAction::triggered, this, &FileCommands::File_New_ActionExecute);
  connect(ui.File_Open_Action, &QAction::triggered, this, [this] { File_Open_ActionExecute(false); });
  connect(ui.File_Save_Action, &QAction::triggered, this, [this] { File_Save_ActionExecute(); });
  connect(ui.File_SaveAs_Action, &QAction::triggered, this, &FileCommands::File_SaveAs_ActionExecute);
  connect(ui.PageSetup_Action, &QAction::triggered, this, &FileCommands::PageSetup_ActionExecute);
  connect(ui.File_Print_Action, &QAction::triggered, this, &FileCommands::File_Print_ActionExecute);
  QAction *recent[] = {ui.Recent1_Action, ui.Recent2_Action, ui.Recent3_Action, ui.Recent4_Action,
                       ui.Recent5_Action};
  for (int i = 0; i < 5; ++i)
    connect(recent[i], &QAction::triggered, this, [this, i] { OpenRecent(i + 1); });
  connect(&c.session, &DocumentSession::convertedChanged, this, &FileCommands::UpdateSaveMenuItems);
  connect(&c.session, &DocumentSession::modifiedChanged, this, &FileCommands::UpdateSaveMenuItems);
}

QPrinter &FileCommands::printer() {
  if (!m_printer)
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *m_printer;
}

void FileCommands::InitFilters() {
  m_openFilters = doctypes::openFilters(c.messages->Lng(kLngOpenFilterTitles));
  m_saveFilters = doctypes::saveFilters(c.messages->Lng(kLngSaveFilterTitles));
}

// A converted text is never written over the document it came from; once the user
// changes it, it can be saved under a new name (Save then asks for one), so that the
// changes are never lost.
void FileCommands::UpdateSaveMenuItems() {
  const bool canSave = !c.session.DocConverted() || c.session.DocModified();
  c.ui.File_Save_Action->setEnabled(canSave);
  c.ui.File_SaveAs_Action->setEnabled(canSave);
}

void FileCommands::restoreState(const DocumentSession::Identity &state) {
  c.session.restoreIdentity(state);
  // A caller that named the new file before opening it (a drop) leaves no name of the
  // text still shown: it goes untitled, so that Save cannot write it over that file.
  if (c.session.DocFileName() == m_failedFile)
    c.session.setDocFileName(c.messages->message(kMsgUntitled));
}

// ---------------------------------------------------------------- asking

bool FileCommands::AskToSave() {
  if (!c.session.DocModified())
    return true;
  const int answer = c.messages->MessageDialog(
      c.window.dialogParent(), c.messages->message(kMsgAskToSave), message_icon::Question,
      c.messages->message(kMsgAskToSaveCaption), message_buttons::YesNoCancel);
  // A save that was refused, failed or cancelled must not let the text be replaced.
  if (answer == message_result::Yes)
    return File_Save_ActionExecute();
  // Only No throws the text away; the close box counts as Cancel.
  return answer == message_result::No;
}

bool FileCommands::CloseQuery() {
  m_bookmarks.StoreDocumentMemory();
  return AskToSave();
}

bool FileCommands::defaultAskOpen(QString &fileName, int &filterIndex) {
  InitFilters(); // in the language chosen since
  QFileDialog dialog(c.window.dialogParent(), c.messages->Lng(kLngOpenDialogTitle));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  dialog.setNameFilters(m_openFilters);
  if (c.fileAttached())
    dialog.setDirectory(QFileInfo(c.session.DocFileName()).absolutePath());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return false;
  fileName = dialog.selectedFiles().first();
  filterIndex = doctypes::filterNumber(m_openFilters, dialog.selectedNameFilter());
  return true;
}

bool FileCommands::defaultAskSave(QString &fileName, int &filterIndex) {
  InitFilters();
  QFileDialog dialog(c.window.dialogParent(), c.messages->Lng(kLngSaveDialogTitle));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  dialog.setNameFilters(m_saveFilters);
  dialog.selectNameFilter(m_saveFilters.value(filterIndex - 1));
  if (!fileName.isEmpty())
    dialog.selectFile(fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return false;
  fileName = dialog.selectedFiles().first();
  filterIndex = doctypes::filterNumber(m_saveFilters, dialog.selectedNameFilter());
  return true;
}

// ---------------------------------------------------------------- new and open

void FileCommands::File_New_ActionExecute() {
  m_bookmarks.StoreDocumentMemory();
  if (!AskToSave())
    return;
  m_formatCommands.chooseWrapMode(QStringView());
  setDocumentPlainText(*c.ui.TEXT->document(), QString());
  c.ui.TEXT->setCurrentCharFormat(QTextCharFormat());
  m_format = DocumentFormat{};
  m_bookmarks.ForgetDocument();
  c.session.setDocFileName(c.messages->message(kMsgUntitled));
  c.session.setDocConverted(false);
  c.session.setDocOpenExt(QStringLiteral("TXT"));
  c.session.setDocModified(false);
  m_status.TEXTSelectionChange();
}

void FileCommands::File_Open_ActionExecute(bool fromRecentList) {
  m_bookmarks.StoreDocumentMemory();
  if (!AskToSave())
    return;
  m_stateBeforeOpen = c.session.identity();
  m_haveOpenState = true;
  if (fromRecentList) {
    c.session.setListOpen(true);
    c.session.setDocFileName(c.session.FileToOpen());
    c.session.setHtmlSourceMode(false);
    OPENFILE(c.session.DocFileName(), false);
    return;
  }
  QString fileName;
  int filter = 1;
  if (!askOpenFileName(fileName, filter))
    return;
  c.session.setListOpen(false);
  c.session.setDocFileName(fileName);
  c.session.setHtmlSourceMode(filter == doctypes::kOpenFilterHtmlSource);
  OPENFILE(c.session.DocFileName(), c.session.HtmlSourceMode());
}

void FileCommands::OpenRecent(int place) {
  const QString path = m_bookmarks.recentFiles().pathAt(place);
  if (path.isEmpty())
    return;
  c.session.setFileToOpen(path);
  File_Open_ActionExecute(true);
}

bool FileCommands::OPENFILE(QString fileName, bool asHtmlSource) {
  if (!m_haveOpenState)
    m_stateBeforeOpen = c.session.identity();
  m_haveOpenState = false;
  // Only a reading in progress is stopped: a stop while idle would leave the Read
  // command offering to resume.
  if (c.reading())
    c.window.stopReading();
  c.window.SetBusyCursor(true);
  c.window.SetStatusText(c.messages->message(kMsgOpeningFile));
  c.showBusyBeforeOpening(fileName);
  c.session.setDocFileName(fileName);
  const doctypes::OpenPlan plan =
      doctypes::planOpen(c.session.DocFileName(), asHtmlSource, c.window.folders().tempFolder);
  c.session.setDocOpenExt(plan.upperExt);
  c.session.setConvertedTextFile(plan.convertedTextFile);
  c.session.setDocConverted(plan.converted);
  if (!plan.converted)
    return LoadDocumentText();
  return openWithConverter(fileName);
}

bool FileCommands::openWithConverter(const QString &fileName) {
  if (isConverterInstalled && isConverterInstalled() && startConversion) {
    startConversion(fileName);
    return true;
  }
  // The converter is needed but missing: the editor keeps the document it holds, and
  // so does the document state (its name, type and whether it can be saved).
  m_failedFile = fileName;
  restoreState(m_stateBeforeOpen);
  c.window.SetBusyCursor(false);
  c.window.SetStatusText(QString());
  if (c.tell(c.messages->Lng(kLngConverterMissing), message_icon::Question, message_buttons::YesNo) ==
      message_result::Yes) {
    c.session.setPendingConvertFile(fileName);
    c.ui.Help_Plugin_Menu_Item->trigger();
  }
  return false;
}

// The reason, when there is one, goes under the general text.
void FileCommands::loadFailed(const QString &reason) {
  c.window.SetBusyCursor(false);
  c.window.SetStatusText(QString());
  QString text = c.messages->Lng(kLngCannotOpenDocument);
  if (!reason.isEmpty())
    text += QStringLiteral("\n\n") + reason;
  c.tell(text, message_icon::Error, message_buttons::Ok);
  c.session.setDocConverted(false);
}

bool FileCommands::LoadDocumentText() {
  const DocumentSession::Identity before = m_stateBeforeOpen;
  m_failedFile = c.session.DocFileName();
  if (QFileInfo::exists(c.session.ConvertedTextFile())) {
    QTextDocument *doc = c.ui.TEXT->document();
    const QTextCursor caretBefore = c.detachCaret();
    // Read first: a file that cannot be read leaves the editor's document as it was.
    const Result<DocumentFormat> loaded =
        loadDocument(c.session.ConvertedTextFile(), *doc,
                     [this](QStringView text) { m_formatCommands.chooseWrapMode(text); });
    c.attachCaret(loaded ? QTextCursor(doc) : caretBefore);
    if (!loaded) {
      // Nothing was loaded: the previous document stays, with its name, so that a
      // later Save can never write it over the file that failed to open.
      loadFailed(loaded.errorMessage());
      restoreState(before);
      c.window.WriteLog(loaded.errorMessage());
      return false;
    }
    m_format = loaded.value();
    c.ui.TEXT->setCurrentCharFormat(QTextCharFormat());
    c.setCaret(0);
    if (const Status memory = m_bookmarks.OpenBookmarks(c.session.DocFileName()); !memory) {
      // The text is in the editor under its name; only its positions are missing.
      c.window.WriteLog(memory.errorMessage());
      loadFailed(memory.errorMessage());
      return true;
    }
    c.window.SetBusyCursor(false);
    c.window.SetStatusText(c.messages->message(kMsgDone));
    c.session.setDocModified(false);
  } else {
    // The file went away between the dialog and the loading, or the converter ended
    // without writing its text: the editor keeps the document it holds, under its name.
    loadFailed(QString());
    restoreState(before);
    return false;
  }
  if (c.session.ListOpen() && c.window.fontOverride()) {
    c.window.applyStoredFontToWholeText();
    c.session.setDocModified(false);
  }
  if (!c.session.ListOpen()) {
    m_bookmarks.AddToRecentList(c.session.DocFileName());
    m_bookmarks.UpdateRecentList();
  }
  m_recentListWrite->request();
  m_status.TEXTSelectionChange();
  return true;
}

// ---------------------------------------------------------------- save and print

bool FileCommands::File_Save_ActionExecute() {
  c.session.setDocOpenExt(c.session.DocOpenExt().toUpper());
  if (!c.fileAttached() || c.session.DocConverted()) {
    // Nothing to check yet: Save As checks the name it is given.
    File_SaveAs_ActionExecute();
    return !c.session.DocModified() && !c.session.SaveCancelled();
  }
  return saveUnder(c.session.DocFileName(), c.session.HtmlSourceMode());
}

void FileCommands::File_SaveAs_ActionExecute() {
  m_bookmarks.StoreDocumentMemory();
  QString fileName = c.session.DocFileName();
  int filter = doctypes::saveFilterIndex(c.session.DocOpenExt().toUpper(), c.session.HtmlSourceMode());
  if (c.session.DocConverted()) {
    // A converted text is offered as a text file beside the document it came from.
    const QFileInfo source(fileName);
    fileName = source.dir().filePath(source.completeBaseName() + QStringLiteral(".txt"));
    filter = doctypes::kSaveFilterText;
  }
  if (!askSaveFileName(fileName, filter)) {
    c.session.setSaveCancelled(true);
    return;
  }
  saveUnder(fileName, c.session.HtmlSourceMode() || filter == doctypes::kSaveFilterHtmlSource);
}

// Every Save ends here. The type check follows the name written, so a document saved
// as "*.rtf" is written as RTF and one saved under a new type can be saved again. The
// document takes the new name and type only once the file is written: a refused or
// failed save leaves it as it was, modified, and sets SaveCancelled so that nothing
// waiting for the save (New, Open, closing) goes on.
bool FileCommands::saveUnder(const QString &fileName, bool htmlSourceMode) {
  const QString upperExt = doctypes::upperExtension(fileName);
  const bool richText = m_format.kind == DocumentFormat::Kind::Rtf;
  // A converted text may go to any new file, never over the document it came from.
  const bool overSource = c.session.DocConverted() && namesSameFile(fileName, c.session.DocFileName());
  if (overSource || !doctypes::saveAllowed(upperExt, htmlSourceMode, false, richText)) {
    c.session.setSaveCancelled(true);
    c.tell(c.messages->Lng(kLngCannotSaveType), message_icon::Warning, message_buttons::Ok);
    return false;
  }
  c.window.SetBusyCursor(true);
  c.window.SetStatusText(c.messages->message(kMsgSavingFile));
  DocumentContext::showBusyNow();
  if (const Status saved = saveDocument(fileName, *c.ui.TEXT->document(), m_format); !saved) {
    // Nothing is lost: the old file is intact and the document stays modified.
    c.window.SetBusyCursor(false);
    c.window.SetStatusText(QString());
    c.session.setSaveCancelled(true);
    c.reportError(saved.errorMessage());
    return false;
  }
  c.session.setDocFileName(fileName);
  c.session.setDocOpenExt(upperExt);
  c.session.setHtmlSourceMode(htmlSourceMode);
  // The saved text is now a document of its own, no longer a converted copy.
  c.session.setDocConverted(false);
  c.session.setDocModified(false);
  c.session.setSaveCancelled(false);
  m_bookmarks.AddToRecentList(c.session.DocFileName());
  m_bookmarks.StoreDocumentMemory();
  c.window.SetBusyCursor(false);
  c.window.SetStatusText(c.messages->message(kMsgDone));
  m_status.showDocumentChanged(false);
  return true;
}

void FileCommands::PageSetup_ActionExecute() {
  showPageSetupDialog(printer(), c.window.dialogParent());
}

void FileCommands::File_Print_ActionExecute() {
  if (!askPrint(printer()))
    return;
  printDocument(*c.ui.TEXT->document(), printer(), c.session.DocFileName());
}

} // namespace orlavo
