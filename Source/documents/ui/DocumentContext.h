#pragma once

#include "documents/ui/DocumentMessages.h"
#include "documents/ui/DocumentWindowApi.h"

#include <QtGlobal>

class QString;
class QTextCursor;

namespace orlavo {

class DocumentSession;

// What every part of the document commands works with: the window's controls and
// services, the open document's state and where its messages go. Owned by
// DocumentCommands; the parts keep a reference.
struct DocumentContext {
  DocumentWidgets ui;
  DocumentWindowApi &window;
  DocumentSession &session;
  DocumentMessages *messages; // the window's dialog and texts, or a stand-in (tests)

  // A document has a file of its own (it is not the untitled one).
  bool fileAttached() const;
  bool reading() const { return window.isReading(); }
  int caretPosition() const;
  // Moves the caret (kept inside the text) and scrolls it into view.
  void setCaret(int position) const;
  // Takes the caret out of the document while a whole text goes in, as QTextEdit's own
  // setPlainText does: a caret left in it ends up with the new text selected, and
  // repainting that selection lays out the whole document before the window shows (the
  // layout otherwise goes on in the background). Returns the caret it took out.
  QTextCursor detachCaret() const;
  // Gives the editor its caret back (a detached one, or a new one after loading).
  void attachCaret(const QTextCursor &caret) const;
  // The message dialog with the program's caption over the main window.
  int tell(const QString &text, int icon, int buttons) const;
  void reportError(const QString &message) const { window.ApplicationEventsException(message); }
  // The busy cursor and status text reach the screen before a long load or save
  // blocks the window; user input waits until the work is done.
  static void showBusyNow();
  // The same before a document is opened, unless the window has not been on the screen
  // yet and the document is small: its first picture then shows the document, without
  // an empty editor painted first. A large document (a second or more of loading) shows
  // the window and the busy state first.
  void showBusyBeforeOpening(const QString &fileName) const;
  static constexpr qint64 kShowWindowFirstBytes = 2 << 20;
};

} // namespace orlavo
