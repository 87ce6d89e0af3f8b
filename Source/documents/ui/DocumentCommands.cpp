#include "documents/ui/DocumentCommands.h"

#include "app/ui/MainWindowOptions.h"
#include "app/ui/uMain.h"
#include "base/FileIo.h"
#include "base/ProfileIni.h"
#include "base/ProgramOptions.h"
#include "documents/DocumentTypes.h"
#include "documents/EditorLogic.h"
#include "documents/ui/DocumentPrinting.h"
#include "documents/ui/FindReplaceDialog.h"
#include "documents/ui/LinkHighlighter.h"
#include "documents/ui/uBookmarks.h"
#include "speech/ui/ReadingCommands.h"
#include "widgets/ColorValue.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QThread>
#include <QUrl>

namespace orlavo {

namespace {

constexpr int kDateTimeDelayMs = 15;
const int kReadingMarkProperty = QTextFormat::UserProperty + 2;

QPixmap docStatusPicture(bool changed) {
  QPixmap p(12, 12);
  p.fill(Qt::transparent);
  if (changed) {
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(230, 120, 0));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(2, 2, 8, 8);
  }
  return p;
}

// The main window's message dialog and language texts, with the English defaults for
// texts the language does not give.
class MainWindowMessages : public DocumentMessages {
public:
  explicit MainWindowMessages(TNotepad &window) : m_w(window) {}
  int MessageDialog(QWidget *, const QString &text, int icon, const QString &caption, int buttons) override {
    return m_w.MessageDialog(text, icon, caption, buttons);
  }
  QString message(int n) const override {
    const QString t = m_w.MessageText(n);
    return t.isEmpty() ? DocumentMessages::message(n) : t;
  }
  QString Lng(int n) const override {
    const QString t = m_w.Lng(n);
    return t.isEmpty() ? DocumentMessages::Lng(n) : t;
  }

private:
  TNotepad &m_w;
};

} // namespace

DocumentCommands::DocumentCommands(TNotepad &window)
    : QObject(&window), w(window), m_ownMessages(std::make_unique<MainWindowMessages>(window)),
      m_messages(m_ownMessages.get()), m_memory(window.folders().bookmarksFile) {
  setObjectName(QStringLiteral("DocumentCommands"));
  askOpenFileName = [this](QString &f, int &i) { return defaultAskOpen(f, i); };
  askSaveFileName = [this](QString &f, int &i) { return defaultAskSave(f, i); };
  askPrint = [this](QPrinter &p) { return showPrintDialog(p, &w); };

  QTextEdit *text = w.ui().TEXT;
  // "Verdana" 13 pixels high at the screen's 96 dots per inch; the options give the
  // editor its stored font afterwards.
  text->document()->setDefaultFont(QFont(QStringLiteral("Verdana"), 10));
  text->setTabChangesFocus(false);
  text->document()->setUndoRedoEnabled(true);
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text->setContextMenuPolicy(Qt::CustomContextMenu);
  m_links = new LinkHighlighter(text);
  connectCommands();
  connectWindowHooks();
  enableCommands();
  TEXTSelectionChange();
}

DocumentCommands::~DocumentCommands() = default;

void DocumentCommands::setMessages(DocumentMessages *messages) {
  m_messages = messages ? messages : m_ownMessages.get();
}

QPrinter &DocumentCommands::printer() {
  if (!m_printer)
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *m_printer;
}

bool DocumentCommands::fileAttached() const {
  return w.session().DocFileName() != m_messages->message(37);
}

// ---------------------------------------------------------------- wiring

void DocumentCommands::connectCommands() {
  auto on = [this](QAction *action, void (DocumentCommands::*handler)()) {
    connect(action, &QAction::triggered, this, handler);
  };
  on(w.ui().File_New_Action, &DocumentCommands::File_New_ActionExecute);
  connect(w.ui().File_Open_Action, &QAction::triggered, this, [this] { File_Open_ActionExecute(false); });
  connect(w.ui().File_Save_Action, &QAction::triggered, this, [this] { File_Save_ActionExecute(); });
  on(w.ui().File_SaveAs_Action, &DocumentCommands::File_SaveAs_ActionExecute);
  on(w.ui().PageSetup_Action, &DocumentCommands::PageSetup_ActionExecute);
  on(w.ui().File_Print_Action, &DocumentCommands::File_Print_ActionExecute);
  QAction *recent[] = {w.ui().Recent1_Action, w.ui().Recent2_Action, w.ui().Recent3_Action,
                       w.ui().Recent4_Action, w.ui().Recent5_Action};
  for (int i = 0; i < 5; ++i)
    connect(recent[i], &QAction::triggered, this, [this, i] { OpenRecent(i + 1); });

  on(w.ui().Undo_Action, &DocumentCommands::Undo_ActionExecute);
  on(w.ui().Edit_Cut_Action, &DocumentCommands::Edit_Cut_ActionExecute);
  on(w.ui().Edit_Copy_Action, &DocumentCommands::Edit_Copy_ActionExecute);
  on(w.ui().Edit_Paste_Action, &DocumentCommands::Edit_Paste_ActionExecute);
  on(w.ui().Delete_Action, &DocumentCommands::Delete_ActionExecute);
  on(w.ui().Edit_Find_Action, &DocumentCommands::Edit_Find_ActionExecute);
  on(w.ui().FindNext_Action, &DocumentCommands::FindNext_ActionExecute);
  on(w.ui().Edit_Replace_Action, &DocumentCommands::Edit_Replace_ActionExecute);
  on(w.ui().GoToLine_Action, &DocumentCommands::GoToLine_ActionExecute);
  on(w.ui().SelectAll_Action, &DocumentCommands::SelectAll_ActionExecute);
  on(w.ui().DateTime_Action, &DocumentCommands::DateTime_ActionExecute);
  on(w.ui().Font_Action, &DocumentCommands::Font_ActionExecute);
  // Toggled, not triggered: the options set the check mark when they are loaded.
  connect(w.ui().WordWrap_Action, &QAction::toggled, this, &DocumentCommands::WordWrap_ActionExecute);
  on(w.ui().Bold_Font_Style, &DocumentCommands::ToggleBold);
  on(w.ui().Italic_Font_Style, &DocumentCommands::ToggleItalic);
  on(w.ui().Underline_Font_Style, &DocumentCommands::ToggleUnderline);
  connect(w.ui().Format_Bold_Style_Button, &QToolButton::clicked, this, &DocumentCommands::ToggleBold);
  connect(w.ui().Format_Italic_Style_Button, &QToolButton::clicked, this, &DocumentCommands::ToggleItalic);
  connect(w.ui().Format_Underline_Style_Button, &QToolButton::clicked, this,
          &DocumentCommands::ToggleUnderline);
  connect(w.ui().Format_Text_Color_Button, &QToolButton::clicked, this,
          &DocumentCommands::Format_Text_Color_ButtonClick);
  on(w.ui().Format_BackgroundColor_Menu_Item, &DocumentCommands::Format_BackgroundColor_Menu_ItemClick);
  const std::pair<QAction *, RtfAlignment> aligns[] = {
      {w.ui().LeftAlign_Action, RtfAlignment::Left},   {w.ui().CenterAlign_Action, RtfAlignment::Center},
      {w.ui().RightAlign_Action, RtfAlignment::Right}, {w.ui().Left_, RtfAlignment::Left},
      {w.ui().Center_, RtfAlignment::Center},          {w.ui().Right_, RtfAlignment::Right}};
  for (const auto &[action, alignment] : aligns)
    connect(action, &QAction::triggered, this, [this, a = alignment] { SetAlignment(a); });
  connect(w.ui().Font_List, &QFontComboBox::currentFontChanged, this, &DocumentCommands::Font_ListChange);
  connect(w.ui().Font_Size, &QComboBox::currentTextChanged, this, &DocumentCommands::Font_SizeChange);

  on(w.ui().InsertQBK_Action, &DocumentCommands::InsertQBK_ActionExecute);
  on(w.ui().GoToQBK_Action, &DocumentCommands::GoToQBK_ActionExecute);
  on(w.ui().CustomBK_Action, &DocumentCommands::CustomBK_ActionExecute);
  on(w.ui().GoToNamedBk_Action, &DocumentCommands::GoToNamedBk_ActionExecute);
  QAction *bk[] = {w.ui().BK1, w.ui().BK2, w.ui().BK3, w.ui().BK4, w.ui().BK5,
                   w.ui().BK6, w.ui().BK7, w.ui().BK8, w.ui().BK9, w.ui().BK10};
  for (int i = 0; i < kBookmarksMenuItems; ++i)
    connect(bk[i], &QAction::triggered, this, [this, i] { JumpToNamedBookmark(i); });

  on(w.ui().URLMenu_OpenLink_Action, &DocumentCommands::URLMenu_OpenLink_ActionExecute);
  on(w.ui().URLMenu_CopyLink_Action, &DocumentCommands::URLMenu_CopyLink_ActionExecute);
  connect(m_links, &LinkHighlighter::linkClicked, this, [this](const QString &address, const QPoint &at) {
    m_lastLink = address;
    w.ui().URLMenu->popup(at);
  });
  connect(w.ui().TEXT, &QTextEdit::customContextMenuRequested, this, [this](const QPoint &pos) {
    // On a link the link menu opens when the click is complete.
    if (m_links->addressAt(pos).isEmpty())
      w.ui().TextPopupMenu->popup(w.ui().TEXT->viewport()->mapToGlobal(pos));
  });

  connect(w.ui().TEXT, &QTextEdit::textChanged, this, &DocumentCommands::TEXTChange);
  connect(w.ui().TEXT, &QTextEdit::cursorPositionChanged, this, &DocumentCommands::TEXTSelectionChange);
  connect(w.ui().TEXT, &QTextEdit::selectionChanged, this, &DocumentCommands::TEXTSelectionChange);
}

// What the main window's lifecycle and command line ask of the documents. An entry
// already set (a test's stand-in) is left as it is.
void DocumentCommands::connectWindowHooks() {
  MainWindowHooks &h = w.hooks();
  auto set = [](auto &hook, auto fn) {
    if (!hook)
      hook = std::move(fn);
  };
  set(h.fileAttached, [this] { return fileAttached(); });
  set(h.rememberCursorAsLastPosition, [this] { m_bookmarks.LastPos = caretPosition(); });
  set(h.storeDocumentMemory, [this] { SaveCurrentBookmarks(); });
  set(h.openFile, [this](const QString &path, bool asHtmlSource) { return OPENFILE(path, asHtmlSource); });
  set(h.save, [this] { File_Save_ActionExecute(); });
  set(h.addToRecent, [this](const QString &path) {
    AddToRecentList(path);
    UpdateRecentList();
  });
  set(h.writeRecentList, [this] { WriteRecentList(); });
  set(h.forgetNamedBookmarks, [this] { m_bookmarks.clearBookmarks(); });
}

bool DocumentCommands::reading() const {
  return w.hooks().isReading && w.hooks().isReading();
}

void DocumentCommands::enableCommands() {
  for (QAction *a : {w.ui().File_New_Action,
                     w.ui().File_Open_Action,
                     w.ui().File_Save_Action,
                     w.ui().File_SaveAs_Action,
                     w.ui().PageSetup_Action,
                     w.ui().File_Print_Action,
                     w.ui().Recent1_Action,
                     w.ui().Recent2_Action,
                     w.ui().Recent3_Action,
                     w.ui().Recent4_Action,
                     w.ui().Recent5_Action,
                     w.ui().N7,
                     w.ui().Undo_Action,
                     w.ui().Edit_Cut_Action,
                     w.ui().Edit_Copy_Action,
                     w.ui().Edit_Paste_Action,
                     w.ui().Delete_Action,
                     w.ui().Edit_Find_Action,
                     w.ui().FindNext_Action,
                     w.ui().Edit_Replace_Action,
                     w.ui().GoToLine_Action,
                     w.ui().SelectAll_Action,
                     w.ui().DateTime_Action,
                     w.ui().Font_Action,
                     w.ui().WordWrap_Action,
                     w.ui().LeftAlign_Action,
                     w.ui().CenterAlign_Action,
                     w.ui().RightAlign_Action,
                     w.ui().Left_,
                     w.ui().Center_,
                     w.ui().Right_,
                     w.ui().Bold_Font_Style,
                     w.ui().Italic_Font_Style,
                     w.ui().Underline_Font_Style,
                     w.ui().Format_BackgroundColor_Menu_Item,
                     w.ui().InsertQBK_Action,
                     w.ui().GoToQBK_Action,
                     w.ui().CustomBK_Action,
                     w.ui().GoToNamedBk_Action,
                     w.ui().BK1,
                     w.ui().BK2,
                     w.ui().BK3,
                     w.ui().BK4,
                     w.ui().BK5,
                     w.ui().BK6,
                     w.ui().BK7,
                     w.ui().BK8,
                     w.ui().BK9,
                     w.ui().BK10,
                     w.ui().URLMenu_OpenLink_Action,
                     w.ui().URLMenu_CopyLink_Action})
    a->setEnabled(true);
  for (QWidget *c : std::initializer_list<QWidget *>{
           w.ui().Font_List, w.ui().Font_Size, w.ui().Format_Bold_Style_Button,
           w.ui().Format_Italic_Style_Button, w.ui().Format_Underline_Style_Button,
           w.ui().Format_Text_Color_Button})
    c->setEnabled(true);
  for (QToolButton *b : {w.ui().Format_Bold_Style_Button, w.ui().Format_Italic_Style_Button,
                         w.ui().Format_Underline_Style_Button, w.ui().Format_Left_Align_Button,
                         w.ui().Format_Center_Align_Button, w.ui().Format_Right_Align_Button})
    b->setCheckable(true);
  // The menu items that stand for these actions follow them (ActionLink); the Format
  // menu's "Underline" item is one of them.
  if (w.ui().Format_UnderlineStyle_Menu_Item)
    w.ui().Format_UnderlineStyle_Menu_Item->setEnabled(true);
}

// ---------------------------------------------------------------- helpers

int DocumentCommands::caretPosition() const {
  return w.ui().TEXT->textCursor().position();
}

void DocumentCommands::setCaret(int position) {
  QTextCursor c = w.ui().TEXT->textCursor();
  const int last = std::max(w.ui().TEXT->document()->characterCount() - 1, 0);
  c.setPosition(std::clamp(position, 0, last));
  w.ui().TEXT->setTextCursor(c);
  w.ui().TEXT->ensureCursorVisible();
}

// The busy cursor and status text reach the screen before a long load or save blocks
// the window; user input waits until the work is done.
void DocumentCommands::showBusyNow() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DocumentCommands::reportError(const QString &message) {
  w.ApplicationEventsException(message);
}

DocumentCommands::DocumentState DocumentCommands::captureState() const {
  return {w.session().DocFileName(), w.session().DocConverted(), w.session().DocOpenExt(),
          w.session().HtmlSourceMode(), w.session().ConvertedTextFile()};
}

void DocumentCommands::restoreState(const DocumentState &s) {
  w.session().setDocFileName(s.DocFileName);
  // A caller that named the new file before opening it (a drop) leaves no name of the
  // text still shown: it goes untitled, so that Save cannot write it over that file.
  if (w.session().DocFileName() == m_failedFile)
    w.session().setDocFileName(m_messages->message(37));
  w.session().setDocConverted(s.DocConverted);
  w.session().setDocOpenExt(s.DocOpenExt);
  w.session().setHtmlSourceMode(s.HtmlSourceMode);
  w.session().setConvertedTextFile(s.ConvertedTextFile);
  UpdateSaveMenuItems();
}

// Stores the open document's memory with the caret as its last position.
void DocumentCommands::storePositionsWithCaret() {
  if (fileAttached())
    SaveCurrentBookmarks();
}

// ---------------------------------------------------------------- start-up

void DocumentCommands::ResetNamedBookmarks() {
  m_bookmarks.clearBookmarks();
  BuildBookmarksMenu();
}

void DocumentCommands::InitFilters() {
  m_openFilters = doctypes::openFilters();
  m_saveFilters = doctypes::saveFilters();
}

void DocumentCommands::ReadRecentList() {
  m_recent.ReadRecentList(w.folders().recentFile);
}

// ---------------------------------------------------------------- file commands

bool DocumentCommands::AskToSave() {
  if (!w.session().DocModified() || w.session().DocConverted())
    return true;
  const int answer = m_messages->MessageDialog(&w, m_messages->message(2), kIconQuestion,
                                               m_messages->message(3), kButtonsYesNoCancel);
  // A save that was refused, failed or cancelled must not let the text be replaced.
  if (answer == kMsgYes)
    return File_Save_ActionExecute();
  // Only No throws the text away; the close box counts as Cancel.
  return answer == kMsgNo;
}

bool DocumentCommands::CloseQuery() {
  storePositionsWithCaret();
  return AskToSave();
}

void DocumentCommands::File_New_ActionExecute() {
  storePositionsWithCaret();
  if (!AskToSave())
    return;
  chooseWrapMode(QStringView());
  setDocumentPlainText(*w.ui().TEXT->document(), QString());
  w.ui().TEXT->setCurrentCharFormat(QTextCharFormat());
  m_format = DocumentFormat{};
  m_bookmarks.LastPos = 0;
  m_bookmarks.clearBookmarks();
  BuildBookmarksMenu();
  w.session().setDocFileName(m_messages->message(37));
  w.session().setDocConverted(false);
  w.session().setDocOpenExt(QStringLiteral("TXT"));
  w.UpdateWindowCaption();
  UpdateSaveMenuItems();
  w.session().setDocModified(false);
  TEXTSelectionChange();
}

bool DocumentCommands::defaultAskOpen(QString &fileName, int &filterIndex) {
  QFileDialog dialog(&w, QStringLiteral("Open file"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  dialog.setNameFilters(m_openFilters);
  if (fileAttached())
    dialog.setDirectory(QFileInfo(w.session().DocFileName()).absolutePath());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return false;
  fileName = dialog.selectedFiles().first();
  filterIndex = doctypes::filterNumber(m_openFilters, dialog.selectedNameFilter());
  return true;
}

bool DocumentCommands::defaultAskSave(QString &fileName, int &filterIndex) {
  QFileDialog dialog(&w, QStringLiteral("Save file"));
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

void DocumentCommands::File_Open_ActionExecute(bool fromRecentList) {
  storePositionsWithCaret();
  if (!AskToSave())
    return;
  m_stateBeforeOpen = captureState();
  m_haveOpenState = true;
  if (fromRecentList) {
    w.session().setListOpen(true);
    w.session().setDocFileName(w.session().FileToOpen());
    w.session().setHtmlSourceMode(false);
    OPENFILE(w.session().DocFileName(), false);
    return;
  }
  QString fileName;
  int filter = 1;
  if (!askOpenFileName(fileName, filter))
    return;
  w.session().setListOpen(false);
  w.session().setDocFileName(fileName);
  w.session().setHtmlSourceMode(filter == doctypes::kOpenFilterHtmlSource);
  OPENFILE(w.session().DocFileName(), w.session().HtmlSourceMode());
}

bool DocumentCommands::OPENFILE(const QString &fileName, bool asHtmlSource) {
  if (!m_haveOpenState)
    m_stateBeforeOpen = captureState();
  m_haveOpenState = false;
  // Only a reading in progress is stopped: a stop while idle would leave the Read
  // command offering to resume.
  if (w.hooks().stopReading && w.hooks().isReading && w.hooks().isReading())
    w.hooks().stopReading();
  w.SetBusyCursor(true);
  w.SetStatusText(m_messages->message(43));
  showBusyNow();
  w.session().setDocFileName(fileName);
  const doctypes::OpenPlan plan =
      doctypes::planOpen(w.session().DocFileName(), asHtmlSource, w.folders().tempFolder);
  w.session().setDocOpenExt(plan.upperExt);
  w.session().setConvertedTextFile(plan.convertedTextFile);
  w.session().setDocConverted(plan.converted);
  if (!plan.converted)
    return LoadDocumentText();
  if (isConverterInstalled && isConverterInstalled() && startConversion) {
    startConversion(fileName);
    return true;
  }
  // The converter is needed but missing: the editor keeps the document it holds, and
  // so does the document state (its name, type and whether it can be saved).
  const QString pending = fileName;
  m_failedFile = fileName;
  restoreState(m_stateBeforeOpen);
  w.SetBusyCursor(false);
  w.SetStatusText(QString());
  if (m_messages->MessageDialog(&w, m_messages->Lng(2018), kIconQuestion, applicationCaption(),
                                kButtonsYesNo) == kMsgYes) {
    w.session().setPendingConvertFile(pending);
    w.ui().Help_Plugin_Menu_Item->trigger();
  }
  return false;
}

bool DocumentCommands::LoadDocumentText() {
  const DocumentState before = m_stateBeforeOpen;
  m_failedFile = w.session().DocFileName();
  // The reason, when there is one, goes under the general text.
  auto failed = [&](const QString &reason = QString()) {
    w.SetBusyCursor(false);
    w.SetStatusText(QString());
    QString text = m_messages->Lng(2016);
    if (!reason.isEmpty())
      text += QStringLiteral("\n\n") + reason;
    m_messages->MessageDialog(&w, text, kIconError, applicationCaption(), kButtonsOk);
    w.session().setDocConverted(false);
    UpdateSaveMenuItems();
  };
  if (QFileInfo::exists(w.session().ConvertedTextFile())) {
    QTextDocument *doc = w.ui().TEXT->document();
    // Read first: a file that cannot be read leaves the editor's document as it was.
    const Result<DocumentFormat> loaded = loadDocument(w.session().ConvertedTextFile(), *doc,
                                                       [this](QStringView text) { chooseWrapMode(text); });
    if (!loaded) {
      // Nothing was loaded: the previous document stays, with its name, so that a
      // later Save can never write it over the file that failed to open.
      failed(loaded.errorMessage());
      restoreState(before);
      w.WriteLog(loaded.errorMessage());
      return false;
    }
    m_format = loaded.value();
    w.ui().TEXT->setCurrentCharFormat(QTextCharFormat());
    setCaret(0);
    if (const Status memory = OpenBookmarks(w.session().DocFileName()); !memory) {
      // The text is in the editor under its name; only its positions are missing.
      w.WriteLog(memory.errorMessage());
      failed(memory.errorMessage());
      return true;
    }
    w.UpdateWindowCaption();
    w.SetBusyCursor(false);
    UpdateSaveMenuItems();
    w.SetStatusText(m_messages->message(44));
    w.session().setDocModified(false);
  } else if (!w.session().DocConverted()) {
    // The file went away between the dialog and the loading.
    failed();
    restoreState(before);
    return false;
  } else {
    w.SetBusyCursor(false);
  }
  if (w.session().ListOpen() && w.options().fontOverride) {
    applyDefaultFontToAll();
    w.session().setDocModified(false);
  }
  if (!w.session().ListOpen()) {
    AddToRecentList(w.session().DocFileName());
    UpdateRecentList();
  }
  WriteRecentList();
  TEXTSelectionChange();
  return true;
}

// A text with an enormous word (binary data, a line of one repeated character) would
// keep the window busy for minutes while the toolkit looks for places to wrap it (the
// time grows with the square of the word). Such a document is shown unwrapped; the
// word-wrap choice itself stays and applies again to the next document.
void DocumentCommands::chooseWrapMode(QStringView text) {
  const bool unwrappable = editorlogic::longestUnbrokenRun(text) > editorlogic::kLongestRunForWordWrap;
  if (unwrappable != m_unwrappable) {
    // The text on its way out must not be laid out again in the new mode.
    w.ui().TEXT->document()->clear();
    m_unwrappable = unwrappable;
  }
  applyWrapMode();
}

void DocumentCommands::applyWrapMode() {
  const bool wrap = w.ui().WordWrap_Action->isChecked() && !m_unwrappable;
  w.ui().TEXT->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
  w.ui().TEXT->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

// The default font as the options file holds it now, given to the whole text.
void DocumentCommands::applyDefaultFontToAll() {
  TProfileIni ini(w.folders().optionsFile);
  applyEditorFont(*w.ui().TEXT, ProgramOptions::read(ini, QSize()), /*wholeText=*/true);
}

void DocumentCommands::UpdateSaveMenuItems() {
  w.ui().File_Save_Action->setEnabled(!w.session().DocConverted());
  w.ui().File_SaveAs_Action->setEnabled(!w.session().DocConverted());
}

bool DocumentCommands::File_Save_ActionExecute() {
  w.session().setDocOpenExt(w.session().DocOpenExt().toUpper());
  if (!fileAttached()) {
    // Nothing to check yet: Save As checks the name it is given.
    File_SaveAs_ActionExecute();
    return !w.session().DocModified() && !w.session().SaveCancelled();
  }
  return saveUnder(w.session().DocFileName(), w.session().HtmlSourceMode());
}

void DocumentCommands::File_SaveAs_ActionExecute() {
  storePositionsWithCaret();
  QString fileName = w.session().DocFileName();
  int filter = doctypes::saveFilterIndex(w.session().DocOpenExt().toUpper(), w.session().HtmlSourceMode());
  if (!askSaveFileName(fileName, filter)) {
    w.session().setSaveCancelled(true);
    return;
  }
  saveUnder(fileName, w.session().HtmlSourceMode() || filter == doctypes::kSaveFilterHtmlSource);
}

// Every Save ends here. The type check follows the name written, so a document saved
// as "*.rtf" is written as RTF and one saved under a new type can be saved again. The
// document takes the new name and type only once the file is written: a refused or
// failed save leaves it as it was, modified, and sets SaveCancelled so that nothing
// waiting for the save (New, Open, closing) goes on.
bool DocumentCommands::saveUnder(const QString &fileName, bool htmlSourceMode) {
  const QString upperExt = doctypes::upperExtension(fileName);
  const bool richText = m_format.kind == DocumentFormat::Kind::Rtf;
  if (!doctypes::saveAllowed(upperExt, htmlSourceMode, w.session().DocConverted(), richText)) {
    w.session().setSaveCancelled(true);
    m_messages->MessageDialog(&w, m_messages->Lng(2017), kIconWarning, applicationCaption(), kButtonsOk);
    return false;
  }
  w.SetBusyCursor(true);
  w.SetStatusText(m_messages->message(45));
  showBusyNow();
  if (const Status saved = saveDocument(fileName, *w.ui().TEXT->document(), m_format); !saved) {
    // Nothing is lost: the old file is intact and the document stays modified.
    w.SetBusyCursor(false);
    w.SetStatusText(QString());
    w.session().setSaveCancelled(true);
    reportError(saved.errorMessage());
    return false;
  }
  w.session().setDocFileName(fileName);
  w.session().setDocOpenExt(upperExt);
  w.session().setHtmlSourceMode(htmlSourceMode);
  w.UpdateWindowCaption();
  w.session().setDocModified(false);
  w.session().setSaveCancelled(false);
  AddToRecentList(w.session().DocFileName());
  storePositionsWithCaret();
  w.SetBusyCursor(false);
  w.SetStatusText(m_messages->message(44));
  showDocumentChanged(false);
  return true;
}

void DocumentCommands::PageSetup_ActionExecute() {
  showPageSetupDialog(printer(), &w);
}

void DocumentCommands::File_Print_ActionExecute() {
  if (!askPrint(printer()))
    return;
  printDocument(*w.ui().TEXT->document(), printer(), w.session().DocFileName());
}

// ---------------------------------------------------------------- document memory

void DocumentCommands::SaveCurrentBookmarks() {
  const Status stored =
      m_memory.SaveCurrentBookmarks(w.session().DocFileName(), fileAttached(), caretPosition(), m_bookmarks);
  if (!stored)
    reportError(stored.errorMessage());
}

Status DocumentCommands::OpenBookmarks(const QString &path) {
  const Result<bool> found = m_memory.OpenBookmarks(path, w.session().DocFileName(), m_bookmarks);
  if (!found)
    return found.error();
  if (found.value()) {
    if (w.isActiveWindow())
      w.ui().TEXT->setFocus(Qt::OtherFocusReason);
    if (w.options().lastPosActive) {
      const int length = w.ui().TEXT->document()->characterCount() - 1;
      setCaret(DocumentMemory::restoredCursorPosition(m_bookmarks.LastPos, length));
    }
    w.ui().TEXT->ensureCursorVisible();
  }
  BuildBookmarksMenu();
  return {};
}

void DocumentCommands::BuildBookmarksMenu() {
  QAction *bk[] = {w.ui().BK1, w.ui().BK2, w.ui().BK3, w.ui().BK4, w.ui().BK5,
                   w.ui().BK6, w.ui().BK7, w.ui().BK8, w.ui().BK9, w.ui().BK10};
  for (QAction *a : bk)
    a->setVisible(false);
  const QStringList captions = m_bookmarks.bookmarksMenuCaptions();
  for (int i = 0; i < captions.size(); ++i) {
    bk[i]->setText(captions[i]);
    bk[i]->setVisible(true);
  }
}

void DocumentCommands::InsertQBK_ActionExecute() {
  m_bookmarks.insertQuick(caretPosition());
  w.session().setDocModified(true);
}

void DocumentCommands::GoToQBK_ActionExecute() {
  if (m_bookmarks.QuickBookmarkSet) {
    setCaret(m_bookmarks.QuickBookmarkPos);
    return;
  }
  m_messages->MessageDialog(&w, m_messages->message(0), kIconWarning, applicationCaption(), kButtonsOk);
}

void DocumentCommands::CustomBK_ActionExecute() {
  const QString name = QInputDialog::getText(&w, m_messages->message(10), m_messages->message(9),
                                             QLineEdit::Normal, QString());
  if (m_bookmarks.insertNamed(name, caretPosition()))
    w.session().setDocModified(true);
  BuildBookmarksMenu();
}

void DocumentCommands::GoToNamedBk_ActionExecute() {
  if (m_bookmarks.namedCount() == 0) {
    m_messages->MessageDialog(&w, m_messages->message(1), kIconError, applicationCaption(), kButtonsOk);
  } else {
    if (!m_bookmarksDialog) {
      m_bookmarksDialog = new TfrmBookmarks(m_bookmarks, *m_messages, w.folders().optionsFile, &w);
      m_bookmarksDialog->jumpTo = [this](int position) { setCaret(position); };
      m_bookmarksDialog->readHelp = [this](int number) { w.readingCommands().ReadHelp(number); };
    }
    m_bookmarksDialog->exec();
  }
  BuildBookmarksMenu();
}

void DocumentCommands::JumpToNamedBookmark(int index) {
  if (index >= 0 && index < m_bookmarks.namedCount())
    setCaret(m_bookmarks.NamedPositions.at(index));
}

// ---------------------------------------------------------------- recent list

void DocumentCommands::AddToRecentList(const QString &path) {
  m_recent.AddToRecentList(path);
}

void DocumentCommands::WriteRecentList() {
  m_recent.WriteRecentList(w.folders().recentFile);
}

void DocumentCommands::UpdateRecentList() {
  const RecentFiles::MenuState state = m_recent.UpdateRecentList();
  QAction *recent[] = {w.ui().Recent1_Action, w.ui().Recent2_Action, w.ui().Recent3_Action,
                       w.ui().Recent4_Action, w.ui().Recent5_Action};
  w.ui().N7->setVisible(state.separatorVisible);
  for (int k = 0; k < RecentFiles::kPlaces; ++k) {
    const QString caption = state.captions.value(k);
    recent[k]->setText(caption);
    recent[k]->setVisible(!caption.isEmpty());
  }
}

void DocumentCommands::OpenRecent(int place) {
  const QString path = m_recent.pathAt(place);
  if (path.isEmpty())
    return;
  w.session().setFileToOpen(path);
  File_Open_ActionExecute(true);
}

// ---------------------------------------------------------------- editing

void DocumentCommands::Undo_ActionExecute() {
  if (w.isActiveWindow())
    w.ui().TEXT->undo();
}

void DocumentCommands::Edit_Cut_ActionExecute() {
  if (w.isActiveWindow())
    w.ui().TEXT->cut();
}

void DocumentCommands::Edit_Copy_ActionExecute() {
  if (w.isActiveWindow())
    w.ui().TEXT->copy();
}

void DocumentCommands::Edit_Paste_ActionExecute() {
  if (w.isActiveWindow())
    w.ui().TEXT->paste();
}

void DocumentCommands::Delete_ActionExecute() {
  QTextCursor c = w.ui().TEXT->textCursor();
  if (c.hasSelection()) {
    c.removeSelectedText();
    w.ui().TEXT->setTextCursor(c);
  }
}

void DocumentCommands::SelectAll_ActionExecute() {
  w.ui().TEXT->selectAll();
}

void DocumentCommands::openSearchDialog(bool replacing) {
  if (!m_shortcutsSaved) {
    // The keys act on the dialog's own fields while it is open.
    m_savedCut = w.ui().Edit_Cut_Action->shortcuts();
    m_savedCopy = w.ui().Edit_Copy_Action->shortcuts();
    m_savedPaste = w.ui().Edit_Paste_Action->shortcuts();
    w.ui().Edit_Cut_Action->setShortcuts({});
    w.ui().Edit_Copy_Action->setShortcuts({});
    w.ui().Edit_Paste_Action->setShortcuts({});
    m_shortcutsSaved = true;
  }
  QPointer<FindReplaceDialog> &dialog = replacing ? m_replaceDialog : m_findDialog;
  if (!dialog) {
    dialog = new FindReplaceDialog(replacing, &w);
    const FindReplaceDialog *other = replacing ? m_findDialog : m_replaceDialog;
    if (other)
      dialog->setFindText(other->FindText_Edit->text());
    FindReplaceDialog *d = dialog;
    connect(d, &FindReplaceDialog::findNextRequested, this, [this, d] { runSearch(d->options()); });
    connect(d, &FindReplaceDialog::closed, this, &DocumentCommands::TEXTCloseFindDialog);
    if (replacing) {
      connect(d, &FindReplaceDialog::replaceRequested, this, &DocumentCommands::searchReplace);
      connect(d, &FindReplaceDialog::replaceAllRequested, this, &DocumentCommands::searchReplaceAll);
    }
  }
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
  dialog->FindText_Edit->setFocus();
}

void DocumentCommands::Edit_Find_ActionExecute() {
  openSearchDialog(false);
}

void DocumentCommands::Edit_Replace_ActionExecute() {
  openSearchDialog(true);
}

void DocumentCommands::runSearch(const SearchOptions &options) {
  m_lastSearch = options;
  m_haveSearch = true;
  const QTextCursor found = textsearch::find(*w.ui().TEXT->document(), w.ui().TEXT->textCursor(), options);
  if (found.isNull()) {
    TEXTTextNotFound(options.text);
    return;
  }
  w.ui().TEXT->setTextCursor(found);
  w.ui().TEXT->ensureCursorVisible();
}

void DocumentCommands::FindNext_ActionExecute() {
  if (m_haveSearch)
    runSearch(m_lastSearch);
}

void DocumentCommands::searchReplace() {
  const SearchOptions options = m_replaceDialog->options();
  m_lastSearch = options;
  m_haveSearch = true;
  QTextCursor c = w.ui().TEXT->textCursor();
  const QTextCursor next = textsearch::replace(c, options, m_replaceDialog->replacement());
  w.ui().TEXT->setTextCursor(next.isNull() ? c : next);
  w.ui().TEXT->ensureCursorVisible();
  if (next.isNull())
    TEXTTextNotFound(options.text);
}

void DocumentCommands::searchReplaceAll() {
  const SearchOptions options = m_replaceDialog->options();
  m_lastSearch = options;
  m_haveSearch = true;
  QTextCursor c = w.ui().TEXT->textCursor();
  if (textsearch::replaceAll(c, options, m_replaceDialog->replacement()) == 0) {
    TEXTTextNotFound(options.text);
    return;
  }
  w.ui().TEXT->setTextCursor(c);
  w.ui().TEXT->ensureCursorVisible();
}

void DocumentCommands::TEXTTextNotFound(const QString &searchText) {
  QString text = m_messages->Lng(23);
  text.replace(QStringLiteral("%TEXT%"), searchText);
  QWidget *parent = QApplication::activeWindow() ? QApplication::activeWindow() : &w;
  m_messages->MessageDialog(parent, text, kIconInformation, applicationCaption(), kButtonsOk);
}

void DocumentCommands::TEXTCloseFindDialog() {
  const bool anyOpen =
      (m_findDialog && m_findDialog->isVisible()) || (m_replaceDialog && m_replaceDialog->isVisible());
  if (anyOpen || !m_shortcutsSaved)
    return;
  w.ui().Edit_Cut_Action->setShortcuts(m_savedCut);
  w.ui().Edit_Copy_Action->setShortcuts(m_savedCopy);
  w.ui().Edit_Paste_Action->setShortcuts(m_savedPaste);
  m_shortcutsSaved = false;
}

void DocumentCommands::GoToLine_ActionExecute() {
  const CaretPlace place = editorlogic::caretPlace(w.ui().TEXT->textCursor());
  const QString preset = QString::number(place.line);
  bool ok = false;
  QString answer = QInputDialog::getText(&w, m_messages->message(46), m_messages->message(47),
                                         QLineEdit::Normal, preset, &ok);
  if (!ok)
    answer = preset;
  const std::optional<int> n = editorlogic::parseLineNumber(answer);
  if (!n) {
    reportError(QStringLiteral("'%1' is not a valid integer value").arg(answer));
    return;
  }
  setCaret(editorlogic::goToLinePosition(*w.ui().TEXT->document(), place, *n));
}

void DocumentCommands::DateTime_ActionExecute() {
  w.ui().TEXT->setFocus(Qt::OtherFocusReason);
  WriteInText(editorlogic::dateTimeText(QDateTime::currentDateTime(), QLocale::system()), kDateTimeDelayMs);
  if (w.ui().TEXT)
    w.ui().TEXT->setFocus(Qt::OtherFocusReason);
}

void DocumentCommands::WriteInText(const QString &text, int delayMs) {
  QPointer<QTextEdit> editor = w.ui().TEXT;
  for (const QChar ch : text) {
    if (!editor)
      return;
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(editor, &release);
    if (delayMs < 0)
      continue;
    QElapsedTimer waited;
    waited.start();
    do {
      QCoreApplication::processEvents(QEventLoop::AllEvents, delayMs);
      if (waited.elapsed() < delayMs)
        QThread::msleep(1);
    } while (waited.elapsed() < delayMs);
  }
}

void DocumentCommands::SetHyperlink(bool highlight) {
  QList<QTextEdit::ExtraSelection> marks;
  for (const QTextEdit::ExtraSelection &s : w.ui().TEXT->extraSelections())
    if (!s.format.hasProperty(kReadingMarkProperty))
      marks.append(s);
  if (highlight) {
    QTextCursor c = w.ui().TEXT->textCursor();
    QTextCursor word(w.ui().TEXT->document());
    word.setPosition(c.selectionStart());
    word.movePosition(QTextCursor::StartOfWord);
    const int start = word.position();
    word.setPosition(c.selectionEnd());
    word.movePosition(QTextCursor::EndOfWord);
    const int end = word.position();
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(w.ui().TEXT->document());
    mark.cursor.setPosition(start);
    mark.cursor.setPosition(end, QTextCursor::KeepAnchor);
    const QColor colour = colorFromValue(w.options().readingColor);
    mark.format.setForeground(colour.isValid() ? colour : QColor(Qt::red));
    mark.format.setFontUnderline(false);
    mark.format.setProperty(kReadingMarkProperty, true);
    marks.append(mark);
  }
  w.ui().TEXT->setFocus(Qt::OtherFocusReason);
  w.ui().TEXT->setExtraSelections(marks);
}

// ---------------------------------------------------------------- formatting

void DocumentCommands::Font_ActionExecute() {
  bool ok = false;
  const QFont current =
      w.ui().TEXT->currentCharFormat().font().resolve(w.ui().TEXT->document()->defaultFont());
  const QFont chosen = QFontDialog::getFont(&ok, current, &w);
  if (!ok)
    return;
  QTextCharFormat f;
  f.setFont(chosen);
  w.ui().TEXT->mergeCurrentCharFormat(f);
  TEXTSelectionChange();
}

void DocumentCommands::Font_ListChange() {
  QTextCharFormat f;
  f.setFontFamilies({w.ui().Font_List->currentFont().family()});
  w.ui().TEXT->mergeCurrentCharFormat(f);
}

void DocumentCommands::Font_SizeChange(const QString &text) {
  const std::optional<int> size = editorlogic::parseFontSize(text);
  if (!size)
    return;
  QTextCharFormat f;
  f.setFontPointSize(*size);
  w.ui().TEXT->mergeCurrentCharFormat(f);
}

namespace {

enum class Style { Bold, Italic, Underline };

void toggleStyle(QTextEdit *text, const editorlogic::FormatState &state, Style style) {
  QTextCharFormat f;
  switch (style) {
  case Style::Bold:
    f.setFontWeight(state.bold ? QFont::Normal : QFont::Bold);
    break;
  case Style::Italic:
    f.setFontItalic(!state.italic);
    break;
  case Style::Underline:
    f.setFontUnderline(!state.underline);
    break;
  }
  text->mergeCurrentCharFormat(f);
}

} // namespace

void DocumentCommands::ToggleBold() {
  toggleStyle(w.ui().TEXT,
              editorlogic::formatState(w.ui().TEXT->textCursor(), w.ui().TEXT->document()->defaultFont()),
              Style::Bold);
  showFormatState();
}

void DocumentCommands::ToggleItalic() {
  toggleStyle(w.ui().TEXT,
              editorlogic::formatState(w.ui().TEXT->textCursor(), w.ui().TEXT->document()->defaultFont()),
              Style::Italic);
  showFormatState();
}

void DocumentCommands::ToggleUnderline() {
  toggleStyle(w.ui().TEXT,
              editorlogic::formatState(w.ui().TEXT->textCursor(), w.ui().TEXT->document()->defaultFont()),
              Style::Underline);
  showFormatState();
}

void DocumentCommands::SetAlignment(RtfAlignment alignment) {
  for (QAction *a : {w.ui().LeftAlign_Action, w.ui().CenterAlign_Action, w.ui().RightAlign_Action})
    a->setChecked(false);
  w.ui().TEXT->setFocus(Qt::OtherFocusReason);
  switch (alignment) {
  case RtfAlignment::Center:
    w.ui().TEXT->setAlignment(Qt::AlignHCenter);
    break;
  case RtfAlignment::Right:
    w.ui().TEXT->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    break;
  default:
    w.ui().TEXT->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    break;
  }
  showFormatState();
}

// The action is checkable: triggering it has already toggled its check mark.
void DocumentCommands::WordWrap_ActionExecute() {
  applyWrapMode();
}

void DocumentCommands::Format_Text_Color_ButtonClick() {
  QTextCursor c = w.ui().TEXT->textCursor();
  const QColor current = c.charFormat().foreground().style() != Qt::NoBrush
                             ? c.charFormat().foreground().color()
                             : w.ui().TEXT->palette().color(QPalette::Text);
  const QColor chosen = QColorDialog::getColor(current, &w);
  if (!chosen.isValid())
    return;
  if (c.hasSelection()) {
    QTextCharFormat f;
    f.setForeground(chosen);
    w.ui().TEXT->mergeCurrentCharFormat(f);
  } else {
    QPalette p = w.ui().TEXT->palette();
    p.setColor(QPalette::Text, chosen);
    w.ui().TEXT->setPalette(p);
  }
}

void DocumentCommands::Format_BackgroundColor_Menu_ItemClick() {
  const QColor chosen = QColorDialog::getColor(w.ui().TEXT->palette().color(QPalette::Base), &w);
  if (!chosen.isValid())
    return;
  QPalette p = w.ui().TEXT->palette();
  p.setColor(QPalette::Base, chosen);
  w.ui().TEXT->setPalette(p);
}

void DocumentCommands::URLMenu_OpenLink_ActionExecute() {
  if (!m_lastLink.isEmpty())
    w.OpenWebLink(m_lastLink, /*lookUp=*/false);
}

void DocumentCommands::URLMenu_CopyLink_ActionExecute() {
  if (!m_lastLink.isEmpty())
    QGuiApplication::clipboard()->setText(m_lastLink);
}

// ---------------------------------------------------------------- bookkeeping

void DocumentCommands::TEXTChange() {
  w.session().setDocModified(true);
  if (!reading())
    showDocumentChanged(true);
}

void DocumentCommands::showDocumentChanged(bool changed) {
  if (m_shownDocChanged == (changed ? 1 : 0))
    return;
  m_shownDocChanged = changed ? 1 : 0;
  w.ui().Image_Doc_Status->setPixmap(docStatusPicture(changed));
  w.ui().Image_Doc_Status->setToolTip(changed ? QStringLiteral("The document has been changed")
                                              : QStringLiteral("The document has not been changed"));
  w.ui().Image_Doc_Status->setProperty("docChanged", changed);
}

void DocumentCommands::TEXTSelectionChange() {
  w.ui().Status_Cursor_Pos->setText(
      editorlogic::cursorPositionText(editorlogic::caretPlace(w.ui().TEXT->textCursor())));
  if (reading())
    return;
  showDocumentChanged(w.session().DocModified());
  showFormatState();
}

void DocumentCommands::showFormatState() {
  const editorlogic::FormatState s =
      editorlogic::formatState(w.ui().TEXT->textCursor(), w.ui().TEXT->document()->defaultFont());
  {
    const QSignalBlocker b1(w.ui().Font_List);
    const QSignalBlocker b2(w.ui().Font_Size);
    w.ui().Font_List->setCurrentFont(QFont(s.fontFamily));
    w.ui().Font_Size->setCurrentText(QString::number(qRound(s.pointSize)));
  }
  const bool left = s.alignment == RtfAlignment::Left || s.alignment == RtfAlignment::Justify;
  const bool center = s.alignment == RtfAlignment::Center;
  const bool right = s.alignment == RtfAlignment::Right;
  w.ui().Left_->setChecked(left);
  w.ui().Center_->setChecked(center);
  w.ui().Right_->setChecked(right);
  w.ui().LeftAlign_Action->setChecked(left);
  w.ui().CenterAlign_Action->setChecked(center);
  w.ui().RightAlign_Action->setChecked(right);
  w.ui().Format_Left_Align_Button->setChecked(left);
  w.ui().Format_Center_Align_Button->setChecked(center);
  w.ui().Format_Right_Align_Button->setChecked(right);
  w.ui().Format_Bold_Style_Button->setChecked(s.bold);
  w.ui().Format_Italic_Style_Button->setChecked(s.italic);
  w.ui().Format_Underline_Style_Button->setChecked(s.underline);
  w.ui().Bold_Font_Style->setChecked(s.bold);
  w.ui().Italic_Font_Style->setChecked(s.italic);
  w.ui().Underline_Font_Style->setChecked(s.underline);
}

} // namespace orlavo
