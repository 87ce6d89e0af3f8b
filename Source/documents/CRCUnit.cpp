/*
 * Computes zlib CRC-32 checksums, either of a file read block by block through RegularFileReader,
 * or of a byte array fed to zlib in chunks of at most 64 KB.
 */
#include "documents/CRCUnit.h"

#include "base/FileIo.h"

#include <zlib.h>

namespace orlavo {

Result<quint32> FileCRC32(const QString &fileName) {
  Result<RegularFileReader> file = RegularFileReader::open(fileName);
  if (!file)
    return file.error();
  QByteArray block(kCrcBlockSize, Qt::Uninitialized);
  // crc32 with a null buffer gives the starting value, which the loop then extends block by block.
  uLong crc = crc32(0L, Z_NULL, 0);
  for (;;) {
    const Result<qint64> got = file.value().read(block.data(), kCrcBlockSize);
    // A failed read returns its error instead of a checksum over part of the file.
    if (!got)
      return got.error();
    // A read of zero bytes marks the end of the file.
    if (got.value() == 0)
      break;
    crc = crc32(crc, reinterpret_cast<const Bytef *>(block.constData()), static_cast<uInt>(got.value()));
  }
  return static_cast<quint32>(crc);
}

quint32 BytesCRC32(const QByteArray &bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  const auto *p = reinterpret_cast<const Bytef *>(bytes.constData());
  qsizetype left = bytes.size();
  while (left > 0) {
    // crc32 takes its length as uInt, so large arrays go in pieces. Example: 150000 bytes give
    // pieces of 65536, 65536 and 18928, and the result equals one pass over the whole array.
    const uInt chunk = static_cast<uInt>(std::min<qsizetype>(left, kCrcBlockSize));
    crc = crc32(crc, p, chunk);
    p += chunk;
    left -= chunk;
  }
  return static_cast<quint32>(crc);
}

} // namespace orlavo
