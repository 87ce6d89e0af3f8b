#include "platform/ModuleLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace orlavo::modules {

QStringList searchPaths(const QString &fileName, const char *variable) {
  // A copy chosen by the environment is the only one tried, so that a test can ask for
  // one that is missing or broken.
  if (const QString chosen = qEnvironmentVariable(variable); !chosen.isEmpty())
    return {chosen};
  QStringList paths;
  if (QCoreApplication::instance()) {
    const QDir program(QCoreApplication::applicationDirPath());
    paths.append(program.filePath(fileName));
    paths.append(
        QDir::cleanPath(program.filePath(QStringLiteral(ORLAVO_MODULE_DIR_INSTALLED "/") + fileName)));
  }
  paths.append(QStringLiteral(ORLAVO_MODULE_DIR_BUILT "/") + fileName);
  paths.removeDuplicates();
  return paths;
}

Result<QList<QFunctionPointer>> load(const QString &fileName, const char *variable,
                                     std::initializer_list<const char *> entryPoints) {
  QStringList errors;
  for (const QString &path : searchPaths(fileName, variable)) {
    if (!QFileInfo::exists(path)) {
      errors.append(QStringLiteral("%1: no such file").arg(QDir::toNativeSeparators(path)));
      continue;
    }
    // Never unloaded: the objects it makes may live until the program ends.
    QLibrary library(path);
    if (!library.load()) {
      errors.append(library.errorString());
      continue;
    }
    QList<QFunctionPointer> entries;
    for (const char *name : entryPoints)
      if (QFunctionPointer entry = library.resolve(name))
        entries.append(entry);
    if (entries.size() == qsizetype(entryPoints.size()))
      return entries;
    errors.append(library.errorString());
  }
  return Error{QStringLiteral("The program's module \"%1\" could not be loaded (%2).")
                   .arg(fileName, errors.join(QStringLiteral("; ")))};
}

} // namespace orlavo::modules
