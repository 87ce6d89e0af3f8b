#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace orlavo {

// The modification times of every folder under some roots: a file added to, removed from
// or renamed in any of them changes the stamp. Taking it costs one stat per folder, far
// less than reading the files themselves.
class FolderTreeStamp {
public:
  FolderTreeStamp() = default;
  static FolderTreeStamp of(const QStringList &roots);

  // True when no folder was added, removed or modified since this stamp was taken; false
  // for a stamp never taken.
  bool stillCurrent() const;

private:
  struct Folder {
    QString path;
    QDateTime modified;
    bool operator==(const Folder &other) const = default;
  };
  bool m_taken = false;
  QList<Folder> m_folders;
};

} // namespace orlavo
