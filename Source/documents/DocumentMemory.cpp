#include "documents/DocumentMemory.h"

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
  // Why the file cannot be read does not matter here: it is told when it is opened.
  return FileCRC32(path).valueOr(0);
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

// The k of the section of the document named `name` with checksum crc, or -1. last
// receives the highest k of the unbroken run of sections (the lookup ends at the first
// k without a FilePath).
Result<int> findSection(const TProfileIni &ini, const QString &name, quint32 crc, int *last = nullptr) {
  for (int k = 1;; ++k) {
    const QString section = sectionName(k);
    if (ini.ReadString(section, QStringLiteral("FilePath"), QString()).isEmpty()) {
      if (last)
        *last = k - 1;
      return -1;
    }
    if (ini.ReadString(section, QStringLiteral("FileName"), QString()) != name)
      continue;
    // Only the sections of this file name are converted: a damaged entry of another
    // document cannot stop this one from opening.
    const QString stored = ini.ReadString(section, QStringLiteral("CRC"), QStringLiteral("0"));
    quint32 storedCrc = 0;
    if (!parseCrc(stored, storedCrc))
      return Error{QStringLiteral("'%1' is not a valid integer value").arg(stored)};
    if (storedCrc == crc)
      return k;
  }
}

void writeSection(TProfileIni &ini, const QString &path, const QString &section, quint32 crc,
                  const DocumentBookmarks &bk) {
  ini.WriteString(section, QStringLiteral("FilePath"), path);
  ini.WriteString(section, QStringLiteral("FileName"), QFileInfo(path).fileName());
  ini.WriteString(section, QStringLiteral("CRC"), QString::number(crc));
  if (bk.LastPos > 0)
    ini.WriteInteger(section, QStringLiteral("LastPos"), bk.LastPos);
  if (bk.QuickBookmarkSet)
    ini.WriteInteger(section, QStringLiteral("QuickBookmarkPos"), bk.QuickBookmarkPos);
  for (int i = 0; i < bk.namedCount(); ++i) {
    ini.WriteString(section, QStringLiteral("Bookmark%1Name").arg(i), bk.NamedNames.at(i));
    ini.WriteInteger(section, QStringLiteral("Bookmark%1Pos").arg(i), bk.NamedPositions.at(i));
  }
  ini.WriteInteger(section, QStringLiteral("NamedBKCount"), bk.namedCount());
}

} // namespace

DocumentMemory::DocumentMemory(QString bookmarksFile) : m_file(std::move(bookmarksFile)) {}

Result<int> DocumentMemory::GetFileIndex(const QString &path, const QString &docFileName) const {
  const quint32 crc = checksumOrZero(path);
  TProfileIni ini(m_file);
  const Result<int> found = findSection(ini, QFileInfo(path).fileName(), crc);
  if (!found)
    return found;
  const int k = found.value();
  // The same path again changes nothing; writing it would rewrite the whole file.
  if (k > 0 && ini.ReadString(sectionName(k), QStringLiteral("FilePath"), QString()) != docFileName)
    ini.WriteString(sectionName(k), QStringLiteral("FilePath"), docFileName);
  return k;
}

Result<bool> DocumentMemory::OpenBookmarks(const QString &path, const QString &docFileName,
                                           DocumentBookmarks &bk) const {
  bk.clearBookmarks();
  const Result<int> found = GetFileIndex(path, docFileName);
  if (!found)
    return found.error();
  const int k = found.value();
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

Status DocumentMemory::SaveCurrentBookmarks(const QString &docFileName, bool fileAttached, int cursorPos,
                                            DocumentBookmarks &bk) const {
  if (!fileAttached)
    return {};
  const quint32 crc = checksumOrZero(docFileName);
  bk.LastPos = cursorPos;
  // Looking up, counting and writing the section is one step under the file's lock:
  // another copy of the program storing at the same time can neither take the same
  // new section nor make a second one for the same document, and the count always
  // matches the sections.
  TProfileIni ini(m_file);
  TProfileIni::WriteLock lock(ini);
  if (!lock.status()) {
    // The memory is a convenience and the document itself is not touched: the user is
    // not troubled with a memory that cannot be written.
    logIgnoredSettingsFailure(lock.status());
    return {};
  }
  int last = 0;
  const Result<int> found = findSection(ini, QFileInfo(docFileName).fileName(), crc, &last);
  if (!found)
    return found.error();
  int k = found.value();
  if (k <= 0) {
    // The first free place, which is the count's next one unless the file was
    // damaged: then the gap is filled, which makes the sections beyond it visible.
    k = last + 1;
    if (ini.SectionExists(sectionName(k)))
      ini.EraseSection(sectionName(k)); // a broken leftover without a path
    ini.WriteInteger(kOther, kFilesCount, std::max(k, ini.ReadInteger(kOther, kFilesCount, 0)));
  }
  writeSection(ini, docFileName, sectionName(k), crc, bk);
  // A memory that cannot be written is ignored, as above.
  logIgnoredSettingsFailure(ini.UpdateFile());
  return {};
}

void DocumentMemory::WriteFileInfo(const QString &path, const QString &section, bool fileAttached,
                                   int cursorPos, DocumentBookmarks &bk) const {
  if (path.isEmpty() || !fileAttached)
    return;
  bk.LastPos = cursorPos;
  TProfileIni ini(m_file);
  writeSection(ini, path, section, checksumOrZero(path), bk);
  // Writing the document memory ignores its errors, as storing it does.
  logIgnoredSettingsFailure(ini.UpdateFile());
}

int DocumentMemory::restoredCursorPosition(int lastPos, int textLength) {
  return std::clamp(lastPos, 0, std::max(textLength, 0));
}

} // namespace orlavo
