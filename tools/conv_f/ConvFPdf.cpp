/*
 * Reads a PDF's text page by page with poppler and streams it, tidied, into the target through an
 * AtomicFile. readPdf checks readability and size, rejects damaged and locked files, and hands
 * each page's UTF-8 text to a callback. convertPdfFile feeds that callback into a TextTidier and
 * writes in pieces of about 64 KiB. orlavo_convf_pdf, the entry point conv_f finds with dlsym,
 * turns any failure or exception into the reason file and exit code 1.
 */
#include "ConvFPdf.h"

#include "ConvFCore.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

namespace orlavo::convf {

using converter::Failure;
using converter::Reason;

namespace {

bool fail(Failure &failure, Reason reason, std::string detail) {
  failure = {reason, std::move(detail)};
  return false;
}

} // namespace

bool readPdf(const std::string &source, const std::function<void(std::string_view)> &page, Failure &failure,
             std::uint64_t maxBytes) {
  struct stat st {};
  // The file must exist and be readable by this process; errno from the failing call goes into the
  // detail.
  if (::stat(source.c_str(), &st) != 0 || ::access(source.c_str(), R_OK) != 0)
    return fail(failure, Reason::Other, "Cannot read \"" + source + "\": " + std::strerror(errno));
  // With the default limit of 512 MiB, a 600 MiB file is refused before poppler opens it.
  if (std::uint64_t(st.st_size) > maxBytes)
    return fail(failure, Reason::Other, "\"" + source + "\" is too large to convert.");
  // The library's complaints about a damaged file would only repeat what the failure says.
  poppler::set_debug_error_function([](const std::string &, void *) {}, nullptr);
  // The unique_ptr frees the document on every return path below.
  const std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(source));
  if (!doc)
    return fail(failure, Reason::Damaged, "The PDF file \"" + source + "\" is damaged or not a PDF file.");
  if (doc->is_locked())
    return fail(failure, Reason::Password, "The PDF file \"" + source + "\" is protected by a password.");
  const int pages = doc->pages();
  for (int i = 0; i < pages; ++i) {
    const std::unique_ptr<poppler::page> p(doc->create_page(i));
    // A page poppler cannot create is skipped, and the pages after it are still read.
    if (!p)
      continue;
    // An empty rectangle asks for the text of the whole page.
    const poppler::byte_array utf8 =
        p->text(poppler::rectf(), poppler::page::non_raw_non_physical_layout).to_utf8();
    page(std::string_view(utf8.data(), utf8.size()));
  }
  return true;
}

bool convertPdfFile(const std::string &source, const std::string &target, Failure &failure) {
  converter::AtomicFile out(target, converter::partialFile(target));
  TextTidier tidier;
  // The text goes out in pieces as the pages come, through one buffer.
  constexpr size_t kPiece = 64 * 1024;
  std::string buffer;
  buffer.reserve(2 * kPiece);
  const bool read = readPdf(
      source,
      [&](std::string_view text) {
        tidier.add(text, buffer);
        // The buffer goes out once it holds 64 KiB or more; its reserve of twice that covers a
        // page that pushes it past the mark.
        if (buffer.size() >= kPiece) {
          out.write(buffer);
          buffer.clear();
        }
      },
      failure);
  if (!read)
    return false;
  // A text that never showed a visible character is NoText. The AtomicFile is not committed then,
  // so no target is written.
  if (!tidier.started())
    return fail(failure, Reason::NoText, "The PDF file holds no text: it may be a scanned image.");
  // The last piece gets the one final line end; white space still pending in the tidier is
  // dropped.
  buffer += '\n';
  out.write(buffer);
  std::string error;
  if (!out.commit(&error))
    return fail(failure, Reason::Other, "Cannot write \"" + target + "\": " + error);
  return true;
}

} // namespace orlavo::convf

// Any std::exception becomes Other. The detail goes both to stderr and to the reason file beside
// target; the return is 0 for success and 1 otherwise.
extern "C" __attribute__((visibility("default"))) int orlavo_convf_pdf(const char *source,
                                                                       const char *target) {
  using namespace orlavo;
  converter::Failure failure;
  try {
    if (convf::convertPdfFile(source, target, failure))
      return 0;
  } catch (const std::exception &e) {
    // Out of memory on a huge document, or the library's own error: a failure to report.
    failure = {converter::Reason::Other, std::string("The PDF file could not be read: ") + e.what()};
  }
  std::fprintf(stderr, "conv_f: %s\n", failure.detail.c_str());
  converter::writeFailure(target, failure);
  return 1;
}
