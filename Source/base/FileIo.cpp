#include "base/FileIo.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QRecursiveMutex>
#include <QStringList>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <map>
#include <utility>

namespace orlavo {

namespace {

QString describe(const char *what, const QString &fileName, int error) {
  return QStringLiteral("%1 \"%2\". %3").arg(QLatin1String(what), fileName, qt_error_string(error));
}

Error failure(const char *what, const QString &fileName, int error) {
  return Error{describe(what, fileName, error)};
}

// Why a path that exists cannot be read or replaced as a document or settings file.
QString notAFile(const QString &fileName, mode_t mode) {
  const char *kind = S_ISDIR(mode)                    ? "a folder"
                     : S_ISFIFO(mode)                 ? "a pipe"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                     : S_ISSOCK(mode)                 ? "a socket"
                                                      : "something else";
  return QStringLiteral("\"%1\" is %2, not a file.").arg(fileName, QLatin1String(kind));
}

FileStamp stampOf(const struct stat &st) {
  FileStamp s;
  s.exists = true;
  s.device = st.st_dev;
  s.inode = st.st_ino;
  s.size = st.st_size;
  s.mtimeNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  s.ctimeNs = static_cast<qint64>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
  return s;
}

template <typename Call> int retryOnInterrupt(Call call) {
  int r;
  do
    r = call();
  while (r < 0 && errno == EINTR);
  return r;
}

QString folderOf(const QString &path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// The path of the file that fileName names once every link at its end is followed: a
// save goes into that file and the links stay. The folders on the way are left to the
// system, so ".." means what it means there.
QString followLinks(const QString &fileName) {
  QString path = QDir::isAbsolutePath(fileName) ? fileName : QDir::currentPath() + u'/' + fileName;
  for (int hops = 0; hops < 40; ++hops) {
    const QByteArray encoded = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(encoded.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
      return path;
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlink(encoded.constData(), target.data(), static_cast<size_t>(target.size()));
    if (n <= 0)
      return path;
    target.truncate(n);
    const QString next = QFile::decodeName(target);
    path = next.startsWith(u'/') ? next : folderOf(path) + u'/' + next;
  }
  return path; // a loop of links: opening it reports it
}

// The new content while it is written, beside the file it will replace; removed unless
// it was put in place.
class TemporaryFile {
public:
  TemporaryFile() = default;
  ~TemporaryFile() {
    if (m_fd >= 0)
      ::close(m_fd);
    if (!m_name.isEmpty())
      ::unlink(m_name.constData());
  }
  TemporaryFile(const TemporaryFile &) = delete;
  TemporaryFile &operator=(const TemporaryFile &) = delete;

  // Creates the file beside target under a name no other file has.
  Status create(const QString &target, const QString &shownName) {
    const QString folder = folderOf(target);
    const QString base = target.mid(target.lastIndexOf(u'/') + 1).left(64);
    for (int attempt = 0; attempt < 100; ++attempt) {
      const QString suffix = QString::number(QRandomGenerator::global()->generate() | 0x80000000u, 36);
      m_name = QFile::encodeName(folder + QStringLiteral("/.") + base + u'.' + suffix);
      // The mode is what a new file gets (the mask applies); an existing file's own
      // permissions replace it below.
      m_fd = ::open(m_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (m_fd >= 0 || errno != EEXIST)
        break;
    }
    if (m_fd < 0) {
      const int error = errno;
      m_name.clear();
      return failure("Cannot create file", shownName, error);
    }
    return {};
  }

  int fd() const { return m_fd; }
  // Closes the file; a last error of the file system may only show here.
  int close() {
    const int r = ::close(m_fd);
    m_fd = -1;
    return r;
  }
  int renameTo(const QByteArray &target) {
    const int r = ::rename(m_name.constData(), target.constData());
    if (r == 0)
      m_name.clear();
    return r;
  }

private:
  QByteArray m_name;
  int m_fd = -1;
};

} // namespace

FileStamp fileStamp(const QString &fileName) {
  struct stat st {};
  if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
    return {};
  return stampOf(st);
}

bool namesSameFile(const QString &a, const QString &b) {
  const FileStamp x = fileStamp(a);
  const FileStamp y = fileStamp(b);
  return x.exists && y.exists && x.device == y.device && x.inode == y.inode;
}

RegularFileReader::RegularFileReader(QString fileName, int fd, const FileStamp &stamp)
    : m_fileName(std::move(fileName)), m_fd(fd), m_stamp(stamp) {}

Result<RegularFileReader> RegularFileReader::open(const QString &fileName) {
  const QByteArray encoded = QFile::encodeName(fileName);
  struct stat st {};
  if (::stat(encoded.constData(), &st) != 0)
    return failure("Cannot open file", fileName, errno);
  if (!S_ISREG(st.st_mode))
    return Error{notAFile(fileName, st.st_mode)};
  // Something else may take the name between the look and the opening; without
  // O_NONBLOCK a pipe put there would block the opening until a writer comes.
  const int fd = retryOnInterrupt(
      [&] { return ::open(encoded.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY); });
  if (fd < 0)
    return failure("Cannot open file", fileName, errno);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const QString why =
        S_ISREG(st.st_mode) ? describe("Cannot open file", fileName, errno) : notAFile(fileName, st.st_mode);
    ::close(fd);
    return Error{why};
  }
  return RegularFileReader(fileName, fd, stampOf(st));
}

RegularFileReader::RegularFileReader(RegularFileReader &&other) noexcept
    : m_fileName(std::move(other.m_fileName)), m_fd(std::exchange(other.m_fd, -1)), m_stamp(other.m_stamp) {}

RegularFileReader::~RegularFileReader() {
  if (m_fd >= 0)
    ::close(m_fd);
}

Result<qint64> RegularFileReader::read(char *data, qint64 size) {
  ssize_t got;
  do
    got = ::read(m_fd, data, static_cast<size_t>(size));
  while (got < 0 && errno == EINTR);
  if (got < 0)
    return failure("Cannot read file", m_fileName, errno);
  return static_cast<qint64>(got);
}

Result<QByteArray> RegularFileReader::readAll() {
  QByteArray data;
  data.reserve(static_cast<qsizetype>(m_stamp.size) + 1);
  constexpr qint64 kBlock = 65536;
  for (;;) {
    const qsizetype at = data.size();
    data.resize(at + kBlock);
    const Result<qint64> got = read(data.data() + at, kBlock);
    if (!got)
      return got.error();
    data.truncate(at + got.value());
    if (got.value() == 0)
      return data;
  }
}

Result<QByteArray> readWholeFile(const QString &fileName, bool *exists, FileStamp *stamp) {
  struct stat st {};
  const bool present =
      ::stat(QFile::encodeName(fileName).constData(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
  if (exists)
    *exists = present;
  if (stamp)
    *stamp = {};
  if (!present)
    return QByteArray();
  Result<RegularFileReader> file = RegularFileReader::open(fileName);
  if (!file)
    return file.error();
  Result<QByteArray> data = file.value().readAll();
  if (data && stamp)
    *stamp = file.value().stamp();
  return data;
}

namespace {

// Access lists, security labels and the user's own attributes belong to the file, not
// to its content, so the new file takes them over. Some attributes only the system may
// set (a label this user may not give); such a refusal does not stop the save.
void copyExtendedAttributes(const QByteArray &from, int to) {
  const ssize_t size = ::listxattr(from.constData(), nullptr, 0);
  if (size <= 0)
    return;
  QByteArray names(size, '\0');
  const ssize_t got = ::listxattr(from.constData(), names.data(), static_cast<size_t>(names.size()));
  if (got <= 0)
    return;
  for (const QByteArray &name : names.left(got).split('\0')) {
    if (name.isEmpty())
      continue;
    const ssize_t length = ::getxattr(from.constData(), name.constData(), nullptr, 0);
    if (length < 0)
      continue;
    QByteArray value(length, '\0');
    const ssize_t read =
        ::getxattr(from.constData(), name.constData(), value.data(), static_cast<size_t>(length));
    if (read >= 0)
      (void)::fsetxattr(to, name.constData(), value.constData(), static_cast<size_t>(read), 0);
  }
}

} // namespace

Status writeFileAtomically(const QString &fileName, const QByteArray &bytes) {
  const QString target = followLinks(fileName);
  const QByteArray targetName = QFile::encodeName(target);
  struct stat old {};
  const bool existed = ::stat(targetName.constData(), &old) == 0;
  if (!existed && errno != ENOENT)
    return failure("Cannot write file", fileName, errno);
  if (existed && !S_ISREG(old.st_mode))
    return Error{notAFile(fileName, old.st_mode)};
  // A file the user may not write stays as it is, although the folder would allow
  // replacing it.
  if (existed && ::faccessat(AT_FDCWD, targetName.constData(), W_OK, AT_EACCESS) != 0)
    return failure("Cannot write file", fileName, errno);

  TemporaryFile temp;
  if (Status created = temp.create(target, fileName); !created)
    return created;
  auto fail = [&](int error) { return failure("Cannot write file", fileName, error); };
  if (existed) {
    // The owner first: changing it clears the set-user-ID and set-group-ID bits.
    // Only the superuser may give a file away; anyone else keeps the file as theirs.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
      (void)::fchown(temp.fd(), old.st_uid, old.st_gid);
    if (::fchmod(temp.fd(), old.st_mode & 07777) != 0)
      return fail(errno);
    copyExtendedAttributes(targetName, temp.fd());
  }
  for (qsizetype at = 0; at < bytes.size();) {
    const ssize_t n = ::write(temp.fd(), bytes.constData() + at, static_cast<size_t>(bytes.size() - at));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return fail(n < 0 ? errno : ENOSPC);
    at += n;
  }
  // The content must be on the disk before the name points at it.
  if (retryOnInterrupt([&] { return ::fsync(temp.fd()); }) != 0 && errno != EINVAL && errno != ENOTSUP)
    return fail(errno);
  if (temp.close() != 0 && errno != EINTR)
    return fail(errno);
  if (temp.renameTo(targetName) != 0)
    return fail(errno);
  // And the new name in its folder, so that a power cut does not bring the old file
  // back. The file is in place already; a folder that cannot be synchronised (some
  // file systems refuse) does not make the save fail.
  const int folder =
      ::open(QFile::encodeName(folderOf(target)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    retryOnInterrupt([&] { return ::fsync(folder); });
    ::close(folder);
  }
  return {};
}

// One per lock file in this process: the descriptor that holds the lock and how often
// the owning thread has taken it.
struct SettingsFileLock::State {
  QRecursiveMutex threads;
  int fd = -1;
  int depth = 0;
};

namespace {

QMutex g_locksMutex;

std::shared_ptr<SettingsFileLock::State> lockStateFor(const QString &lockName) {
  static std::map<QString, std::shared_ptr<SettingsFileLock::State>> states;
  QMutexLocker guard(&g_locksMutex);
  auto &state = states[lockName];
  if (!state)
    state = std::make_shared<SettingsFileLock::State>();
  return state;
}

} // namespace

SettingsFileLock::SettingsFileLock(const QString &fileName) {
  const QString lockName = followLinks(fileName) + QStringLiteral(".lock");
  m_state = lockStateFor(lockName);
  m_state->threads.lock();
  if (m_state->depth == 0) {
    const int fd = ::open(QFile::encodeName(lockName).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
      const int error = errno;
      m_state->threads.unlock();
      m_state.reset();
      m_status = failure("Cannot write file", fileName, error);
      return;
    }
    // Other copies of the program hold the lock for one read and one write of a small
    // file; waiting ten seconds means one of them hangs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::chrono::microseconds pause(50);
    for (;;) {
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        break;
      if (errno == EINTR)
        continue;
      if (errno != EWOULDBLOCK)
        break; // a file system without locks: write as before, unprotected
      if (std::chrono::steady_clock::now() >= deadline) {
        ::close(fd);
        m_state->threads.unlock();
        m_state.reset();
        m_status = Error{QStringLiteral("Cannot write file \"%1\". Another program keeps it locked (%2).")
                             .arg(fileName, lockName)};
        return;
      }
      QThread::usleep(static_cast<unsigned long>(pause.count()));
      pause = std::min(pause * 2, std::chrono::microseconds(1000));
    }
    m_state->fd = fd;
  }
  ++m_state->depth;
}

SettingsFileLock::~SettingsFileLock() {
  if (!m_state)
    return;
  if (--m_state->depth == 0) {
    ::close(m_state->fd); // releases the lock
    m_state->fd = -1;
  }
  m_state->threads.unlock();
}

QByteArray encodeSettingsLines(const QStringList &lines) {
  QByteArray out;
  qsizetype total = 0;
  for (const QString &l : lines)
    total += l.size() + 2;
  out.reserve(total);
  for (const QString &l : lines) {
    out += l.toUtf8();
    out += "\r\n";
  }
  return out;
}

} // namespace orlavo
