#include "base/FolderTreeStamp.h"

#include <QDirIterator>
#include <QFileInfo>

namespace orlavo {

namespace {

QDateTime modified(const QString &path) {
  const QFileInfo info(path);
  return info.exists() ? info.lastModified() : QDateTime();
}

} // namespace

FolderTreeStamp FolderTreeStamp::of(const QStringList &roots) {
  FolderTreeStamp stamp;
  stamp.m_taken = true;
  for (const QString &root : roots) {
    stamp.m_folders.append({root, modified(root)});
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      stamp.m_folders.append({path, it.fileInfo().lastModified()});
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

} // namespace orlavo
