#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace orlavo {

// What identifies a file's content on disk without reading it. The change time moves
// with every write, also one that puts the modification time back.
struct FileStamp {
  bool exists = false;
  quint64 device = 0;
  quint64 inode = 0;
  qint64 size = -1;
  qint64 mtimeNs = 0;
  qint64 ctimeNs = 0;
  bool operator==(const FileStamp &) const = default;
};

// The stamp of the file a path names now (links followed); exists = false when there
// is none.
FileStamp fileStamp(const QString &fileName);

// Whether two paths name one existing file (through links, other spellings or hard links).
bool namesSameFile(const QString &a, const QString &b);

// An existing regular file opened for reading. A folder, pipe, socket or device is
// refused before anything reads from it: a pipe would block, a device might never end.
class RegularFileReader {
public:
  // Fails when the file is missing, is no regular file, or cannot be opened.
  static Result<RegularFileReader> open(const QString &fileName);
  ~RegularFileReader();
  RegularFileReader(RegularFileReader &&other) noexcept;
  RegularFileReader &operator=(RegularFileReader &&) = delete;
  RegularFileReader(const RegularFileReader &) = delete;
  RegularFileReader &operator=(const RegularFileReader &) = delete;

  // Up to size bytes; 0 at the end of the file.
  Result<qint64> read(char *data, qint64 size);
  // All that is left.
  Result<QByteArray> readAll();
  // The file that was opened, as it was when it was opened.
  const FileStamp &stamp() const { return m_stamp; }

private:
  RegularFileReader(QString fileName, int fd, const FileStamp &stamp);

  QString m_fileName;
  int m_fd = -1;
  FileStamp m_stamp;
};

// Replaces the file with the given bytes in one step: the old content stays intact
// when anything fails (no rights, disk full), and the error names the cause. A path
// that is a link replaces the file the link names; the link stays. Existing
// permissions (and, where allowed, the owner) are kept; a new file gets those the
// file-creation mask allows. Only a regular file is ever replaced: a folder, pipe or
// device is refused. The new content and its name are on the disk when this returns,
// so a power cut keeps the old file or the new one.
Status writeFileAtomically(const QString &fileName, const QByteArray &bytes);

// Reads the whole file. Fails when it exists but cannot be read, or is no regular
// file. A missing file gives an empty array and exists = false. stamp, when given,
// receives the stamp of exactly the bytes returned.
Result<QByteArray> readWholeFile(const QString &fileName, bool *exists = nullptr, FileStamp *stamp = nullptr);

// Holds other writers of a settings file off, whether in this process or in another
// copy of the program: an advisory lock on "<file>.lock" beside the file (the file
// itself cannot carry it, as each write replaces it by a new one). The same thread may
// take it again while it holds it. Waits while another holds it. When the lock file
// cannot be created or the wait lasts too long, no lock is held and status() says why:
// the caller must not write then.
class SettingsFileLock {
public:
  explicit SettingsFileLock(const QString &fileName);
  ~SettingsFileLock();
  SettingsFileLock(const SettingsFileLock &) = delete;
  SettingsFileLock &operator=(const SettingsFileLock &) = delete;

  const Status &status() const { return m_status; }

  struct State;

private:
  std::shared_ptr<State> m_state; // null when the lock was not taken
  Status m_status;
};

// Settings files are written as UTF-8 without byte-order mark, CR LF after every line.
QByteArray encodeSettingsLines(const QStringList &lines);

} // namespace orlavo
