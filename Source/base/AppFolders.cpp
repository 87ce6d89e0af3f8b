/*
 * Works out where the program's shared data and the per-user settings live, creates the per-user
 * folders and formats the version. locate derives every path from the executable's folder and the
 * generic data location. create only uses the folders that locate filled in, so it must run after
 * it.
 */
#include "base/AppFolders.h"

#include "base/Version.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace orlavo {

namespace {

QString withSlash(QString path) {
  if (!path.isEmpty() && !path.endsWith(u'/'))
    path += u'/';
  return path;
}

} // namespace

AppFolders AppFolders::locate(const QString &executableDir) {
  AppFolders f;
  // cleanPath removes a trailing slash and dot segments first, so withSlash then adds exactly one;
  // for example "/opt/x/bin/" comes out as "/opt/x/bin/".
  const QString exe = withSlash(QDir::cleanPath(executableDir));
  if (QFileInfo(exe + "Languages").isDir()) {
    f.programFolder = exe;
  } else {
    // Installed layout: <prefix>/bin/orlavo with the data in <prefix>/share/orlavo/.
    f.programFolder = withSlash(QDir::cleanPath(exe + "../share/orlavo"));
  }
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  f.dataFolder = base.isEmpty() ? QStringLiteral("Fenwold/Orlavo/")
                                : withSlash(base) + QStringLiteral("Fenwold/Orlavo/");
  f.tempFolder = f.dataFolder + "Temp/";
  f.optionsFile = f.dataFolder + "options.ini";
  f.recentFile = f.dataFolder + "recent.ini";
  f.bookmarksFile = f.dataFolder + "bookmarks.ini";
  return f;
}

void AppFolders::create() const {
  QDir().mkpath(dataFolder);
  QDir().mkpath(tempFolder);
}

QString programVersion() {
  return QStringLiteral("%1.%2.%3.%4")
      .arg(ORLAVO_VERSION_MAJOR)
      .arg(ORLAVO_VERSION_MINOR)
      .arg(ORLAVO_VERSION_PATCH)
      .arg(ORLAVO_VERSION_TWEAK);
}

} // namespace orlavo
