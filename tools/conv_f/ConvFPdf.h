#pragma once

#include "base/ConverterProtocol.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orlavo::convf {

// The text of a PDF page after page, each page's UTF-8 text to page(), in the reading
// order pdftotext gives without -layout (column by column, a blank line between
// paragraphs); false and why not in failure: a password, a damaged file.
bool readPdf(const std::string &source, const std::function<void(std::string_view)> &page,
             converter::Failure &failure, std::uint64_t maxBytes = 512ULL * 1024 * 1024);

// The tidied text of a PDF into target (written atomically), or false and why not in
// failure; a PDF of no text at all (a scanned image) is a failure too.
bool convertPdfFile(const std::string &source, const std::string &target, converter::Failure &failure);

} // namespace orlavo::convf

// The PDF reader module's entry, which conv_f loads only for PDF files: the text of
// source into target, or the reason beside target. 0 on success.
extern "C" int orlavo_convf_pdf(const char *source, const char *target);
