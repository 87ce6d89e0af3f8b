/*
 * Reads the licence table, licences.ini in the program folder's Licences/, into a list of
 * libraries. It also joins one library's files into a single text: a header of name and licence,
 * the notice, then each full text under a rule of 72 '=' and its name.
 */
#include "support/Licences.h"

#include "base/FileIo.h"
#include "base/ProfileIni.h"

#include <QFileInfo>

namespace orlavo {

QString licencesFolder(const QString &programFolder) {
  // This is plain concatenation, so programFolder must already end with a separator.
  return programFolder + QStringLiteral("Licences/");
}

QList<LibraryLicence> readLicenceTable(const QString &programFolder) {
  const TProfileIni table(licencesFolder(programFolder) + QStringLiteral("licences.ini"));
  QList<LibraryLicence> libraries;
  for (const QString &section : table.ReadSections()) {
    LibraryLicence l;
    // Name falls back to the section's own name.
    l.name = table.ReadString(section, QStringLiteral("Name"), section);
    l.licence = table.ReadString(section, QStringLiteral("Licence"), QString());
    l.notice = table.ReadString(section, QStringLiteral("Notice"), QString());
    for (const QString &t :
         table.ReadString(section, QStringLiteral("Texts"), QString()).split(u';', Qt::SkipEmptyParts))
      l.texts << t.trimmed();
    libraries << l;
  }
  return libraries;
}

Result<QString> licenceText(const QString &programFolder, const LibraryLicence &library) {
  QString text = library.name + QStringLiteral("\n") + library.licence + QStringLiteral("\n\n");
  QStringList files{library.notice};
  files << library.texts;
  for (const QString &name : files) {
    const QString path = licencesFolder(programFolder) + name;
    bool exists = false;
    Result<QByteArray> bytes = readWholeFile(path, &exists);
    if (!bytes)
      return bytes.error();
    // An empty name, a notice left blank in the table, counts as missing even when the path it
    // gives resolves to the folder itself.
    if (!exists || name.isEmpty())
      return Error{QStringLiteral("The licence file \"%1\" is missing.").arg(path)};
    if (name != library.notice)
      text += QString(72, u'=') + u'\n' + QFileInfo(name).completeBaseName() + QStringLiteral("\n\n");
    text += QString::fromUtf8(bytes.value()) + u'\n';
  }
  return text;
}

} // namespace orlavo
