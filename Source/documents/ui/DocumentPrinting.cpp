#include "documents/ui/DocumentPrinting.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include <memory>

namespace orlavo {

void printDocument(const QTextDocument &doc, QPrinter &printer, const QString &title) {
  printer.setDocName(title);
  // The editor's own document keeps its layout; printing lays out a copy for the page.
  std::unique_ptr<QTextDocument> copy(doc.clone());
  copy->print(&printer);
}

bool showPrintDialog(QPrinter &printer, QWidget *parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  return dialog.exec() == QDialog::Accepted;
}

bool showPageSetupDialog(QPrinter &printer, QWidget *parent) {
  QPageSetupDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

} // namespace orlavo
