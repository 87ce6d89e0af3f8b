// Inputs the fuzz targets found, kept as ordinary tests.
#include "documents/TextEncoding.h"

#include <QByteArray>

#include <gtest/gtest.h>

using namespace orlavo;

namespace {

struct RoundTripCase {
  const char *what;
  QByteArray bytes;
  TextEncoding::Kind kind;
};

class TextFileRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

} // namespace

// A second byte-order mark right after the first is a character of the text (a
// zero-width no-break space); dropping it changed the file when it was saved unchanged.
TEST_P(TextFileRoundTrip, UnchangedTextIsWrittenBackToTheSameBytes) {
  const RoundTripCase &c = GetParam();
  const DecodedText decoded = decodeTextFile(c.bytes);
  EXPECT_EQ(decoded.format.encoding.kind, c.kind);
  ASSERT_FALSE(decoded.text.isEmpty());
  EXPECT_EQ(decoded.text.front().unicode(), 0xFEFF);
  TextFileFormat format = decoded.format;
  EXPECT_EQ(encodeTextFile(decoded.text, format).toHex(' ').toStdString(), c.bytes.toHex(' ').toStdString());
  EXPECT_EQ(format, decoded.format);
}

INSTANTIATE_TEST_SUITE_P(
    DoubledByteOrderMark, TextFileRoundTrip,
    ::testing::Values(RoundTripCase{"utf8", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFGr\xC3\xB6\xC3\x9F\n"),
                                    TextEncoding::Kind::Utf8},
                      RoundTripCase{"utf16le",
                                    QByteArray("\xFF\xFE\xFF\xFE"
                                               "A\0\n\0",
                                               8),
                                    TextEncoding::Kind::Utf16LE},
                      RoundTripCase{"utf16be", QByteArray("\xFE\xFF\xFE\xFF\0A\0\n", 8),
                                    TextEncoding::Kind::Utf16BE}),
    [](const ::testing::TestParamInfo<RoundTripCase> &p) { return std::string(p.param.what); });
