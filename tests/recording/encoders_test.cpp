/*
 * Tests the helpers that turn recording settings into encoder arguments and texts: the MP3
 * frequency text, the lame argument list, the WMA bit rate and wav2wma arguments, the parsed codec
 * list, and where an encoder program is found. Only the last test touches the file system.
 */
#include "recording/Encoders.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orlavo {
namespace {

TEST(Mp3Encoder, FrequencyTextForEveryListValueAndTheLimits) {
  // List values give their whole or one-decimal text ("11.025" gives "11", "44.1" stays "44.1").
  // Anything below 8 gives "8", and 96 and 48.6 give "48", while 48.4 stays "48.4".
  const std::pair<double, const char *> cases[] = {
      {8, "8"},   {11.025, "11"}, {12, "12"},     {16, "16"},   {22.05, "22"},
      {24, "24"}, {32, "32"},     {44.1, "44.1"}, {48, "48"},   {3, "8"},
      {7.4, "8"}, {96, "48"},     {48.4, "48.4"}, {48.6, "48"}, {0.25, "8"},
  };
  for (const auto &[kHz, text] : cases)
    EXPECT_EQ(mp3FrequencyText(kHz), QString::fromLatin1(text)) << kHz;
}

TEST(Mp3Encoder, ArgumentsAreAListWithBitrateLimitsAndTags) {
  Mp3Settings s;
  s.stereo = false;
  // 512 kbps lies above the limit and is expected as 320.
  s.bitrateKbps = 512;
  s.frequencyKHz = 22.05;
  // Quotes, ";" and "$()" must reach lame as one unchanged list element, since no shell reads the
  // list.
  s.title = QStringLiteral("My \"letter\"; $(rm -rf x).txt");
  s.year = 2026;
  const QString wav = QStringLiteral("/r/a b.wav");
  const QString mp3 = QStringLiteral("/r/a b.mp3");
  const ProcessCommand c = lameCommand(QStringLiteral("/usr/bin/lame"), wav, mp3, s);
  EXPECT_EQ(c.program, QStringLiteral("/usr/bin/lame"));
  // The order expected: mode, bit rate, resampling, then the ID3 tags with genre "Other", tag
  // options and "--quiet", with input and output last.
  EXPECT_EQ(c.arguments, (QStringList{QStringLiteral("-m"), QStringLiteral("m"), QStringLiteral("-b"),
                                      QStringLiteral("320"), QStringLiteral("--resample"),
                                      QStringLiteral("22"), QStringLiteral("--tt"), s.title,
                                      QStringLiteral("--ty"), QStringLiteral("2026"), QStringLiteral("--tg"),
                                      QStringLiteral("Other"), QStringLiteral("--ignore-tag-errors"),
                                      QStringLiteral("--add-id3v2"), QStringLiteral("--quiet"), wav, mp3}));

  s.id3 = false;
  s.stereo = true;
  // With ID3 off there are no tag options; stereo gives joint mode "j", and a bit rate of 0 is
  // raised to 8.
  s.bitrateKbps = 0;
  const QStringList plain = lameCommand(QStringLiteral("lame"), QStringLiteral("-x.wav"), mp3, s).arguments;
  EXPECT_EQ(plain.mid(0, 4), (QStringList{QStringLiteral("-m"), QStringLiteral("j"), QStringLiteral("-b"),
                                          QStringLiteral("8")}));
  EXPECT_FALSE(plain.contains(QStringLiteral("--tt")));
  // lame knows no "--": a name starting with "-" must not look like an option.
  EXPECT_TRUE(plain.contains(QStringLiteral("./-x.wav")));
}

TEST(WmaEncoder, BitsPerSecondAndCodecPart) {
  // Kilobits become bits per second. 1000 is capped at 768000, while zero and negative values give
  // 192000.
  EXPECT_EQ(wmaBitsPerSecond(1000), 768000);
  EXPECT_EQ(wmaBitsPerSecond(0), 192000);
  EXPECT_EQ(wmaBitsPerSecond(-5), 192000);
  EXPECT_EQ(wmaBitsPerSecond(96), 96000);
  const ProcessCommand with =
      wav2wmaCommand(QStringLiteral("/p/wav2wma"), QStringLiteral("/r/x.wav"), QStringLiteral("/r/x.wma"),
                     QStringLiteral("Windows Media Audio 2"), 128);
  EXPECT_EQ(with.arguments,
            (QStringList{QStringLiteral("-s"), QStringLiteral("/r/x.wav"), QStringLiteral("-t"),
                         QStringLiteral("/r/x.wma"), QStringLiteral("-b"), QStringLiteral("128000"),
                         QStringLiteral("-c"), QStringLiteral("Windows Media Audio 2")}));
  const ProcessCommand without =
      wav2wmaCommand(QStringLiteral("w"), QStringLiteral("a"), QStringLiteral("b"), {}, 8);
  EXPECT_EQ(without.arguments.size(), 6);
}

TEST(WmaEncoder, CodecListLines) {
  // Expected: a "Codec:" prefix in any case is dropped, and so is "\r". Indented detail lines and
  // blank lines are skipped, and a plain line is kept as it is.
  const QString output =
      QStringLiteral("Codec: Windows Media Audio 2\r\n  detail line\n\nCODEC: Other one\nplain\n");
  EXPECT_EQ(parseCodecList(output), (QStringList{QStringLiteral("Windows Media Audio 2"),
                                                 QStringLiteral("Other one"), QStringLiteral("plain")}));
  EXPECT_TRUE(parseCodecList(QString()).isEmpty());
}

TEST(EncoderLocation, ProgramFolderFirstThenPath) {
  QTemporaryDir dir;
  const QString folder = dir.path() + u'/';
  const QString local = folder + QStringLiteral("lame");
  {
    QFile f(local);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
  }
  // Not executable yet: the one on PATH.
  EXPECT_NE(findEncoder(folder, QStringLiteral("lame")), local);
  QFile::setPermissions(local, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(findEncoder(folder, QStringLiteral("lame")), local);
  // A name found neither in the folder nor on PATH gives an empty string.
  EXPECT_TRUE(findEncoder(folder, QStringLiteral("no-such-encoder-here")).isEmpty());
}

} // namespace
} // namespace orlavo
