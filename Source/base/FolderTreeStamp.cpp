/*
 * Records the modification time of every folder under some roots and later tells whether any of
 * them changed. of() walks each root and its subfolders, hidden ones included, and stats each one.
 * stillCurrent() stats the same list again and compares the times. toBytes() and fromBytes() write
 * and read the flag, a count and the path/time pairs, in that order.
 */
#include "base/FolderTreeStamp.h"

#include <QDataStream>
#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>

namespace orlavo {

namespace {

// Nanoseconds from stat's st_mtim, e.g. 5 s and 7 ns gives 5000000007; -1 when stat fails, so a
// folder that vanished no longer matches, while one missing both times still does.
qint64 modified(const QString &path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0)
    return -1;
  return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

} // namespace

FolderTreeStamp FolderTreeStamp::of(const QStringList &roots) {
  FolderTreeStamp stamp;
  // Set even for an empty root list, so such a stamp holds no folders and stillCurrent() is then
  // true.
  stamp.m_taken = true;
  for (const QString &root : roots) {
    // The root is recorded before its subfolders, even when it is missing.
    stamp.m_folders.append({root, modified(root)});
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      stamp.m_folders.append({path, modified(path)});
    }
  }
  return stamp;
}

bool FolderTreeStamp::stillCurrent() const {
  // A new or removed folder changes its parent's time, so the known folders suffice.
  if (!m_taken)
    return false;
  for (const Folder &folder : m_folders)
    if (modified(folder.path) != folder.modified)
      return false;
  return true;
}

QByteArray FolderTreeStamp::toBytes() const {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_0);
  // The count goes out as qint32 and is read back in that width.
  out << m_taken << qint32(m_folders.size());
  for (const Folder &folder : m_folders)
    out << folder.path << folder.modified;
  return bytes;
}

FolderTreeStamp FolderTreeStamp::fromBytes(const QByteArray &bytes) {
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_6_0);
  FolderTreeStamp stamp;
  qint32 count = 0;
  in >> stamp.m_taken >> count;
  // A folder takes at least a dozen bytes: a count beyond that is not a stamp's.
  if (in.status() != QDataStream::Ok || count < 0 || count > bytes.size() / 12)
    return {};
  for (qint32 i = 0; i < count; ++i) {
    Folder folder;
    in >> folder.path >> folder.modified;
    stamp.m_folders.append(folder);
  }
  // A short read or bytes left over give the default stamp, one never taken.
  if (in.status() != QDataStream::Ok || !in.atEnd())
    return {};
  return stamp;
}

} // namespace orlavo
