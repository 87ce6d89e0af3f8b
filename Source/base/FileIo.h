#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace orlavo {

// A file that could not be read or written. It is meant to reach the general error
// handler, which logs it and shows its message.
class IoError : public std::runtime_error {
public:
  explicit IoError(const QString &message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromStdString(what()); }
};

// Replaces the file with the given bytes in one step: the old content stays intact
// when anything fails (no rights, disk full). Existing permissions are kept.
// Throws IoError on failure.
void writeFileAtomically(const QString &fileName, const QByteArray &bytes);

// Reads the whole file. Throws IoError when it exists but cannot be read.
// A missing file gives an empty array and exists = false.
QByteArray readWholeFile(const QString &fileName, bool *exists = nullptr);

// Settings files are written as UTF-8 without byte-order mark, CR LF after every line.
QByteArray encodeSettingsLines(const QStringList &lines);

} // namespace orlavo
