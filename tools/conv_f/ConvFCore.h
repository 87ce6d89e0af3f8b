#pragma once

// The converter's own part without Qt: its command line, what a file holds, the text's
// last tidying and writing, and running the readers in processes of their own with a
// time limit. conv_f is built from this alone, so that it starts as fast as the tools
// it runs; Qt is loaded only by the extractor, for the formats that need it.

#include "base/ConverterProtocol.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orlavo::convf {

// What the editor asks for: "/f SOURCE /t TARGET /h ID".
struct Request {
  std::string source;
  std::string target;
  std::string handle; // the name of the editor's local socket
};
// The request, or nullopt and why the command line is not one in *error.
std::optional<Request> parseArguments(const std::vector<std::string> &arguments, std::string *error);

// What a source file holds, judged from its first bytes and, where they do not tell
// (zip containers, HTML), from its extension.
enum class Kind { Unknown, Pdf, Doc, Rtf, Html, Docx, Odt, Epub };
Kind detectKind(std::string_view path, std::string_view head);
// The same from the file itself (Unknown when it cannot be read).
Kind detectFileKind(const std::string &path);
// The extension in lower case, without the dot.
std::string lowerExtension(std::string_view path);

// Blank lines between paragraphs collapsed to one, page breaks and Unicode line and
// paragraph separators made line ends, no-break spaces made spaces, the ends of the
// whole text trimmed: every reader gives one line per paragraph. UTF-8 in and out, in
// pieces as they come (a 500-page document's text goes through here, page by page,
// without being held whole). White space still held when the text ends is its end, and
// dropped.
class TextTidier {
public:
  // The next piece of the text; what is certain of the tidied text goes to out.
  void add(std::string_view piece, std::string &out);
  // True once the text has shown anything but white space.
  bool started() const { return m_started; }

private:
  void flush(std::string &out);

  bool m_started = false;
  bool m_afterReturn = false;
  std::string m_run; // white space after the last visible character
  int m_runBreaks = 0;
  size_t m_firstBreak = 0;     // where the run's first line end is
  size_t m_afterLastBreak = 0; // where the run's last line end ends
};
std::string tidyText(std::string_view utf8);

// Writes the tidied text with a final line end into the target, through the partial
// file beside it; false with the system's reason in *error.
bool writeText(const std::string &target, std::string_view text, std::string *error);

// Guards a reading done in this process: should it crash or outlive the limit, the
// reason is left beside the target, with no partial text, and the process ends as the
// signal ends it. The editor, seeing the converter end without a report, reads the
// reason. Starting no process of its own keeps the PDF conversion as fast as the library.
// One at a time.
class ReadingGuard {
public:
  ReadingGuard(const std::string &target, const std::string &reader, std::chrono::seconds limit);
  ReadingGuard(const ReadingGuard &) = delete;
  ReadingGuard &operator=(const ReadingGuard &) = delete;
  ~ReadingGuard();
};
// Starts the program with the arguments (no shell) and waits for it: its exit code, or
// -1 when it could not be started, crashed or outlived the limit (then it is killed).
int runProgram(const std::string &program, const std::vector<std::string> &arguments,
               std::chrono::milliseconds limit);

// The folder of the running program.
std::string programFolder();

// Converts in the extractor program ("EXTRACTOR SOURCE TARGET"): a crash, a hang past
// the limit or a failure of the extractor is a failure here, and what it left beside
// the target is removed; the reason is the extractor's when it wrote one.
bool convertInHelper(const Request &request, const std::string &extractor, std::chrono::milliseconds limit);

// Reads a PDF with the reader library beside the program (module), in this process under
// a ReadingGuard.
bool convertPdf(const Request &request, const std::string &module, std::chrono::seconds limit);

// The whole conversion as the editor starts it: the text in the target, the reason of a
// failure beside it, then the completion signals. The program's exit code.
int run(const Request &request, const std::string &folder);

} // namespace orlavo::convf
