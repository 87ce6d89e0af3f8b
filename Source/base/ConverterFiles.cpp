/*
 * Wraps the converter protocol's path helpers for Qt strings: each path is turned into the local
 * 8-bit file-name encoding on the way in and decoded back on the way out.
 */
#include "base/ConverterFiles.h"

#include "base/ConverterProtocol.h"

#include <QFile>

namespace orlavo {

namespace {

std::string local(const QString &s) {
  return QFile::encodeName(s).toStdString();
}

QString fromLocal(const std::string &s) {
  return QFile::decodeName(QByteArray::fromStdString(s));
}

} // namespace

QString converterPartialFile(const QString &target) {
  return fromLocal(converter::partialFile(local(target)));
}

QString converterWorkFolder(const QString &target) {
  return fromLocal(converter::workFolder(local(target)));
}

void removeConverterLeftovers(const QString &target) {
  converter::removeLeftovers(local(target));
}

} // namespace orlavo
