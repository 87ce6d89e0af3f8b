/*
 * Implements the protocol shared by the editor and the converter: file names beside a target,
 * whole-or-nothing file writes, the reason of a failure, a completion counter and a completion
 * message. At the end of a conversion the converter writes its reason through AtomicFile, via the
 * partial reason name. It then calls signalCompletion, which sends one line over the editor's Unix
 * socket and raises a counter file. The editor takes the reason with takeFailure and reads or
 * lowers the counter. Every counter change is a read-modify-write done under CounterLock, on a
 * file in a folder private to the user.
 */
#include "base/ConverterProtocol.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace orlavo::converter {

namespace {

using namespace std::chrono_literals;

// Trailing slashes go so that joining with "/" gives no "//"; a lone "/" stays because of the size
// check.
std::string temporaryFolder() {
  const char *tmp = std::getenv("TMPDIR");
  std::string folder = tmp && *tmp ? tmp : "/tmp";
  while (folder.size() > 1 && folder.back() == '/')
    folder.pop_back();
  return folder;
}

// Appends to out. It is true only when reading reached the end, with read returning 0; a failing
// read gives false, with what came before it still appended.
bool readWhole(const std::string &path, std::string &out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
    out.append(buffer, size_t(n));
  ::close(fd);
  return n == 0;
}

// Retries on EINTR. A write of zero bytes ends the loop as a failure, so it cannot spin forever.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

// Space, tab, LF and CR go from both ends, so " 3\r\n" becomes "3".
std::string_view trimmed(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && space(s.back()))
    s.remove_suffix(1);
  return s;
}

// An exclusive lock on a file of its own, removed by whoever releases it. A holder that
// finds its file gone after the lock was granted tries again on the file now there.
class CounterLock {
public:
  explicit CounterLock(std::string path) : m_path(std::move(path)) {}
  CounterLock(const CounterLock &) = delete;
  CounterLock &operator=(const CounterLock &) = delete;
  ~CounterLock() {
    if (m_fd >= 0) {
      ::unlink(m_path.c_str());
      ::close(m_fd);
    }
  }

  // The releaser unlinks the lock file before closing it. A waiter granted the lock on that old,
  // unlinked file sees its inode differ from the one now under the name, then closes and tries
  // again every millisecond until the deadline. A failed open returns at once.
  bool acquire(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      // O_CREAT makes a fresh file when the previous holder has removed it.
      m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      if (m_fd < 0)
        return false;
      if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        struct stat held {};
        struct stat named {};
        if (::fstat(m_fd, &held) == 0 && ::stat(m_path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev)
          return true;
      }
      ::close(m_fd);
      // Reset so that the destructor never unlinks a file that another holder now owns.
      m_fd = -1;
      if (std::chrono::steady_clock::now() >= deadline)
        return false;
      std::this_thread::sleep_for(1ms);
    }
  }

private:
  std::string m_path;
  int m_fd = -1;
};

// A missing, unreadable or non-numeric file reads as 0, and so does a count of zero or less, or of
// 1000000 or more. "2\n" gives 2; "2x" gives 0, because end stops at 'x'.
int readCount(const std::string &path) {
  std::string text;
  if (!readWhole(path, text))
    return 0;
  const std::string digits(trimmed(text));
  char *end = nullptr;
  const long n = std::strtol(digits.c_str(), &end, 10);
  return !digits.empty() && end && *end == '\0' && n > 0 && n < 1000000 ? int(n) : 0;
}

// A count of zero removes the file, so an absent file and zero mean the same; a file already gone
// counts as success.
bool writeCount(const std::string &path, int n) {
  if (n <= 0)
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
  return writeFileAtomically(path, path + ".new", std::to_string(n));
}

// Errors making the parents are ignored; mkdir and the check after it decide. lstat does not
// follow a link, and the folder must belong to the real user id.
bool makeFolder(const std::string &folder) {
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), ignored);
  // Private to the user: whoever can write the counters can fake a converter's outcome,
  // so a folder of that name made by someone else (or a link) is not used.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return false;
  struct stat st {};
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

// Reason::Other and any value not listed give "other", which decodeFailure never matches, so such
// a reason reads back as Other.
const char *keyword(Reason reason) {
  switch (reason) {
  case Reason::Password:
    return "password";
  case Reason::NoText:
    return "no-text";
  case Reason::Damaged:
    return "damaged";
  case Reason::Unsupported:
    return "unsupported";
  case Reason::Stopped:
    return "stopped";
  case Reason::Other:
    break;
  }
  return "other";
}

} // namespace

std::string partialFile(const std::string &target) {
  return target + ".part.txt";
}

std::string workFolder(const std::string &target) {
  return target + ".work";
}

std::string reasonFile(const std::string &target) {
  return target + ".reason.txt";
}

std::string partialReasonFile(const std::string &target) {
  return target + ".reason.part.txt";
}

// Each removal ignores its error.
void removeLeftovers(const std::string &target) {
  ::unlink(partialFile(target).c_str());
  ::unlink(partialReasonFile(target).c_str());
  std::error_code ignored; // nothing there is the usual case
  std::filesystem::remove_all(workFolder(target), ignored);
}

// A failed open is kept in m_error, so that write and commit fail later instead of the
// constructor.
AtomicFile::AtomicFile(std::string path, std::string temporary)
    : m_path(std::move(path)), m_temporary(std::move(temporary)) {
  m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (m_fd < 0)
    m_error = errno;
}

AtomicFile::~AtomicFile() {
  if (m_fd >= 0)
    ::close(m_fd);
  if (!m_committed)
    ::unlink(m_temporary.c_str());
}

// The error sticks: after one failure every later write returns false without writing.
bool AtomicFile::write(std::string_view bytes) {
  if (m_fd < 0 || m_error != 0)
    return false;
  if (!writeAll(m_fd, bytes))
    m_error = errno != 0 ? errno : EIO;
  return m_error == 0;
}

// A close error counts only when there was none before. The rename happens only without an error;
// otherwise m_committed stays false and the destructor removes the temporary.
bool AtomicFile::commit(std::string *error) {
  if (m_fd >= 0 && ::close(m_fd) != 0 && m_error == 0)
    m_error = errno;
  m_fd = -1;
  // rename() replaces the file at once: a reader never sees half of it.
  if (m_error == 0 && ::rename(m_temporary.c_str(), m_path.c_str()) != 0)
    m_error = errno;
  m_committed = m_error == 0;
  if (!m_committed && error)
    *error = std::strerror(m_error);
  return m_committed;
}

bool writeFileAtomically(const std::string &path, const std::string &temporary, std::string_view bytes,
                         std::string *error) {
  AtomicFile file(path, temporary);
  // The result of write is not needed here, because its error sticks and commit reports it.
  file.write(bytes);
  return file.commit(error);
}

// {Password, "locked"} becomes "password\nlocked\n".
std::string encodeFailure(const Failure &failure) {
  return std::string(keyword(failure.reason)) + '\n' + failure.detail + '\n';
}

// An unknown first line leaves Other. Text without a newline gives an empty detail. "damaged\n bad
// xref \n" gives Damaged and "bad xref".
Failure decodeFailure(std::string_view text) {
  const size_t end = text.find('\n');
  const std::string_view first = trimmed(text.substr(0, end));
  Failure f;
  for (const Reason r :
       {Reason::Password, Reason::NoText, Reason::Damaged, Reason::Unsupported, Reason::Stopped})
    if (first == keyword(r))
      f.reason = r;
  if (end != std::string_view::npos)
    f.detail = std::string(trimmed(text.substr(end + 1)));
  return f;
}

bool writeFailure(const std::string &target, const Failure &failure) {
  return writeFileAtomically(reasonFile(target), partialReasonFile(target), encodeFailure(failure));
}

std::optional<Failure> takeFailure(const std::string &target) {
  std::string text;
  // The file is removed whether or not the read worked, so each reason is taken at most once.
  const bool read = readWhole(reasonFile(target), text);
  ::unlink(reasonFile(target).c_str());
  if (!read)
    return std::nullopt;
  return decodeFailure(text);
}

std::string counterFolder() {
  // A separate set of counters for programs started together (the tests).
  if (const char *own = std::getenv("ORLAVO_ATOM_FOLDER"); own && *own)
    return own;
  if (const char *runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
    return std::string(runtime) + "/orlavo-atoms";
  return temporaryFolder() + "/orlavo-atoms-" + std::to_string(::getuid());
}

// The handle "/tmp/a b" keeps "tmpab", giving "ORLAVO_CONVERTER_FINALIZED.tmpab"; a handle left
// with nothing gives the bare name.
std::string finalizedCounterName(std::string_view handle) {
  std::string name = "ORLAVO_CONVERTER_FINALIZED";
  std::string own;
  for (const char c : handle)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
      own += c;
  if (!own.empty())
    name += '.' + own;
  return name;
}

bool addToCounter(const std::string &folder, const std::string &name) {
  if (!makeFolder(folder))
    return false;
  const std::string path = folder + '/' + name;
  CounterLock lock(path + ".lock");
  if (!lock.acquire(2000ms))
    return false;
  // Reading and writing both happen under the lock, so two converters finishing together raise the
  // count by two.
  return writeCount(path, readCount(path) + 1);
}

bool removeFromCounter(const std::string &folder, const std::string &name) {
  const std::string path = folder + '/' + name;
  // This check without the lock avoids creating a lock file for a counter that is absent. The
  // count is read again under the lock, as another process may have lowered it in between.
  if (readCount(path) == 0)
    return false; // nothing to take back, and no lock file to leave behind
  CounterLock lock(path + ".lock");
  if (!lock.acquire(2000ms))
    return false;
  const int n = readCount(path);
  return n > 0 && writeCount(path, n - 1);
}

int counterValue(const std::string &folder, const std::string &name) {
  return readCount(folder + '/' + name);
}

std::string socketPath(std::string_view handle) {
  if (!handle.empty() && handle.front() == '/')
    return std::string(handle);
  return temporaryFolder() + '/' + std::string(handle);
}

bool sendCompletionMessage(std::string_view handle, bool success) {
  const std::string path = socketPath(handle);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path and its terminating zero must fit in sun_path; a longer one is refused rather than
  // cut short.
  if (path.size() >= sizeof address.sun_path)
    return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0)
    return false;
  bool sent = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
  const std::string_view line = success ? "1\n" : "-1\n";
  // MSG_NOSIGNAL: an editor that has gone away is no reason to die.
  sent = sent && ::send(fd, line.data(), line.size(), MSG_NOSIGNAL) == ssize_t(line.size());
  ::close(fd);
  return sent;
}

// The message goes only when there is a handle, but the counter is raised in every case and no
// result is checked. A failure raises the count by 2: the count from 0 reaches 2, while success
// reaches 1.
void signalCompletion(std::string_view handle, bool success, const std::string &folder) {
  if (!handle.empty())
    sendCompletionMessage(handle, success);
  const std::string where = folder.empty() ? counterFolder() : folder;
  const std::string name = finalizedCounterName(handle);
  addToCounter(where, name);
  if (!success)
    addToCounter(where, name);
}

} // namespace orlavo::converter
