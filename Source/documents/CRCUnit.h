#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QString>

namespace orlavo {

// The CRC-32 of zip and PNG (zlib's crc32) over a file's bytes as stored on disk, read
// in blocks of 64 KB. Fails when the file cannot be opened or read, and at once for a
// folder, pipe or device (which could block or never end).
Result<quint32> FileCRC32(const QString &fileName);

// The same checksum over bytes in memory.
quint32 BytesCRC32(const QByteArray &bytes);

constexpr qint64 kCrcBlockSize = 65536;

} // namespace orlavo
