#pragma once

#include "base/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orlavo {

// One library the program is built with, as the licence table in the program folder's
// Licences/ lists it.
struct LibraryLicence {
  QString name;
  QString licence;   // in short
  QString notice;    // file of the authors and terms
  QStringList texts; // files of the full licence texts
};

QString licencesFolder(const QString &programFolder);
// The table in its order; a missing table gives an empty list.
QList<LibraryLicence> readLicenceTable(const QString &programFolder);
// The notice, then each full text under a rule; fails naming the first file that cannot
// be read (a missing one included).
Result<QString> licenceText(const QString &programFolder, const LibraryLicence &library);

} // namespace orlavo
