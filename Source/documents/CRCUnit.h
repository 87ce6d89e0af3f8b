#pragma once

#include <QByteArray>
#include <QString>

namespace orlavo {

// The CRC-32 of zip and PNG (zlib's crc32) over a file's bytes as stored on disk, read
// in blocks of 64 KB. Throws IoError when the file cannot be opened or read, and at
// once for a folder, pipe or device (which could block or never end).
quint32 FileCRC32(const QString &fileName);

// The same checksum over bytes in memory.
quint32 BytesCRC32(const QByteArray &bytes);

constexpr qint64 kCrcBlockSize = 65536;

} // namespace orlavo
