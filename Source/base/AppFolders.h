#pragma once

#include <QString>

namespace orlavo {

// The folders and settings files the program works with. Folder paths end with "/"
// and files are named by plain concatenation.
struct AppFolders {
  QString programFolder; // the program's data: Languages/, Styles/, Help/, *.olf
  QString dataFolder;    // per-user: options.ini, recent.ini, bookmarks.ini, Logs/
  QString tempFolder;    // dataFolder + "Temp/"
  QString optionsFile;
  QString recentFile;
  QString bookmarksFile;

  // Computes every path. programFolder: the executable's folder when it holds
  // Languages/ (build tree, portable copy), else <prefix>/share/orlavo/.
  // dataFolder: the generic data location + "/Fenwold/Orlavo/"; when the system names
  // none, the relative "Fenwold/Orlavo/" as the platform leaves it.
  static AppFolders locate(const QString &executableDir);

  // Creates dataFolder and tempFolder with their parents. Failures are not reported:
  // later writes fail in their own places.
  void create() const;
};

// The program's version as four decimal numbers joined by points.
QString programVersion();

} // namespace orlavo
