#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace orlavo {

class MimeAppsList;

// The freedesktop folders the association lives in. Each ends without a separator.
struct XdgFolders {
  QString configHome;   // the user's mimeapps.list
  QString dataHome;     // the user's applications/ folder
  QStringList dataDirs; // the system's data folders, where a package puts its desktop file

  // XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_DATA_DIRS with their documented defaults.
  static XdgFolders fromEnvironment();
  QString mimeAppsFile() const { return configHome + QStringLiteral("/mimeapps.list"); }
  QString applicationsFolder() const { return dataHome + QStringLiteral("/applications"); }
};

inline constexpr const char *kDesktopFileName = "orlavo.desktop";
inline constexpr const char *kTextMimeType = "text/plain";

// The Exec line that starts programFile with the file to open; quoted and escaped so
// that spaces, quotes, "$", "%" and backslashes in the path survive. Empty when the path
// cannot be written into a desktop file (a line break).
QString desktopExecLine(const QString &programFile);
// The desktop file written to the user's applications folder when associating.
QByteArray desktopFileContents(const QString &programFile);

// Which program opens plain text files for the user, in the user's mimeapps.list. The
// values the association replaces go to the options file's [Reg_Backup]: B1 the default
// program ([Default Applications]), B2 the programs offered besides it ([Added
// Associations]) and B6 the programs the user took off the list ([Removed Associations]).
// The machine-wide default (B7) is never written: the program changes only the user's
// own files. CreatedGroups names the groups the association added to the list.
class TextAssociation {
public:
  TextAssociation(XdgFolders folders, QString programFile, QString optionsFile);

  // True when text files open with this program: the user's default names
  // orlavo.desktop first (in any letter case). Fails when the list cannot be read.
  Result<bool> isAssociated() const;

  // What went wrong, and in which of the three writes: 1 the default program,
  // then 2 the programs offered, 3 the desktop file; 0 reading or the backup.
  struct Failure {
    int step = 0;
    QString message;
  };
  // Saves the values it replaces, writes the desktop file, then makes it the default.
  // A failure leaves the list as it was.
  std::optional<Failure> associate();
  // Gives text files back: when the default is still this program, the saved values
  // return, and the desktop file this program wrote goes. Otherwise nothing changes.
  std::optional<Failure> unassociate();

  const XdgFolders &folders() const { return m_folders; }

private:
  Result<MimeAppsList> readList() const;

  XdgFolders m_folders;
  QString m_programFile;
  QString m_optionsFile;
};

// The first entry of a ";"-separated list of desktop files.
QString firstDesktopId(const QString &list);

} // namespace orlavo
