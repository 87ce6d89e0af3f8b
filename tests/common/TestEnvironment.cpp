/*
 * Prepares each test process: a temporary home with its XDG folders, paths fixed at build time,
 * and an options file written into the isolated data folder.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace orlavo::test {

QString isolateHome() {
  // Static, so the folder is made once per process; later calls return the same path, and it is
  // removed when the static is destroyed at exit.
  static std::unique_ptr<QTemporaryDir> home;
  if (!home) {
    home = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/orlavo-test-home-XXXXXX");
    const QString root = home->path();
    for (const char *sub : {"/.local/share", "/.config", "/.cache", "/run"})
      QDir().mkpath(root + sub);
    // Owner-only, as the XDG base directory rules require of XDG_RUNTIME_DIR.
    QFile::setPermissions(root + "/run",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", root.toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + "/.local/share").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + "/.config").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (root + "/.cache").toLocal8Bit());
    // Keep a runtime folder the test script gave us (it may hold a sound server socket).
    if (qEnvironmentVariableIsEmpty("ORLAVO_KEEP_RUNTIME_DIR"))
      qputenv("XDG_RUNTIME_DIR", (root + "/run").toLocal8Bit());
  }
  return home->path();
}

QString fixturePath(const QString &relative) {
  return QStringLiteral(ORLAVO_TEST_DATA_DIR) + "/" + relative;
}

QString runtimeDir() {
  return QStringLiteral(ORLAVO_RUNTIME_DIR);
}

bool writeOptions(const QByteArray &text, bool checkAssociation) {
  const QString data = qEnvironmentVariable("XDG_DATA_HOME") + "/Fenwold/Orlavo/";
  QDir().mkpath(data);
  QFile f(data + "options.ini");
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;
  // Each section starts with a newline so its header is on a line of its own even when `text` has
  // no trailing newline.
  QByteArray all = text + "\n[Other]\nFirstRun=0\n";
  if (!checkAssociation)
    all += "\n[Miscellaneous]\nCheck_TXT_Extension=0\n";
  return f.write(all) == all.size();
}

} // namespace orlavo::test
