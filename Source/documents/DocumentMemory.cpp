#include "documents/DocumentMemory.h"

#include "base/FileIo.h"
#include "base/ProfileIni.h"
#include "base/TextCodec.h"
#include "documents/CRCUnit.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>

namespace orlavo {

namespace {

const QString kOther = QStringLiteral("Other");
const QString kFilesCount = QStringLiteral("BKFilesCount");

QString sectionName(int k) {
  return QStringLiteral("File%1").arg(k);
}

// The checksum of the file, 0 when it cannot be read (then only a section stored with
// "0" matches).
quint32 checksumOrZero(const QString &path) {
  try {
    return FileCRC32(path);
  } catch (const IoError &) {
    return 0;
  }
}

// A CRC value as a 64-bit integer (decimal, or hexadecimal behind "$" or "0x"), of
// which the low 32 bits count.
bool parseCrc(const QString &text, quint32 &crc) {
  IniNumber n;
  if (!parseIniNumber(text, n) || n.magnitude > static_cast<quint64>(LLONG_MAX) + (n.negative ? 1 : 0))
    return false;
  const quint64 bits = n.negative ? 0 - n.magnitude : n.magnitude;
  crc = static_cast<quint32>(bits & 0xFFFFFFFFu);
  return true;
}

} // namespace

DocumentMemory::DocumentMemory(QString bookmarksFile) : m_file(std::move(bookmarksFile)) {}

int DocumentMemory::GetFileIndex(const QString &path, const QString &docFileName) const {
  const QString name = QFileInfo(path).fileName();
  const quint32 crc = checksumOrZero(path);
  TProfileIni ini(m_file);
  for (int k = 1;; ++k) {
    const QString section = sectionName(k);
    const QString storedPath = ini.ReadString(section, QStringLiteral("FilePath"), QString());
    if (storedPath.isEmpty())
      return -1;
    if (ini.ReadString(section, QStringLiteral("FileName"), QString()) != name)
      continue;
    // Only the sections of this file name are converted: a damaged entry of another
    // document cannot stop this one from opening.
    const QString stored = ini.ReadString(section, QStringLiteral("CRC"), QStringLiteral("0"));
    quint32 storedCrc = 0;
    if (!parseCrc(stored, storedCrc))
      throw DocumentMemoryError(QStringLiteral("'%1' is not a valid integer value").arg(stored));
    if (storedCrc == crc) {
      // The same path again changes nothing; writing it would rewrite the whole file.
      if (storedPath != docFileName)
        ini.WriteString(section, QStringLiteral("FilePath"), docFileName);
      return k;
    }
  }
}

bool DocumentMemory::OpenBookmarks(const QString &path, const QString &docFileName,
                                   DocumentBookmarks &bk) const {
  bk.clearBookmarks();
  const int k = GetFileIndex(path, docFileName);
  if (k <= 0)
    return false;
  TProfileIni ini(m_file);
  const QString section = sectionName(k);
  bk.LastPos = 0;
  bk.QuickBookmarkPos = ini.ReadInteger(section, QStringLiteral("QuickBookmarkPos"), -1);
  bk.QuickBookmarkSet = bk.QuickBookmarkPos >= 0;
  // A damaged count cannot ask for more entries than the section holds keys.
  const int keys = static_cast<int>(ini.ReadSection(section).size());
  const int count = std::clamp(ini.ReadInteger(section, QStringLiteral("NamedBKCount"), 0), 0, keys);
  bk.LastPos = ini.ReadInteger(section, QStringLiteral("LastPos"), 0);
  for (int i = 0; i < count; ++i) {
    bk.NamedNames.append(ini.ReadString(section, QStringLiteral("Bookmark%1Name").arg(i), QString()));
    bk.NamedPositions.append(ini.ReadInteger(section, QStringLiteral("Bookmark%1Pos").arg(i), 0));
  }
  return true;
}

void DocumentMemory::SaveCurrentBookmarks(const QString &docFileName, bool fileAttached, int cursorPos,
                                          DocumentBookmarks &bk) const {
  if (!fileAttached)
    return;
  const int k = GetFileIndex(docFileName, docFileName);
  QString section;
  if (k <= 0) {
    try {
      TProfileIni ini(m_file);
      const int n = ini.ReadInteger(kOther, kFilesCount, 0);
      section = sectionName(n + 1);
      ini.WriteInteger(kOther, kFilesCount, n + 1);
      ini.UpdateFile();
    } catch (const IoError &) {
      return; // the memory cannot be written; the document itself is not touched
    }
  } else {
    section = sectionName(k);
  }
  bk.LastPos = cursorPos;
  WriteFileInfo(docFileName, section, fileAttached, cursorPos, bk);
}

void DocumentMemory::WriteFileInfo(const QString &path, const QString &section, bool fileAttached,
                                   int cursorPos, DocumentBookmarks &bk) const {
  if (path.isEmpty() || !fileAttached)
    return;
  try {
    TProfileIni ini(m_file);
    ini.WriteString(section, QStringLiteral("FilePath"), path);
    ini.WriteString(section, QStringLiteral("FileName"), QFileInfo(path).fileName());
    ini.WriteString(section, QStringLiteral("CRC"), QString::number(checksumOrZero(path)));
    bk.LastPos = cursorPos;
    if (bk.LastPos > 0)
      ini.WriteInteger(section, QStringLiteral("LastPos"), bk.LastPos);
    if (bk.QuickBookmarkSet)
      ini.WriteInteger(section, QStringLiteral("QuickBookmarkPos"), bk.QuickBookmarkPos);
    for (int i = 0; i < bk.namedCount(); ++i) {
      ini.WriteString(section, QStringLiteral("Bookmark%1Name").arg(i), bk.NamedNames.at(i));
      ini.WriteInteger(section, QStringLiteral("Bookmark%1Pos").arg(i), bk.NamedPositions.at(i));
    }
    ini.WriteInteger(section, QStringLiteral("NamedBKCount"), bk.namedCount());
    ini.UpdateFile();
  } catch (const IoError &) {
    // Writing the document memory ignores its errors.
  }
}

int DocumentMemory::restoredCursorPosition(int lastPos, int textLength) {
  return std::clamp(lastPos, 0, std::max(textLength, 0));
}

} // namespace orlavo
