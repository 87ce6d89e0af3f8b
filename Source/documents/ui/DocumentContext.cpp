/*
 * Implements the context's file, caret, message and busy-state helpers on the window's editor, the
 * session and the current messages.
 */
#include "documents/ui/DocumentContext.h"

#include "documents/DocumentSession.h"
#include "localisation/TextNumbers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextEdit>
#include <QWindow>

#include <algorithm>

namespace orlavo {

bool DocumentContext::fileAttached() const {
  // The session's name is compared with the untitled text of the current messages, so any document
  // carrying exactly that name counts as having no file.
  return session.DocFileName() != messages->message(kMsgUntitled);
}

int DocumentContext::caretPosition() const {
  return ui.TEXT->textCursor().position();
}

void DocumentContext::setCaret(int position) const {
  QTextCursor c = ui.TEXT->textCursor();
  // characterCount includes the final paragraph separator. For "abc" it is 4, so last is 3 and
  // setCaret(10) puts the caret after "c"; an empty text gives 0.
  const int last = std::max(ui.TEXT->document()->characterCount() - 1, 0);
  c.setPosition(std::clamp(position, 0, last));
  ui.TEXT->setTextCursor(c);
  ui.TEXT->ensureCursorVisible();
}

QTextCursor DocumentContext::detachCaret() const {
  const QTextCursor caret = ui.TEXT->textCursor();
  ui.TEXT->setTextCursor(QTextCursor());
  return caret;
}

void DocumentContext::attachCaret(const QTextCursor &caret) const {
  ui.TEXT->setTextCursor(caret);
}

int DocumentContext::tell(const QString &text, int icon, int buttons) const {
  return messages->MessageDialog(window.dialogParent(), text, icon, applicationCaption(), buttons);
}

void DocumentContext::showBusyNow() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DocumentContext::showBusyBeforeOpening(const QString &fileName) const {
  const QWindow *screenWindow = ui.TEXT->window()->windowHandle();
  // kShowWindowFirstBytes is 2 << 20, which is 2097152 bytes. A file whose size cannot be read
  // reports 0, so for it only an exposed window triggers the early repaint.
  if ((screenWindow && screenWindow->isExposed()) || QFileInfo(fileName).size() >= kShowWindowFirstBytes)
    showBusyNow();
}

} // namespace orlavo
