/*
 * Parses the converter's command line into a Request, tells a source's kind from its first bytes
 * and extension, and sends the source to a reader. A PDF goes to the reader library, loaded into
 * this process under a ReadingGuard; every other kind goes to the extractor program, spawned with
 * a time limit. run first clears what an earlier run left beside the target, then converts, then
 * signals the editor. Each reader's exit code goes through afterReader, which removes half-written
 * text and makes sure a reason lies beside the target. TextTidier normalises line ends and white
 * space piece by piece, carrying only the pending white-space run between calls.
 */
#include "ConvFCore.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <thread>

// The process environment, passed unchanged to every program runProgram spawns.
extern char **environ;

namespace orlavo::convf {

using converter::Failure;
using converter::Reason;

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // Lengths must match first, then each byte is compared after tolower on its unsigned value,
  // which keeps negative chars defined; so "/F" matches "/f".
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Waits for the child to end, at most limit; its exit code, or -1 when it was killed by
// a signal or outlived the limit (then it is killed here).
int waitForChild(pid_t pid, std::chrono::milliseconds limit) {
  // The deadline is fixed once, so loops caused by interrupted calls or early wake-ups never
  // stretch the limit.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // A descriptor that becomes readable when the child ends: no polling, no lost time.
  const int pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
  int status = 0;
  for (;;) {
    // WNOHANG gives 0 while the child runs and its pid once it ended; checking before every wait
    // catches a child that ended before the pidfd was opened.
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid)
      break;
    // Any error but an interrupted call ends the wait with status -1, which the last line turns
    // into -1.
    if (ended < 0 && errno != EINTR) {
      status = -1;
      break;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Past the deadline the child is killed and then reaped, so no zombie stays behind, and the
    // caller sees -1 just as for a crash.
    if (left.count() <= 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      if (pidfd >= 0)
        ::close(pidfd);
      return -1;
    }
    // poll wakes when the pidfd becomes readable or the time left runs out, and the loop then
    // checks waitpid and the deadline again. The timeout is capped at INT_MAX because poll takes
    // an int.
    if (pidfd >= 0) {
      pollfd p{pidfd, POLLIN, 0};
      ::poll(&p, 1, int(std::min<long long>(left.count(), INT_MAX)));
    } else {
      // Without a pidfd, short sleeps of at most 2 ms stand in for the wake-up, ending early when
      // less time is left.
      std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(2)));
    }
  }
  if (pidfd >= 0)
    ::close(pidfd);
  // Only a normal exit gives a code: exit(3) gives 3, while a child ended by SIGSEGV, or a failed
  // wait that left status at -1, gives -1.
  return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A failed reader that left no reason of its own gets this one.
void keepReason(const std::string &target, Reason reason, const std::string &detail) {
  // The reason file's presence alone decides: a reason the reader wrote itself is kept, and only
  // when none is there is this one written.
  if (::access(converter::reasonFile(target).c_str(), F_OK) != 0)
    converter::writeFailure(target, {reason, detail});
}

// The end of a reader: 0 success, -1 crashed or hung, else failed.
bool afterReader(const Request &request, int code, const std::string &reader) {
  // Code 0 is the only success; nothing is removed or written then.
  if (code == 0)
    return true;
  // A crashed or killed reader may have left its text half written.
  converter::removeLeftovers(request.target);
  // A crash or hang overwrites any reason with Stopped, because a killed reader's own reason may
  // be half written. Any other non-zero code keeps the reader's reason and falls back to Other.
  if (code == -1)
    converter::writeFailure(request.target, {Reason::Stopped, "The " + reader + " for \"" + request.source +
                                                                  "\" crashed or did not finish in time."});
  else
    keepReason(request.target, Reason::Other,
               "The " + reader + " could not convert \"" + request.source + "\".");
  return false;
}

} // namespace

// Takes switch and value pairs in any order and any letter case; a repeated switch overwrites the
// earlier value. For example {"/F","a.pdf","/t","a.txt"} gives source "a.pdf", target "a.txt" and
// an empty handle.
std::optional<Request> parseArguments(const std::vector<std::string> &arguments, std::string *error) {
  Request r;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string &a = arguments[i];
    std::string *slot = equalsIgnoringCase(a, "/f")   ? &r.source
                        : equalsIgnoringCase(a, "/t") ? &r.target
                        : equalsIgnoringCase(a, "/h") ? &r.handle
                                                      : nullptr;
    // An unknown switch, or a switch with nothing after it, fails at once and names the argument
    // in the message.
    if (!slot || i + 1 >= arguments.size()) {
      if (error)
        *error = "Usage: conv_f /f SOURCE /t TARGET /h ID (unexpected \"" + a + "\")";
      return std::nullopt;
    }
    *slot = arguments[++i];
  }
  // Only source and target are required: a missing /h leaves the handle empty and still succeeds.
  if (r.source.empty() || r.target.empty()) {
    if (error)
      *error = "Usage: conv_f /f SOURCE /t TARGET /h ID (source and target are needed)";
    return std::nullopt;
  }
  return r;
}

// Only the part after the last '/' is searched, so a dot in a folder name is ignored.
// "/x.d/Book.EPUB" gives "epub", "/x.d/README" gives "", ".bashrc" gives "bashrc", and "a.tar.gz"
// gives "gz".
std::string lowerExtension(std::string_view path) {
  const size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  std::string e(dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1));
  for (char &c : e)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return e;
}

// Signatures win over the extension and are tried in this order: PDF, then the fixed Doc
// signature, then RTF. For a zip container ODT is tested before EPUB and DOCX, so one holding both
// markers counts as ODT. A zip that matches none of them is Unknown and never falls through to the
// HTML test.
Kind detectKind(std::string_view path, std::string_view head) {
  if (head.starts_with("%PDF-"))
    return Kind::Pdf;
  if (head.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
    return Kind::Doc;
  if (head.starts_with("{\\rtf"))
    return Kind::Rtf;
  const std::string e = lowerExtension(path);
  if (head.starts_with("PK\x03\x04")) {
    if (e == "odt" || contains(head, "application/vnd.oasis.opendocument.text"))
      return Kind::Odt;
    if (e == "epub" || contains(head, "application/epub+zip"))
      return Kind::Epub;
    if (e == "docx" || contains(head, "word/"))
      return Kind::Docx;
    return Kind::Unknown;
  }
  if (e == "htm" || e == "html" || e == "xhtml")
    return Kind::Html;
  // Only the first 1024 bytes are lowered and searched, so HTML markers that come later go unseen.
  std::string lower(head.substr(0, 1024));
  for (char &c : lower)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  if (contains(lower, "<html") || contains(lower, "<!doctype html"))
    return Kind::Html;
  return Kind::Unknown;
}

// One read of up to 4096 bytes makes the head. An empty file gives an empty head, leaving only an
// HTML extension to decide; a failed open or read gives Unknown.
Kind detectFileKind(const std::string &path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return Kind::Unknown;
  char head[4096];
  const ssize_t n = ::read(fd, head, sizeof head);
  ::close(fd);
  return n < 0 ? Kind::Unknown : detectKind(path, std::string_view(head, size_t(n)));
}

// A run of line ends with only spaces and tabs between them: three or more line ends
// become one blank line, fewer stay as they are; the run at either end of the text goes.
void TextTidier::flush(std::string &out) {
  // Example: the run "\n \n\t\n  " has three breaks, the first at 0, and its last break ends at 5.
  // The output is "" + "\n\n" + "  ", so the spaces before the next visible character stay and
  // those inside the run go.
  if (m_runBreaks >= 3)
    out.append(m_run, 0, m_firstBreak).append("\n\n").append(m_run, m_afterLastBreak);
  else
    out += m_run;
  m_run.clear();
  m_runBreaks = 0;
}

// Each character is first normalised: \r, \f and the two separators become \n, the \n of \r\n is
// skipped, and a no-break space becomes a space. White space then joins the pending run, while a
// visible character releases the run and is written. m_afterReturn survives between calls, so a
// \r\n split across two pieces still counts as one break.
void TextTidier::add(std::string_view text, std::string &out) {
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    char c = text[i];
    // The flag for this character is read before it is replaced by the flag for the next one.
    const bool afterReturn = m_afterReturn;
    m_afterReturn = c == '\r';
    if (c == '\r' || c == '\f') {
      c = '\n';
    } else if (c == '\n' && afterReturn) {
      continue; // the second half of "\r\n"
    } else if (c == '\xE2' && i + 2 < n && text[i + 1] == '\x80' &&
               (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
      i += 2; // line and paragraph separators
      c = '\n';
    } else if (c == '\xC2' && i + 1 < n && text[i + 1] == '\xA0') {
      ++i; // no-break space
      c = ' ';
    }
    if (c == '\n') {
      // The post-increment means only a run's first break records where it begins.
      if (m_runBreaks++ == 0)
        m_firstBreak = m_run.size();
      m_run += c;
      m_afterLastBreak = m_run.size();
    } else if (c == ' ' || c == '\t') {
      m_run += c;
    } else {
      // A run seen before the first visible character is never flushed: the clear below drops it,
      // which trims the start of the text.
      if (m_started)
        flush(out);
      m_run.clear();
      m_runBreaks = 0;
      m_started = true;
      out += c;
    }
  }
}

// Tidies a whole text in one call. A run still pending at the end is dropped and no final line end
// is added.
std::string tidyText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  TextTidier tidier;
  tidier.add(text, out);
  return out;
}

// Exactly one \n is added after the tidied text, so an empty or all-blank text still writes a file
// holding only "\n".
bool writeText(const std::string &target, std::string_view text, std::string *error) {
  std::string bytes;
  bytes.reserve(text.size() + 1);
  TextTidier tidier;
  tidier.add(text, bytes);
  bytes += '\n';
  return converter::writeFileAtomically(target, converter::partialFile(target), bytes, error);
}

namespace {

// What the guard's handler writes, made before the reading starts: a signal handler may
// only make system calls.
struct GuardFiles {
  // The text file being written, removed by the handler so no half text remains.
  std::string partial;
  // The reason is first written here and renamed over reason only when complete.
  std::string reasonPartial;
  std::string reason;
  // Reason bytes made in advance for a crash and, in the next field, for a hang, so the handler
  // only copies them out.
  std::string crashed;
  std::string hung;
};
// Null outside a guard's lifetime; then the handler writes nothing and only raises the signal
// again.
GuardFiles *g_guard = nullptr;
// SIGALRM is the time limit armed by alarm in the constructor; the other signals are crashes.
constexpr int kGuardedSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGALRM};

extern "C" void onReadingFailed(int signal) {
  if (g_guard) {
    ::unlink(g_guard->partial.c_str());
    // SIGALRM picks the hung message; every other guarded signal picks the crashed one.
    const std::string &bytes = signal == SIGALRM ? g_guard->hung : g_guard->crashed;
    const int fd = ::open(g_guard->reasonPartial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
      // The rename happens only when every byte was written and close succeeded, so a cut-short
      // reason never takes the place of the real file.
      const bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
      if (::close(fd) == 0 && written)
        ::rename(g_guard->reasonPartial.c_str(), g_guard->reason.c_str());
    }
  }
  // The handler was reset on entry: the signal, raised again, ends the process.
  ::raise(signal);
}

} // namespace

// The files are held in a static so they outlive the constructor, and each new guard overwrites
// them, hence one guard at a time. Strings and g_guard come first, then the alternate stack, then
// the handlers, and last the alarm; so the limit can never fire before the handler finds its
// files. A 120 s limit gives alarm(120).
ReadingGuard::ReadingGuard(const std::string &target, const std::string &reader, std::chrono::seconds limit) {
  static GuardFiles files;
  files = {converter::partialFile(target), converter::partialReasonFile(target),
           converter::reasonFile(target),
           converter::encodeFailure({Reason::Stopped, "The " + reader + " crashed on the document."}),
           converter::encodeFailure({Reason::Stopped, "The " + reader + " did not finish within " +
                                                          std::to_string(limit.count()) + " seconds."})};
  g_guard = &files;
  // A stack of its own, for a reader that crashes by running out of stack.
  static char alternate[64 * 1024];
  stack_t stack{};
  stack.ss_sp = alternate;
  stack.ss_size = sizeof alternate;
  ::sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = onReadingFailed;
  // SA_RESETHAND restores the default action on entry, so the handler's raise ends the process;
  // SA_ONSTACK runs the handler on the alternate stack.
  action.sa_flags = SA_RESETHAND | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (const int s : kGuardedSignals)
    ::sigaction(s, &action, nullptr);
  ::alarm(unsigned(limit.count()));
}

// The alarm is cancelled before the handlers are reset, so a limit that would expire after the
// reading cannot kill the process.
ReadingGuard::~ReadingGuard() {
  ::alarm(0);
  for (const int s : kGuardedSignals)
    ::signal(s, SIG_DFL);
  g_guard = nullptr;
}

// argv[0] is the program path itself, and argv borrows the strings, which live through the spawn.
// For example doc2txt with {src, tgt} gives {doc2txt, src, tgt, null}. No file actions are given,
// so the child inherits this process's open descriptors.
int runProgram(const std::string &program, const std::vector<std::string> &arguments,
               std::chrono::milliseconds limit) {
  std::vector<char *> argv;
  argv.push_back(const_cast<char *>(program.c_str()));
  for (const std::string &a : arguments)
    argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // A failed spawn returns -1, which callers handle just like a crash.
  if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    return -1;
  return waitForChild(pid, limit);
}

// readlink does not add a terminator, so exactly n bytes are taken; sizeof - 1 leaves room.
// "/opt/x/bin/conv_f" gives "/opt/x/bin", and a failed readlink gives ".".
std::string programFolder() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0)
    return ".";
  const std::string exe(path, size_t(n));
  const size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

bool convertInHelper(const Request &request, const std::string &extractor, std::chrono::milliseconds limit) {
  return afterReader(request, runProgram(extractor, {request.source, request.target}, limit),
                     "text extractor");
}

// The guard is set up before dlopen, so a crash while loading or reading leaves the Stopped reason
// and ends the process; a normal return runs the destructor. A missing library or entry point
// writes Stopped, with dlerror's message when one is set.
bool convertPdf(const Request &request, const std::string &module, std::chrono::seconds limit) {
  const ReadingGuard guard(request.target, "PDF reader", limit);
  // Lazily bound, as the library's users are: only what is called gets looked up.
  void *library = ::dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
  using Reader = int (*)(const char *, const char *);
  const auto read = library ? reinterpret_cast<Reader>(::dlsym(library, "orlavo_convf_pdf")) : nullptr;
  if (!read) {
    const char *why = ::dlerror();
    converter::writeFailure(request.target,
                            {Reason::Stopped, "The PDF reader \"" + module + "\" could not be loaded: " +
                                                  (why ? why : "it has no entry point") + "."});
    return false;
  }
  // A reader that returns 1 has written its own reason, which afterReader then keeps.
  return afterReader(request, read(request.source.c_str(), request.target.c_str()), "PDF reader");
}

// Clearing comes first because keepReason and the editor look for a reason file, and a stale one
// would pass for this run's. Content decides the kind, so a PDF named .doc still goes to the
// library. PDF gets 120 s in this process and the extractor 10 minutes. signalCompletion runs
// after success and failure alike.
int run(const Request &request, const std::string &folder) {
  using namespace std::chrono_literals;
  // Whatever an earlier run on the same target left goes first, its reason too.
  converter::removeLeftovers(request.target);
  converter::takeFailure(request.target);
  const bool done = detectFileKind(request.source) == Kind::Pdf
                        ? convertPdf(request, folder + "/libconvf.so", 120s)
                        : convertInHelper(request, folder + "/doc2txt", 10min);
  converter::signalCompletion(request.handle, done);
  return done ? 0 : 1;
}

} // namespace orlavo::convf
