#include "base/Utf8Offsets.h"

#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// Each word's UTF-16 index and its byte offset in the UTF-8 form: letters of two, three
// and four bytes (a surrogate pair) before it.
struct OffsetCase {
  const char16_t *text;
  int index;
  qint64 bytes;
};

TEST(Utf8Offsets, IndexesAndByteOffsetsMeetAtEveryWord) {
  const OffsetCase cases[] = {
      {u"plain words", 6, 6},
      {u"café naïve", 5, 6},
      {u"Zoë “quotes” end", 4, 5},
      {u"Zoë “quotes” end", 5, 8},
      {u"Zoë “quotes” end", 13, 18},
      {u"€5 and ß", 3, 5},
      {u"😀 smile", 3, 5},
      {u"a😀b😀c", 6, 10},
      {u"line\r\nnext", 6, 6},
  };
  for (const OffsetCase &c : cases) {
    const QString text = QString::fromUtf16(c.text);
    ASSERT_EQ(text.left(c.index).toUtf8().size(), c.bytes) << "table row is wrong: " << text.toStdString();
    Utf8Offsets offsets(text);
    EXPECT_EQ(offsets.byteOffsetOf(c.index), c.bytes) << text.toStdString();
    EXPECT_EQ(offsets.indexOfByteOffset(c.bytes), c.index) << text.toStdString();
    // A fresh walk and one going backwards give the same.
    EXPECT_EQ(Utf8Offsets(text).indexOfByteOffset(c.bytes), c.index);
    EXPECT_EQ(offsets.byteOffsetOf(0), 0);
    EXPECT_EQ(offsets.byteOffsetOf(c.index), c.bytes);
  }
}

TEST(Utf8Offsets, AByteInsideALetterBelongsToIt) {
  Utf8Offsets offsets(QString::fromUtf16(u"a€😀z"));
  const int expected[] = {0, 1, 1, 1, 2, 2, 2, 2, 4, 5};
  for (int byte = 0; byte < 10; ++byte)
    EXPECT_EQ(offsets.indexOfByteOffset(byte), expected[byte]) << byte;
  EXPECT_EQ(offsets.byteOffsetOf(99), 9);
  // Walking the words of a long text forwards converts them all.
  QString longText;
  for (int i = 0; i < 2000; ++i)
    longText += QStringLiteral("naïve ");
  Utf8Offsets walk(longText);
  for (int i = 0; i < 2000; ++i)
    ASSERT_EQ(walk.byteOffsetOf(i * 6), qint64(i) * 7);
}

} // namespace
