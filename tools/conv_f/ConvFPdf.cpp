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

bool onlySpace(const std::string &text) {
  for (const char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v')
      return false;
  return true;
}

} // namespace

bool pdfText(const std::string &source, std::string &text, Failure &failure, std::uint64_t maxBytes) {
  struct stat st {};
  if (::stat(source.c_str(), &st) != 0 || ::access(source.c_str(), R_OK) != 0)
    return fail(failure, Reason::Other, "Cannot read \"" + source + "\": " + std::strerror(errno));
  if (std::uint64_t(st.st_size) > maxBytes)
    return fail(failure, Reason::Other, "\"" + source + "\" is too large to convert.");
  // The library's complaints about a damaged file would only repeat what the failure says.
  poppler::set_debug_error_function([](const std::string &, void *) {}, nullptr);
  const std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(source));
  if (!doc)
    return fail(failure, Reason::Damaged, "The PDF file \"" + source + "\" is damaged or not a PDF file.");
  if (doc->is_locked())
    return fail(failure, Reason::Password, "The PDF file \"" + source + "\" is protected by a password.");
  text.clear();
  const int pages = doc->pages();
  for (int i = 0; i < pages; ++i) {
    const std::unique_ptr<poppler::page> page(doc->create_page(i));
    if (!page)
      continue;
    const poppler::byte_array utf8 =
        page->text(poppler::rectf(), poppler::page::non_raw_non_physical_layout).to_utf8();
    text.append(utf8.data(), utf8.size());
  }
  if (onlySpace(text))
    return fail(failure, Reason::NoText, "The PDF file holds no text: it may be a scanned image.");
  return true;
}

} // namespace orlavo::convf

extern "C" __attribute__((visibility("default"))) int orlavo_convf_pdf(const char *source,
                                                                       const char *target) {
  using namespace orlavo;
  converter::Failure failure;
  try {
    std::string text;
    std::string error;
    if (convf::pdfText(source, text, failure)) {
      if (convf::writeText(target, text, &error))
        return 0;
      failure = {converter::Reason::Other, std::string("Cannot write \"") + target + "\": " + error};
    }
  } catch (const std::exception &e) {
    // Out of memory on a huge document, or the library's own error: a failure to report.
    failure = {converter::Reason::Other, std::string("The PDF file could not be read: ") + e.what()};
  }
  std::fprintf(stderr, "conv_f: %s\n", failure.detail.c_str());
  converter::writeFailure(target, failure);
  return 1;
}
