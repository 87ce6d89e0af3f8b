#pragma once

// Ways to make file operations fail or hang on purpose, for tests of the error paths.

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orlavo::test {

// While it lives, every write of this process past `bytes` into a file fails with
// EFBIG ("File too large") as on a full disk; SIGXFSZ is ignored meanwhile, so the
// failure comes back as an error instead of ending the process.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    m_oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = m_old;
    small.rlim_cur = bytes;
    m_active = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    ::signal(SIGXFSZ, m_oldHandler);
  }
  FileSizeLimit(const FileSizeLimit &) = delete;
  FileSizeLimit &operator=(const FileSizeLimit &) = delete;
  bool active() const { return m_active; }

private:
  struct rlimit m_old {};
  sighandler_t m_oldHandler = SIG_DFL;
  bool m_active = false;
};

// While it lives, the calling thread obeys file permissions even when it runs as root:
// the capabilities that override them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) leave its
// effective set and come back afterwards. Capabilities belong to the thread, so nothing
// else in the process is affected.
class PermissionsBind {
public:
  PermissionsBind() {
    if (!get(m_saved))
      return;
    Caps reduced = m_saved;
    const unsigned mask = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    reduced.data[0].effective &= ~mask;
    m_active = set(reduced);
  }
  ~PermissionsBind() {
    if (m_active)
      set(m_saved);
  }
  PermissionsBind(const PermissionsBind &) = delete;
  PermissionsBind &operator=(const PermissionsBind &) = delete;
  bool active() const { return m_active; }

private:
  struct Caps {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
  };
  static bool get(Caps &c) { return ::syscall(SYS_capget, &c.header, c.data) == 0; }
  static bool set(Caps &c) { return ::syscall(SYS_capset, &c.header, c.data) == 0; }
  Caps m_saved;
  bool m_active = false;
};

// Runs each function in a process of its own, all started at the same moment, and
// returns what each returned; nullopt for one that did not finish within the time
// (it is killed) or that died. An exception in a child comes back as its text. A child
// may use at most 2 GB of memory.
inline std::vector<std::optional<std::string>>
runInChildren(const std::vector<std::function<std::string()>> &jobs, std::chrono::milliseconds timeout) {
  int go[2];
  if (::pipe2(go, O_CLOEXEC) != 0)
    return std::vector<std::optional<std::string>>(jobs.size());
  struct Child {
    pid_t pid = -1;
    int out = -1;
    std::string text;
    bool done = false;
  };
  std::vector<Child> children(jobs.size());
  for (size_t i = 0; i < jobs.size(); ++i) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
      continue;
    const pid_t pid = ::fork();
    if (pid == 0) {
#if !defined(__SANITIZE_ADDRESS__)
      // A job that reads without end (a device) fails instead of filling the machine.
      const struct rlimit memory { rlim_t(2) << 30, rlim_t(2) << 30 };
      ::setrlimit(RLIMIT_AS, &memory);
#endif
      ::close(out[0]);
      ::close(go[1]);
      char c;
      while (::read(go[0], &c, 1) < 0) {
      }
      std::string result;
      try {
        result = jobs[i]();
      } catch (const std::exception &e) {
        result = std::string("exception: ") + e.what();
      }
      for (size_t at = 0; at < result.size();) {
        const ssize_t n = ::write(out[1], result.data() + at, result.size() - at);
        if (n <= 0)
          break;
        at += static_cast<size_t>(n);
      }
      ::_exit(0);
    }
    ::close(out[1]);
    if (pid < 0) {
      ::close(out[0]);
      continue;
    }
    children[i].pid = pid;
    children[i].out = out[0];
  }
  ::close(go[0]);
  ::close(go[1]); // end of file on the pipe: every child starts now

  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::vector<pollfd> fds;
    std::vector<Child *> owners;
    for (Child &c : children)
      if (c.out >= 0) {
        fds.push_back(pollfd{c.out, POLLIN, 0});
        owners.push_back(&c);
      }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (fds.empty() || left.count() <= 0)
      break;
    if (::poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0)
      continue;
    for (size_t i = 0; i < fds.size(); ++i) {
      if (!fds[i].revents)
        continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        owners[i]->text.append(buffer, static_cast<size_t>(n));
      } else {
        ::close(owners[i]->out);
        owners[i]->out = -1;
        owners[i]->done = true;
      }
    }
  }
  std::vector<std::optional<std::string>> results;
  for (Child &c : children) {
    if (c.out >= 0) {
      ::close(c.out);
      if (c.pid > 0)
        ::kill(c.pid, SIGKILL);
    }
    int status = 0;
    if (c.pid > 0)
      ::waitpid(c.pid, &status, 0);
    const bool ok = c.done && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    results.push_back(ok ? std::optional<std::string>(c.text) : std::nullopt);
  }
  return results;
}

inline std::optional<std::string> runInChild(const std::function<std::string()> &job,
                                             std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  return runInChildren({job}, timeout).front();
}

} // namespace orlavo::test
