#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace orlavo {

// The modification times of every folder under some roots: a file added to, removed from
// or renamed in any of them changes the stamp. Taking it costs one stat per folder, far
// less than reading the files themselves; the times are the system's own, to the
// nanosecond, as no calendar time is made of them.
class FolderTreeStamp {
public:
  FolderTreeStamp() = default;
  static FolderTreeStamp of(const QStringList &roots);

  // True when no folder was added, removed or modified since this stamp was taken; false
  // for a stamp never taken.
  bool stillCurrent() const;

  // The stamp as bytes, to be kept between runs; a stamp read from bytes that are not one
  // is a stamp never taken.
  QByteArray toBytes() const;
  static FolderTreeStamp fromBytes(const QByteArray &bytes);

private:
  struct Folder {
    QString path;
    // Nanoseconds since the epoch; -1 for a folder that is not there.
    qint64 modified = -1;
    bool operator==(const Folder &other) const = default;
  };
  bool m_taken = false;
  QList<Folder> m_folders;
};

} // namespace orlavo
