#pragma once

#include <QObject>

namespace orlavo {

struct DocumentContext;

// The editor's bookkeeping on every change: the document's modified flag, and what the
// status bar and the format toolbar show of the caret (its line and column, whether the
// document has changed, the font, styles and alignment at the caret). While a reading
// runs only the caret's place is shown.
class EditorStatus : public QObject {
  Q_OBJECT
public:
  explicit EditorStatus(DocumentContext &context);

  // Follows the editor's changes from now on.
  void connectEditor();

  void TEXTChange();
  void TEXTSelectionChange();
  void showDocumentChanged(bool changed);
  // The format toolbar's and the Format menu's check marks for the text at the caret.
  void showFormatState();

private:
  DocumentContext &c;
  int m_shownDocChanged = -1; // what the picture shows: -1 nothing yet, else 0 or 1
};

} // namespace orlavo
