#include "documents/DocumentTypes.h"

#include <QFileInfo>

namespace orlavo::doctypes {

namespace {

bool isHtml(const QString &e) {
  return e == u"HTM" || e == u"HTML";
}

} // namespace

QString upperExtension(const QString &fileName) {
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
    plan.convertedTextFile = tempFolder + (dot >= 0 ? name.left(dot) : name) + QStringLiteral(".txt");
  }
  return plan;
}

// Each filter is its title followed by the patterns in brackets; the dialogs hide that
// last bracket (QFileDialog::HideNameFilterDetails) and show the title as it is.
namespace {

QString filter(const char *title, const char *patterns) {
  return QStringLiteral("%1 (%2)").arg(QString::fromLatin1(title), QString::fromLatin1(patterns));
}

} // namespace

QStringList openFilters() {
  return {filter("All supported text files (*.txt, *.rtf, *.doc, *.html, *.pdf)",
                 "*.txt *.rtf *.doc *.htm* *.pdf *.docx *.odt *.epub"),
          filter("Text documents (*.txt)", "*.txt"),
          filter("Rich formatted text (*.rtf)", "*.rtf"),
          filter("HTML source (*.htm, *.html)", "*.htm *.html"),
          filter("Microsoft Word documents (*.doc)", "*.doc *.docx *.odt"),
          filter("HTML files (*.htm, *.html)", "*.htm *.html"),
          filter("PDF documents (*.pdf)", "*.pdf"),
          filter("All files (*.*)", "*")};
}

QStringList saveFilters() {
  return {filter("All supported text files (*.txt, *.rtf)", "*.txt *.rtf"),
          filter("Text documents (*.txt)", "*.txt"), filter("Rich formatted text (*.rtf)", "*.rtf"),
          filter("HTML source (*.htm, *.html)", "*.htm *.html"), filter("All files (*.*)", "*")};
}

int filterNumber(const QStringList &filters, const QString &selected) {
  for (qsizetype i = 0; i < filters.size(); ++i) {
    const QString &f = filters.at(i);
    const QString title = f.left(f.lastIndexOf(QStringLiteral(" (")));
    if (selected == f || selected == title)
      return static_cast<int>(i) + 1;
  }
  return 0;
}

} // namespace orlavo::doctypes
