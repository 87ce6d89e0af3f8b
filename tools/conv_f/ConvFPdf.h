#pragma once

#include "base/ConverterProtocol.h"

#include <cstdint>
#include <string>

namespace orlavo::convf {

// The text of a PDF, page after page, in the reading order pdftotext gives without
// -layout (column by column, a blank line between paragraphs); false and why not in
// *failure: a password, no text at all (a scanned image), a damaged file.
bool pdfText(const std::string &source, std::string &text, converter::Failure &failure,
             std::uint64_t maxBytes = 512ULL * 1024 * 1024);

} // namespace orlavo::convf

// The PDF reader module's entry, which conv_f loads only for PDF files: the text of
// source into target (tidied, written atomically), or the reason beside target. 0 on
// success.
extern "C" int orlavo_convf_pdf(const char *source, const char *target);
