/*
 * Each setter stores its value and emits its signal only when the value really changes, so
 * listeners see one signal per change and none for a repeated call. restoreIdentity and
 * resetToUntitled go through these same setters, so they too signal only what differs; the
 * converted-text file and the save and opening flags have no signal and are set plainly.
 */
#include "documents/DocumentSession.h"

namespace orlavo {

DocumentSession::DocumentSession(QObject *parent) : QObject(parent) {}

void DocumentSession::setDocFileName(const QString &name) {
  if (name == m_docFileName)
    return;
  m_docFileName = name;
  Q_EMIT nameChanged(name);
}

void DocumentSession::setDocModified(bool modified) {
  if (modified == m_docModified)
    return;
  m_docModified = modified;
  Q_EMIT modifiedChanged(modified);
}

void DocumentSession::setDocConverted(bool converted) {
  if (converted == m_docConverted)
    return;
  m_docConverted = converted;
  Q_EMIT convertedChanged(converted);
}

void DocumentSession::setDocOpenExt(const QString &extension) {
  // Upper-cased before the comparison, so "txt" after "TXT" changes nothing and emits no signal.
  const QString upper = extension.toUpper();
  if (upper == m_docOpenExt)
    return;
  m_docOpenExt = upper;
  Q_EMIT openTypeChanged();
}

void DocumentSession::setHtmlSourceMode(bool on) {
  if (on == m_htmlSourceMode)
    return;
  m_htmlSourceMode = on;
  Q_EMIT openTypeChanged();
}

DocumentSession::Identity DocumentSession::identity() const {
  return {m_docFileName, m_docConverted, m_docOpenExt, m_htmlSourceMode, m_convertedTextFile};
}

void DocumentSession::restoreIdentity(const Identity &identity) {
  setDocFileName(identity.DocFileName);
  setDocConverted(identity.DocConverted);
  setDocOpenExt(identity.DocOpenExt);
  setHtmlSourceMode(identity.HtmlSourceMode);
  // Assigned directly, since this field has no setter that signals.
  m_convertedTextFile = identity.ConvertedTextFile;
}

void DocumentSession::resetToUntitled(const QString &untitledName) {
  setDocFileName(untitledName);
  setDocConverted(false);
  setDocOpenExt(QStringLiteral("TXT"));
  setHtmlSourceMode(false);
  m_convertedTextFile.clear();
  setDocModified(false);
}

} // namespace orlavo
