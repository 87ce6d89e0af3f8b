#include "base/FileIo.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace orlavo {

void writeFileAtomically(const QString &fileName, const QByteArray &bytes) {
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly))
    throw IoError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
  if (file.write(bytes) != bytes.size()) {
    const QString why = file.errorString();
    file.cancelWriting();
    throw IoError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, why));
  }
  if (!file.commit())
    throw IoError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}

QByteArray readWholeFile(const QString &fileName, bool *exists) {
  QFile file(fileName);
  const bool present = file.exists();
  if (exists)
    *exists = present;
  if (!present)
    return {};
  if (!file.open(QIODevice::ReadOnly))
    throw IoError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
  QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError)
    throw IoError(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
  return data;
}

QByteArray encodeSettingsLines(const QStringList &lines) {
  QByteArray out;
  qsizetype total = 0;
  for (const QString &l : lines)
    total += l.size() + 2;
  out.reserve(total);
  for (const QString &l : lines) {
    out += l.toUtf8();
    out += "\r\n";
  }
  return out;
}

} // namespace orlavo
