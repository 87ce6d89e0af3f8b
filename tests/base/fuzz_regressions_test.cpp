// Inputs the fuzz targets found, kept as ordinary tests.
#include "base/ProfileIni.h"
#include "base/TextCodec.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orlavo;

namespace {

struct SurrogateCase {
  const char *what;
  QByteArray bytes;
  QString text;
};

class Utf16Surrogates : public ::testing::TestWithParam<SurrogateCase> {};

const QChar kReplacement = QChar::ReplacementCharacter;

} // namespace

// A surrogate without its partner is invalid UTF-16 like any other bad input: it reads
// as U+FFFD. Kept as it was, the settings writer turned it into "?".
TEST_P(Utf16Surrogates, UnpairedSurrogatesReadAsReplacementCharacters) {
  const SurrogateCase &c = GetParam();
  const QString text = decodeTextWithBom(c.bytes);
  EXPECT_TRUE(text.isValidUtf16());
  EXPECT_EQ(text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16Surrogates,
    ::testing::Values(
        SurrogateCase{"lone_high_le", QByteArray("\xFF\xFEk\0=\0\0\xD8x\0", 10),
                      QStringLiteral("k=") + kReplacement + u'x'},
        SurrogateCase{"lone_low_be", QByteArray("\xFE\xFF\0k\xDC\0", 6), QStringLiteral("k") + kReplacement},
        SurrogateCase{"high_at_end_le", QByteArray("\xFF\xFEk\0\0\xD8", 6),
                      QStringLiteral("k") + kReplacement},
        SurrogateCase{"swapped_pair_le", QByteArray("\xFF\xFE\0\xDC\0\xD8", 6), QString(2, kReplacement)},
        SurrogateCase{"pair_le", QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6),
                      QString::fromUtf8("\xF0\x9F\x98\x80")}),
    [](const ::testing::TestParamInfo<SurrogateCase> &p) { return std::string(p.param.what); });

TEST(SettingsFuzzRegression, Utf16ValueWithLoneSurrogateIsWrittenBackAsRead) {
  QTemporaryDir dir;
  const QString in = dir.path() + "/in.ini";
  const QString out = dir.path() + "/out.ini";
  {
    QFile f(in);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // "[S]\r\nk=" and a lone high surrogate before "x", UTF-16 LE with its mark.
    static const char bytes[] = "\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0\0\xD8x\0";
    ASSERT_EQ(f.write(bytes, sizeof bytes - 1), qint64(sizeof bytes - 1));
  }
  const QString value = TProfileIni(in).ReadString("S", "k", QString());
  {
    TProfileIni ini(out);
    ini.WriteString("S", "k", value);
  }
  // A copy under a new name is parsed from its bytes, not taken from the writer's memory.
  const QString copy = dir.path() + "/copy.ini";
  ASSERT_TRUE(QFile::copy(out, copy));
  EXPECT_EQ(TProfileIni(copy).ReadString("S", "k", QString()), value);
  EXPECT_EQ(value, QString(kReplacement) + u'x');
}
