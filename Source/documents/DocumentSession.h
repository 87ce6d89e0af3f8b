#pragma once

#include <QObject>
#include <QString>

namespace orlavo {

// The open document's state, with one owner: its name, whether it has unsaved changes,
// whether it was converted (read-only text of a Word, PDF or HTML file), the type it was
// opened as, and the bookkeeping of opening and saving. The window's caption, its save
// commands and its status follow the signals; nothing else keeps a copy.
class DocumentSession : public QObject {
  Q_OBJECT
public:
  explicit DocumentSession(QObject *parent = nullptr);

  // The file name, or the "Untitled" text of the current language for a new document.
  const QString &DocFileName() const { return m_docFileName; }
  void setDocFileName(const QString &name);
  // The document differs from its file (or, untitled, holds text).
  bool DocModified() const { return m_docModified; }
  void setDocModified(bool modified);
  // The text came from the converter: it cannot be saved under its name.
  bool DocConverted() const { return m_docConverted; }
  void setDocConverted(bool converted);
  // The upper-case extension the document was opened or last saved as ("TXT", "RTF"...).
  const QString &DocOpenExt() const { return m_docOpenExt; }
  void setDocOpenExt(const QString &extension);
  // An HTML file shown as its source text (saved back as HTML).
  bool HtmlSourceMode() const { return m_htmlSourceMode; }
  void setHtmlSourceMode(bool on);

  // The last save did not happen (refused, failed or cancelled): a question that asked
  // to save must not go on.
  bool SaveCancelled() const { return m_saveCancelled; }
  void setSaveCancelled(bool cancelled) { m_saveCancelled = cancelled; }
  // An opening comes from the recent list, for FileToOpen, without the open dialog.
  bool ListOpen() const { return m_listOpen; }
  void setListOpen(bool fromList) { m_listOpen = fromList; }
  const QString &FileToOpen() const { return m_fileToOpen; }
  void setFileToOpen(const QString &file) { m_fileToOpen = file; }
  // The converter's text output for the open document (deleted when it is closed), and
  // the file a conversion in progress is about.
  const QString &ConvertedTextFile() const { return m_convertedTextFile; }
  void setConvertedTextFile(const QString &file) { m_convertedTextFile = file; }
  const QString &PendingConvertFile() const { return m_pendingConvertFile; }
  void setPendingConvertFile(const QString &file) { m_pendingConvertFile = file; }

  // What an opening replaces, put back when the opening loads nothing.
  struct Identity {
    QString DocFileName;
    bool DocConverted = false;
    QString DocOpenExt;
    bool HtmlSourceMode = false;
    QString ConvertedTextFile;
    bool operator==(const Identity &) const = default;
  };
  Identity identity() const;
  void restoreIdentity(const Identity &identity);

  // A new, empty, untitled document of plain text.
  void resetToUntitled(const QString &untitledName);

Q_SIGNALS:
  void nameChanged(const QString &name);
  void modifiedChanged(bool modified);
  void convertedChanged(bool converted);
  // The open type (extension or HTML-source mode) changed.
  void openTypeChanged();

private:
  QString m_docFileName = QStringLiteral("Untitled");
  bool m_docModified = false;
  bool m_docConverted = false;
  QString m_docOpenExt = QStringLiteral("TXT");
  bool m_htmlSourceMode = false;
  bool m_saveCancelled = false;
  bool m_listOpen = false;
  QString m_fileToOpen;
  QString m_convertedTextFile;
  QString m_pendingConvertFile;
};

} // namespace orlavo
