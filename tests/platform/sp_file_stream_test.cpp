/*
 * Checks how SpFileStream turns SAPI format type numbers (4 to 39) into rate, bits and channels,
 * and how it writes a WAV file from them. The tests call it in a fixed order: setFormatType before
 * Open, then writeSamples with 22050 Hz sound, then Close. readHeader and tone are helpers: one
 * makes the input, the other reads back the 44-byte header Close leaves.
 */
#include "SpeechTestSupport.h"

#include "platform/SpFileStream.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace orlavo;

namespace {

struct FormatCase {
  int type;
  int rate;
  int bits;
  int channels;
};

// Lets gtest name a failing case by its type number rather than dumping the struct's bytes.
void PrintTo(const FormatCase &c, std::ostream *os) {
  *os << "type " << c.type;
}

// The SAPI 5 order: rate major, then bits, then channels.
const FormatCase kFormats[] = {{4, 8000, 8, 1},    {5, 8000, 8, 2},   {6, 8000, 16, 1},   {7, 8000, 16, 2},
                               {8, 11025, 8, 1},   {13, 12000, 8, 2}, {18, 16000, 16, 1}, {22, 22050, 16, 1},
                               {23, 22050, 16, 2}, {25, 24000, 8, 2}, {30, 32000, 16, 1}, {34, 44100, 16, 1},
                               {35, 44100, 16, 2}, {36, 48000, 8, 1}, {39, 48000, 16, 2}};

struct WavHeader {
  QByteArray riff, wave, fmt, data;
  quint32 riffSize, fmtSize, sampleRate, byteRate, dataSize;
  quint16 audioFormat, channels, blockAlign, bits;
};

WavHeader readHeader(const QByteArray &bytes) {
  WavHeader h{};
  // A zero-filled copy of at most 44 bytes, so a short file reads as zeros instead of past its
  // end.
  std::array<char, 44> raw{};
  std::copy_n(bytes.constData(), std::min<qsizetype>(bytes.size(), 44), raw.begin());
  const QByteArray b(raw.data(), qsizetype(raw.size()));
  auto u16 = [&](int at) { return qFromLittleEndian<quint16>(raw.data() + at); };
  auto u32 = [&](int at) { return qFromLittleEndian<quint32>(raw.data() + at); };
  h.riff = b.mid(0, 4);
  h.riffSize = u32(4);
  h.wave = b.mid(8, 4);
  h.fmt = b.mid(12, 4);
  h.fmtSize = u32(16);
  h.audioFormat = u16(20);
  h.channels = u16(22);
  h.sampleRate = u32(24);
  h.byteRate = u32(28);
  h.blockAlign = u16(32);
  h.bits = u16(34);
  h.data = b.mid(36, 4);
  h.dataSize = u32(40);
  return h;
}

// A 440 Hz sine of amplitude 12000, loud enough for the peak check below to tell sound from
// silence.
std::vector<qint16> tone(int count, int rate) {
  std::vector<qint16> s(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    s[std::size_t(i)] = qint16(12000 * std::sin(2 * M_PI * 440.0 * i / rate));
  return s;
}

class SpFileStreamFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(SpFileStreamFormats, WritesACompleteWavFile) {
  const FormatCase &c = GetParam();
  const auto format = SpFileStream::formatOf(c.type);
  ASSERT_TRUE(format.has_value());
  EXPECT_EQ(*format, (SpAudioFormat{c.rate, c.bits, c.channels}));

  QTemporaryDir dir;
  const QString path = dir.filePath("out.wav");
  SpFileStream stream;
  ASSERT_TRUE(stream.setFormatType(c.type));
  ASSERT_TRUE(stream.Open(path, SpFileStream::SSFMCreateForWrite, false));
  // Two seconds of the engine's sound, in uneven pieces as the voice delivers it.
  constexpr int kSourceRate = 22050;
  const std::vector<qint16> source = tone(2 * kSourceRate + 7, kSourceRate);
  // Pieces of 1103 samples: 44107 samples give 39 full pieces and a last one of 1090.
  for (std::size_t at = 0; at < source.size(); at += 1103)
    stream.writeSamples(source.data() + at, qsizetype(std::min<std::size_t>(1103, source.size() - at)),
                        kSourceRate);
  ASSERT_TRUE(stream.Close()) << stream.errorString().toStdString();

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_GE(bytes.size(), 44);
  const WavHeader h = readHeader(bytes);
  EXPECT_EQ(h.riff, "RIFF");
  EXPECT_EQ(h.wave, "WAVE");
  EXPECT_EQ(h.fmt, "fmt ");
  EXPECT_EQ(h.fmtSize, 16u);
  EXPECT_EQ(h.audioFormat, 1);
  EXPECT_EQ(h.channels, c.channels);
  EXPECT_EQ(h.sampleRate, quint32(c.rate));
  EXPECT_EQ(h.bits, c.bits);
  EXPECT_EQ(h.blockAlign, c.channels * c.bits / 8);
  EXPECT_EQ(h.byteRate, quint32(c.rate * h.blockAlign));
  EXPECT_EQ(h.data, "data");
  EXPECT_EQ(h.dataSize % h.blockAlign, 0u);
  EXPECT_EQ(h.dataSize, quint32(stream.dataLength()));
  // Padded to an even length, and the RIFF size covers everything after its own field.
  const quint32 padded = h.dataSize + (h.dataSize & 1);
  EXPECT_EQ(bytes.size(), qsizetype(44 + padded));
  EXPECT_EQ(h.riffSize, quint32(bytes.size() - 8));
  // The same duration at the new rate, give or take a frame of rounding.
  const double frames = double(h.dataSize) / h.blockAlign;
  // For 8000 Hz, 44107 * 8000 / 22050 is about 16002.5 frames.
  EXPECT_NEAR(frames, double(source.size()) * c.rate / kSourceRate, 2.0);

  // The sound is there, not silence: look at the loudest sample.
  int peak = 0;
  for (qsizetype i = 44; i + h.bits / 8 <= 44 + qsizetype(h.dataSize); i += h.bits / 8) {
    // 8-bit WAV samples are unsigned around 128; subtracting 128 and scaling by 256 puts them on
    // the 16-bit scale.
    const int v =
        h.bits == 16 ? qFromLittleEndian<qint16>(bytes.constData() + i) : (int(quint8(bytes[i])) - 128) * 256;
    peak = std::max(peak, std::abs(v));
  }
  EXPECT_GT(peak, 8000);
}

// Names each instance by its type, as in "type22", instead of a running index.
INSTANTIATE_TEST_SUITE_P(Types, SpFileStreamFormats, ::testing::ValuesIn(kFormats),
                         [](const auto &param) { return "type" + std::to_string(param.param.type); });

TEST(SpFileStream, EveryTypeFrom4To39AndNoOther) {
  int previous = -1;
  for (int type = 4; type <= 39; ++type) {
    const auto f = SpFileStream::formatOf(type);
    ASSERT_TRUE(f.has_value()) << type;
    // Rate times 100 outweighs bits*2 + channels, which is at most 34. Type 4 gives 800017, type 5
    // gives 800018, type 6 gives 800033, so a rising key means rate, then bits, then channels
    // ascend.
    const int key = f->sampleRate * 100 + f->bitsPerSample * 2 + f->channels;
    EXPECT_GT(key, previous) << "type " << type << " out of order";
    previous = key;
  }
  for (int type : {-1, 0, 3, 40, 100})
    EXPECT_FALSE(SpFileStream::formatOf(type).has_value()) << type;
  SpFileStream stream;
  EXPECT_FALSE(stream.setFormatType(40));
  // A refused type leaves the stream on its default format.
  EXPECT_EQ(stream.formatType(), SAFT22kHz16BitMono);
}

TEST(SpFileStream, RefusesWhatItCannotDo) {
  QTemporaryDir dir;
  SpFileStream stream;
  // Only writing is supported, and a file in a folder that does not exist cannot be created;
  // either failure leaves an error text and no open file.
  EXPECT_FALSE(stream.Open(dir.filePath("read.wav"), SpFileStream::SSFMOpenForRead, false));
  EXPECT_FALSE(stream.Open(dir.filePath("missing/folder/x.wav"), SpFileStream::SSFMCreateForWrite, false));
  EXPECT_FALSE(stream.errorString().isEmpty());
  EXPECT_FALSE(stream.isOpen());
  EXPECT_FALSE(stream.Close());
  // The format cannot change under an open file.
  ASSERT_TRUE(stream.Open(dir.filePath("x.wav"), SpFileStream::SSFMCreateForWrite, false));
  EXPECT_FALSE(stream.setFormatType(4));
  EXPECT_TRUE(stream.Close());
  // Nothing was written, so the file holds only its 44-byte header.
  EXPECT_EQ(QFile(dir.filePath("x.wav")).size(), 44);
}

} // namespace
