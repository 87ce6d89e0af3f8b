/*
 * Carries out the editing commands on the main window's editor: undo and clipboard, find and
 * replace, go to line, the typed date and time, the reading mark and the link menu. The
 * constructor attaches a LinkHighlighter and connects each command action to its handler, so
 * everything runs from signals. Find, Replace and Find Next share one remembered SearchOptions, so
 * Find Next repeats whichever search ran last. While either search dialog is open, the Cut, Copy
 * and Paste shortcuts are taken off their actions, and they come back only once both dialogs are
 * hidden.
 */
#include "documents/ui/EditCommands.h"

#include "documents/EditorLogic.h"
#include "documents/ui/DocumentContext.h"
#include "documents/ui/FindReplaceDialog.h"
#include "documents/ui/LinkHighlighter.h"
#include "localisation/TextNumbers.h"
#include "widgets/ColorValue.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QTextEdit>
#include <QThread>

namespace orlavo {

namespace {

// The pause between typed characters of the date and time. A 16-character text takes at least 240
// ms.
constexpr int kDateTimeDelayMs = 15;
// Tags the reading mark's extra selection, so SetHyperlink can find and replace its own marks
// while keeping the editor's other extra selections.
const int kReadingMarkProperty = QTextFormat::UserProperty + 2;

} // namespace

EditCommands::EditCommands(DocumentContext &context) : c(context) {
  m_links = new LinkHighlighter(c.ui.TEXT);
  connectActions();
}

void EditCommands::connectActions() {
  const DocumentWidgets &ui = c.ui;
  auto on = [this](QAction *action, void (EditCommands::*handler)()) {
    connect(action, &QAction::triggered, this, handler);
  };
  on(ui.Undo_Action, &EditCommands::Undo_ActionExecute);
  on(ui.Edit_Cut_Action, &EditCommands::Edit_Cut_ActionExecute);
  on(ui.Edit_Copy_Action, &EditCommands::Edit_Copy_ActionExecute);
  on(ui.Edit_Paste_Action, &EditCommands::Edit_Paste_ActionExecute);
  on(ui.Delete_Action, &EditCommands::Delete_ActionExecute);
  on(ui.Edit_Find_Action, &EditCommands::Edit_Find_ActionExecute);
  on(ui.FindNext_Action, &EditCommands::FindNext_ActionExecute);
  on(ui.Edit_Replace_Action, &EditCommands::Edit_Replace_ActionExecute);
  on(ui.GoToLine_Action, &EditCommands::GoToLine_ActionExecute);
  on(ui.SelectAll_Action, &EditCommands::SelectAll_ActionExecute);
  on(ui.DateTime_Action, &EditCommands::DateTime_ActionExecute);
  on(ui.URLMenu_OpenLink_Action, &EditCommands::URLMenu_OpenLink_ActionExecute);
  on(ui.URLMenu_CopyLink_Action, &EditCommands::URLMenu_CopyLink_ActionExecute);
  // The address is kept for the link menu's Open and Copy actions, which act on the last link
  // clicked.
  connect(m_links, &LinkHighlighter::linkClicked, this, [this](const QString &address, const QPoint &at) {
    m_lastLink = address;
    c.ui.URLMenu->popup(at);
  });
  connect(ui.TEXT, &QTextEdit::customContextMenuRequested, this, [this](const QPoint &pos) {
    // On a link the link menu opens when the click is complete.
    if (m_links->addressAt(pos).isEmpty())
      c.ui.TextPopupMenu->popup(c.ui.TEXT->viewport()->mapToGlobal(pos));
  });
}

// ---------------------------------------------------------------- clipboard and selection

void EditCommands::Undo_ActionExecute() {
  // Undo, Cut, Copy and Paste do nothing while the main window is not active; Delete and Select
  // All have no such check.
  if (c.window.windowActive())
    c.ui.TEXT->undo();
}

void EditCommands::Edit_Cut_ActionExecute() {
  if (c.window.windowActive())
    c.ui.TEXT->cut();
}

void EditCommands::Edit_Copy_ActionExecute() {
  if (c.window.windowActive())
    c.ui.TEXT->copy();
}

void EditCommands::Edit_Paste_ActionExecute() {
  if (c.window.windowActive())
    c.ui.TEXT->paste();
}

void EditCommands::Delete_ActionExecute() {
  QTextCursor cursor = c.ui.TEXT->textCursor();
  // Only a selection is removed; with none, the command does nothing. The edited cursor is set
  // back so the editor's caret follows the removal.
  if (cursor.hasSelection()) {
    cursor.removeSelectedText();
    c.ui.TEXT->setTextCursor(cursor);
  }
}

void EditCommands::SelectAll_ActionExecute() {
  c.ui.TEXT->selectAll();
}

// ---------------------------------------------------------------- find and replace

void EditCommands::openSearchDialog(bool replacing) {
  const DocumentWidgets &ui = c.ui;
  // The shortcuts are saved only once. Opening the second dialog while the first is open would
  // otherwise save the already emptied lists and lose the real ones.
  if (!m_shortcutsSaved) {
    // The keys act on the dialog's own fields while it is open.
    m_savedCut = ui.Edit_Cut_Action->shortcuts();
    m_savedCopy = ui.Edit_Copy_Action->shortcuts();
    m_savedPaste = ui.Edit_Paste_Action->shortcuts();
    ui.Edit_Cut_Action->setShortcuts({});
    ui.Edit_Copy_Action->setShortcuts({});
    ui.Edit_Paste_Action->setShortcuts({});
    m_shortcutsSaved = true;
  }
  // This is a reference to the member, so the dialog created below is stored in m_findDialog or
  // m_replaceDialog and reused on the next opening.
  QPointer<FindReplaceDialog> &dialog = replacing ? m_replaceDialog : m_findDialog;
  if (!dialog) {
    dialog = new FindReplaceDialog(replacing, c.window.dialogParent(),
                                   [&window = c.window](int number) { return window.Lng(number); });
    // A new dialog starts with the other dialog's search text, so Replace opened after Find shows
    // the text that was searched for.
    const FindReplaceDialog *other = replacing ? m_findDialog : m_replaceDialog;
    if (other)
      dialog->setFindText(other->FindText_Edit->text());
    FindReplaceDialog *d = dialog;
    // d is the dialog that sends the signal, so the lambda reads the options of whichever dialog
    // asked.
    connect(d, &FindReplaceDialog::findNextRequested, this, [this, d] { runSearch(d->options()); });
    connect(d, &FindReplaceDialog::closed, this, &EditCommands::TEXTCloseFindDialog);
    if (replacing) {
      connect(d, &FindReplaceDialog::replaceRequested, this, &EditCommands::searchReplace);
      connect(d, &FindReplaceDialog::replaceAllRequested, this, &EditCommands::searchReplaceAll);
    }
  }
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
  dialog->FindText_Edit->setFocus();
}

void EditCommands::Edit_Find_ActionExecute() {
  openSearchDialog(false);
}

void EditCommands::Edit_Replace_ActionExecute() {
  openSearchDialog(true);
}

void EditCommands::runSearch(const SearchOptions &options) {
  // The options are remembered before searching, so FindNext repeats them even when nothing was
  // found. The search starts from the editor's current cursor.
  m_lastSearch = options;
  m_haveSearch = true;
  QTextEdit *text = c.ui.TEXT;
  const QTextCursor found = textsearch::find(*text->document(), text->textCursor(), options);
  if (found.isNull()) {
    TEXTTextNotFound(options.text);
    return;
  }
  text->setTextCursor(found);
  text->ensureCursorVisible();
}

void EditCommands::FindNext_ActionExecute() {
  // Before the first search there is nothing to repeat, and the command stays silent.
  if (m_haveSearch)
    runSearch(m_lastSearch);
}

void EditCommands::searchReplace() {
  // Only the replace dialog's signals lead here, so m_replaceDialog exists.
  const SearchOptions options = m_replaceDialog->options();
  m_lastSearch = options;
  m_haveSearch = true;
  QTextEdit *text = c.ui.TEXT;
  QTextCursor cursor = text->textCursor();
  const QTextCursor next = textsearch::replace(cursor, options, m_replaceDialog->replacement());
  // With no further match the editor keeps the cursor that was passed to replace; otherwise it
  // moves to the next match.
  text->setTextCursor(next.isNull() ? cursor : next);
  text->ensureCursorVisible();
  if (next.isNull())
    TEXTTextNotFound(options.text);
}

void EditCommands::searchReplaceAll() {
  const SearchOptions options = m_replaceDialog->options();
  m_lastSearch = options;
  m_haveSearch = true;
  QTextEdit *text = c.ui.TEXT;
  QTextCursor cursor = text->textCursor();
  // replaceAll returns the number of replacements. A count of 0 shows the not-found message and
  // leaves the editor's cursor untouched.
  if (textsearch::replaceAll(cursor, options, m_replaceDialog->replacement()) == 0) {
    TEXTTextNotFound(options.text);
    return;
  }
  text->setTextCursor(cursor);
  text->ensureCursorVisible();
}

void EditCommands::TEXTTextNotFound(const QString &searchText) {
  QString text = c.messages->Lng(kLngTextNotFound);
  text.replace(QStringLiteral("%TEXT%"), searchText);
  // The active window is preferred, so the message appears over the find or replace dialog when
  // that dialog is active.
  QWidget *parent = QApplication::activeWindow() ? QApplication::activeWindow() : c.window.dialogParent();
  c.messages->MessageDialog(parent, text, message_icon::Information, applicationCaption(),
                            message_buttons::Ok);
}

void EditCommands::TEXTCloseFindDialog() {
  const bool anyOpen =
      (m_findDialog && m_findDialog->isVisible()) || (m_replaceDialog && m_replaceDialog->isVisible());
  // The keys come back only when both dialogs are hidden, so closing Find while Replace is still
  // visible leaves them off.
  if (anyOpen || !m_shortcutsSaved)
    return;
  c.ui.Edit_Cut_Action->setShortcuts(m_savedCut);
  c.ui.Edit_Copy_Action->setShortcuts(m_savedCopy);
  c.ui.Edit_Paste_Action->setShortcuts(m_savedPaste);
  m_shortcutsSaved = false;
}

// ---------------------------------------------------------------- go to line, typing

void EditCommands::GoToLine_ActionExecute() {
  QTextEdit *text = c.ui.TEXT;
  // The current line is the default answer, and a cancelled dialog is treated as that answer
  // instead of stopping the command.
  const CaretPlace place = editorlogic::caretPlace(text->textCursor());
  const QString preset = QString::number(place.line);
  bool ok = false;
  QString answer =
      QInputDialog::getText(c.window.dialogParent(), c.messages->message(kMsgGoToCaption),
                            c.messages->message(kMsgEnterLineNumber), QLineEdit::Normal, preset, &ok);
  if (!ok)
    answer = preset;
  const std::optional<int> n = editorlogic::parseLineNumber(answer);
  // An answer that parseLineNumber rejects goes to the general error handler, and the caret stays
  // where it was.
  if (!n) {
    c.reportError(QStringLiteral("'%1' is not a valid integer value").arg(answer));
    return;
  }
  c.setCaret(editorlogic::goToLinePosition(*text->document(), place, *n));
}

void EditCommands::DateTime_ActionExecute() {
  c.ui.TEXT->setFocus(Qt::OtherFocusReason);
  WriteInText(editorlogic::dateTimeText(QDateTime::currentDateTime(), QLocale::system()), kDateTimeDelayMs);
  if (c.ui.TEXT)
    c.ui.TEXT->setFocus(Qt::OtherFocusReason);
}

void EditCommands::WriteInText(const QString &text, int delayMs) {
  QPointer<QTextEdit> editor = c.ui.TEXT;
  // Each character goes in as a key press and release that carry its text, so the editor inserts
  // it at the caret as if it had been typed.
  for (const QChar ch : text) {
    // The QPointer becomes null if the editor is destroyed while an earlier wait processes events,
    // and the typing then stops.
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
    // The do-while processes events at least once per character, so a delay of 0 still lets the
    // screen update. With 15 it loops, sleeping 1 ms at a time, until 15 ms have passed.
    do {
      QCoreApplication::processEvents(QEventLoop::AllEvents, delayMs);
      if (waited.elapsed() < delayMs)
        QThread::msleep(1);
    } while (waited.elapsed() < delayMs);
  }
}

void EditCommands::SetHyperlink(bool highlight) {
  QTextEdit *text = c.ui.TEXT;
  QList<QTextEdit::ExtraSelection> marks;
  // Existing reading marks are dropped and every other extra selection is kept, so calling with
  // false just removes the mark.
  for (const QTextEdit::ExtraSelection &s : text->extraSelections())
    if (!s.format.hasProperty(kReadingMarkProperty))
      marks.append(s);
  if (highlight) {
    const QTextCursor cursor = text->textCursor();
    QTextCursor word(text->document());
    // The selection is widened to word boundaries, so selecting "ad" inside "reading" marks the
    // whole word.
    word.setPosition(cursor.selectionStart());
    word.movePosition(QTextCursor::StartOfWord);
    const int start = word.position();
    word.setPosition(cursor.selectionEnd());
    word.movePosition(QTextCursor::EndOfWord);
    const int end = word.position();
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(text->document());
    mark.cursor.setPosition(start);
    mark.cursor.setPosition(end, QTextCursor::KeepAnchor);
    const QColor colour = colorFromValue(c.window.readingColor());
    // An invalid reading colour value falls back to red.
    mark.format.setForeground(colour.isValid() ? colour : QColor(Qt::red));
    mark.format.setFontUnderline(false);
    mark.format.setProperty(kReadingMarkProperty, true);
    marks.append(mark);
  }
  text->setFocus(Qt::OtherFocusReason);
  text->setExtraSelections(marks);
}

// ---------------------------------------------------------------- links

void EditCommands::URLMenu_OpenLink_ActionExecute() {
  // Both link actions do nothing when no link address has been remembered.
  if (!m_lastLink.isEmpty())
    c.window.OpenWebLink(m_lastLink, /*lookUp=*/false);
}

void EditCommands::URLMenu_CopyLink_ActionExecute() {
  if (!m_lastLink.isEmpty())
    QGuiApplication::clipboard()->setText(m_lastLink);
}

} // namespace orlavo
