#include "base/ConverterFiles.h"

#include <QDir>
#include <QFile>

namespace orlavo {

QString converterPartialFile(const QString &target) {
  return target + QStringLiteral(".part.txt");
}

QString converterWorkFolder(const QString &target) {
  return target + QStringLiteral(".work");
}

void removeConverterLeftovers(const QString &target) {
  QFile::remove(converterPartialFile(target));
  QDir(converterWorkFolder(target)).removeRecursively();
}

} // namespace orlavo
