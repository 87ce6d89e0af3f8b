/*
 * Turns a document's file name into its open and save rules, and builds the lists of filters for
 * the file dialogs. upperExtension is the base of the rules: needsConversion, saveAllowed,
 * saveFilterIndex and planOpen take its result, and savesAsRtf calls it. Each filter list pairs an
 * English title with a pattern string, entry by entry, and the titles can be replaced by
 * translations. filterNumber maps a dialog's reported choice back to the 1-based number that the
 * kOpenFilter and kSaveFilter constants name.
 */
#include "documents/DocumentTypes.h"

#include <QFileInfo>

namespace orlavo::doctypes {

namespace {

// Expects an extension that is already upper-case; "htm" would not match.
bool isHtml(const QString &e) {
  return e == u"HTM" || e == u"HTML";
}

} // namespace

QString upperExtension(const QString &fileName) {
  // Only the last path component counts, so a dot in a folder name is ignored: "dir.v2/readme"
  // gives an empty string, "archive.tar.gz" gives "GZ", and a trailing dot as in "file." also
  // gives an empty string.
  const QString name = QFileInfo(fileName).fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot < 0)
    return {};
  QString ext = name.mid(dot + 1);
  for (QChar &c : ext)
    if (c >= u'a' && c <= u'z')
      c = QChar(c.unicode() - (u'a' - u'A'));
  return ext;
}

bool needsConversion(const QString &upperExt, bool asHtmlSource) {
  if (upperExt == u"DOC" || upperExt == u"PDF" || upperExt == u"DOCX" || upperExt == u"ODT" ||
      upperExt == u"EPUB")
    return true;
  return isHtml(upperExt) && !asHtmlSource;
}

// The order of the checks matters. A converted document is refused before anything else, and TXT
// or RTF is accepted even when the text is rich. For any other extension, needsConversion refuses
// DOC, PDF, DOCX, ODT and EPUB. So "notes.md" is allowed with richText false and refused with
// richText true.
bool saveAllowed(const QString &upperExt, bool htmlSourceMode, bool converted, bool richText) {
  if (converted)
    return false;
  if (upperExt == u"TXT" || upperExt == u"RTF")
    return true;
  if (isHtml(upperExt))
    return htmlSourceMode;
  return !needsConversion(upperExt, htmlSourceMode) && !richText;
}

bool savesAsRtf(const QString &fileName) {
  return upperExtension(fileName) == u"RTF";
}

int saveFilterIndex(const QString &upperExt, bool htmlSourceMode) {
  if (upperExt == u"TXT")
    return kSaveFilterText;
  if (upperExt == u"RTF")
    return kSaveFilterRtf;
  if (isHtml(upperExt))
    return htmlSourceMode ? kSaveFilterHtmlSource : kSaveFilterAll;
  return kSaveFilterAll;
}

OpenPlan planOpen(const QString &docFileName, bool asHtmlSource, const QString &tempFolder) {
  OpenPlan plan;
  plan.upperExt = upperExtension(docFileName);
  plan.converted = needsConversion(plan.upperExt, asHtmlSource);
  if (!plan.converted) {
    plan.convertedTextFile = docFileName;
  } else {
    const QString name = QFileInfo(docFileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // tempFolder is joined without a separator, so it must end with one. Only the last dot is cut
    // off: "report.final.docx" with "/tmp/" gives "/tmp/report.final.txt".
    plan.convertedTextFile = tempFolder + (dot >= 0 ? name.left(dot) : name) + QStringLiteral(".txt");
  }
  return plan;
}

// Each filter is its title followed by the patterns in brackets; the dialogs hide that
// last bracket (QFileDialog::HideNameFilterDetails) and show the title as it is. The
// titles come from the language ("|" between them); one it lacks is the English one.
namespace {

// translated.value(i) gives an empty string past the end, so a missing or blank title falls back
// to the English one, and extra titles are ignored. english needs at least as many entries as
// patterns.
QStringList withTitles(const QStringList &english, const QStringList &patterns, const QString &titles) {
  const QStringList translated = titles.split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i < patterns.size(); ++i) {
    const QString title = translated.value(i).trimmed();
    filters.append(QStringLiteral("%1 (%2)").arg(title.isEmpty() ? english.at(i) : title, patterns.at(i)));
  }
  return filters;
}

} // namespace

QStringList openFilters(const QString &titles) {
  // The order fixes the 1-based numbers: entry 4 is kOpenFilterHtmlSource. Entries 4 and 6 share
  // their patterns and differ only in their titles, which is how a title-only report tells the two
  // apart.
  static const QStringList english = {
      QStringLiteral("All supported documents (*.txt, *.rtf, *.doc, *.docx, *.odt, *.epub, *.html, *.pdf)"),
      QStringLiteral("Text documents (*.txt)"),
      QStringLiteral("Rich formatted text (*.rtf)"),
      QStringLiteral("HTML source (*.htm, *.html)"),
      QStringLiteral("Word, OpenDocument and EPUB documents (*.doc, *.docx, *.odt, *.epub)"),
      QStringLiteral("HTML files (*.htm, *.html)"),
      QStringLiteral("PDF documents (*.pdf)"),
      QStringLiteral("All files (*.*)")};
  static const QStringList patterns = {
      QStringLiteral("*.txt *.rtf *.doc *.docx *.odt *.epub *.htm *.html *.pdf"),
      QStringLiteral("*.txt"),
      QStringLiteral("*.rtf"),
      QStringLiteral("*.htm *.html"),
      QStringLiteral("*.doc *.docx *.odt *.epub"),
      QStringLiteral("*.htm *.html"),
      QStringLiteral("*.pdf"),
      QStringLiteral("*")};
  return withTitles(english, patterns, titles);
}

QStringList saveFilters(const QString &titles) {
  static const QStringList english = {
      QStringLiteral("All supported text files (*.txt, *.rtf)"), QStringLiteral("Text documents (*.txt)"),
      QStringLiteral("Rich formatted text (*.rtf)"), QStringLiteral("HTML source (*.htm, *.html)"),
      QStringLiteral("All files (*.*)")};
  // The positions match kSaveFilterText (2) through kSaveFilterAll (5).
  static const QStringList patterns = {QStringLiteral("*.txt *.rtf"), QStringLiteral("*.txt"),
                                       QStringLiteral("*.rtf"), QStringLiteral("*.htm *.html"),
                                       QStringLiteral("*")};
  return withTitles(english, patterns, titles);
}

int filterNumber(const QStringList &filters, const QString &selected) {
  for (qsizetype i = 0; i < filters.size(); ++i) {
    const QString &f = filters.at(i);
    // The title is everything before the last " (", so brackets inside a title survive. With no "
    // (", left(-1) keeps the whole string.
    const QString title = f.left(f.lastIndexOf(QStringLiteral(" (")));
    if (selected == f || selected == title)
      return static_cast<int>(i) + 1;
  }
  return 0;
}

} // namespace orlavo::doctypes
