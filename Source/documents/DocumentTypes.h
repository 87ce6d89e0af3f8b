#pragma once

#include <QString>
#include <QStringList>

namespace orlavo {

// Rules that follow from a document's file name: how it is opened, whether it may be
// saved, which filter of the save dialog fits it.
namespace doctypes {

// Upper-case extension without the dot (the text after the last dot of the file
// name; only a-z change). Empty when the name has no dot.
QString upperExtension(const QString &fileName);

// True when a document of this extension goes through the external converter
// (DOC, PDF, DOCX, ODT, EPUB, and HTM/HTML unless opened as HTML source).
bool needsConversion(const QString &upperExt, bool asHtmlSource);

// The type rule of Save, for the name the document is written under. Never for a
// document that came from the converter. TXT and RTF always; HTM/HTML only as HTML
// source; DOC and PDF never (the file would not open as it was written). Any other
// name (.md, .csv, .log, none...) is written as plain text, so it takes a document
// held as plain text but not one read as RTF, whose file would lose its formatting.
bool saveAllowed(const QString &upperExt, bool htmlSourceMode, bool converted, bool richText);

// True when the file is written as RTF ("*.rtf"); every other saved file is text.
bool savesAsRtf(const QString &fileName);

// 1-based entries of the two dialogs' filter lists.
constexpr int kOpenFilterHtmlSource = 4;
constexpr int kSaveFilterText = 2;
constexpr int kSaveFilterRtf = 3;
constexpr int kSaveFilterHtmlSource = 4;
constexpr int kSaveFilterAll = 5;

// The save dialog's preselected entry for a document of this extension.
int saveFilterIndex(const QString &upperExt, bool htmlSourceMode);

// How OPENFILE takes a document: loaded directly (the file itself is the text to put
// into the editor) or converted (the converter writes the text into the temporary
// folder under the document's name with ".txt" as its extension).
struct OpenPlan {
  QString upperExt;
  bool converted = false;
  QString convertedTextFile;
};
OpenPlan planOpen(const QString &docFileName, bool asHtmlSource, const QString &tempFolder);

// Filter lists in the form Qt's file dialogs take ("Title (*.a *.b)"), with the titles
// of the language file's entry ("|" between them, in the lists' order; English where
// it has none). The open list's first entry takes every type the editor opens.
QStringList openFilters(const QString &titles = {});
QStringList saveFilters(const QString &titles = {});

// The 1-based entry of filters that a file dialog reports as its chosen filter, or 0.
// A dialog that hides the patterns reports the title alone, so both forms are matched.
int filterNumber(const QStringList &filters, const QString &selected);

} // namespace doctypes

} // namespace orlavo
