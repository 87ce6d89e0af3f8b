#pragma once

#include <QString>

class QPrinter;
class QTextDocument;
class QWidget;

namespace orlavo {

// Prints the document on the printer (a real one, or a PDF file when the printer's
// output file name is set, which works without any display or print system) with the
// title as the print job's name.
void printDocument(const QTextDocument &doc, QPrinter &printer, const QString &title);

// The print dialog (printing to a file allowed); true when the user confirmed.
bool showPrintDialog(QPrinter &printer, QWidget *parent);

// The page setup dialog; true when the user confirmed.
bool showPageSetupDialog(QPrinter &printer, QWidget *parent);

} // namespace orlavo
