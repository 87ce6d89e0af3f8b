/*
 * Writes the 16-bit mono sound that voices hand over to a WAV file or a raw device, in the format
 * chosen by a format type. writeSamples fixes the source rate on its first call and, when that
 * rate differs from the target, resamples through soxr. writeConverted then spreads each sample
 * over the channels, sets the bit depth and writes. For a file, Open writes a header with a zero
 * data size, and Close drains the resampler, pads the data and rewrites the header with the real
 * size. Close returns false when any step since opening failed.
 */
#include "platform/SpFileStream.h"

#include <QtEndian>

#include <soxr.h>

#include <array>
#include <cstring>

namespace orlavo {

namespace {

// Indexed by (formatType - 4) / 4.
constexpr std::array<int, 9> kRates = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
constexpr int kHeaderBytes = 44;

void put16(char *p, quint16 v) {
  qToLittleEndian(v, p);
}
void put32(char *p, quint32 v) {
  qToLittleEndian(v, p);
}

} // namespace

SpFileStream::SpFileStream() = default;

SpFileStream::~SpFileStream() {
  if (isOpen())
    Close();
  if (m_resampler)
    soxr_delete(m_resampler);
}

// Types from 4 come in groups of four per rate: 8-bit mono, 8-bit stereo, 16-bit mono, 16-bit
// stereo. E.g. 22 gives i = 18, rate kRates[4] = 22050, (18 % 4) / 2 = 1 so 16 bits, and 18 % 2 =
// 0 so mono. Only types 4...39 give a format.
std::optional<SpAudioFormat> SpFileStream::formatOf(int formatType) {
  const int i = formatType - 4;
  if (i < 0 || i >= int(kRates.size()) * 4)
    return std::nullopt;
  return SpAudioFormat{kRates[std::size_t(i / 4)], (i % 4) / 2 ? 16 : 8, i % 2 ? 2 : 1};
}

bool SpFileStream::setFormatType(int formatType) {
  // The format cannot change while a stream is open.
  if (isOpen() || !formatOf(formatType))
    return false;
  m_formatType = formatType;
  return true;
}

// Keeps only the first message, so a later failure cannot hide the first cause.
void SpFileStream::fail(const QString &message) {
  if (m_error.isEmpty())
    m_error = message;
}

// Only the create modes are accepted. The file is truncated and a placeholder header written, so
// samples land after byte 44. A resampler left from the previous stream is dropped, because the
// next source rate may differ.
bool SpFileStream::Open(const QString &fileName, int fileMode, bool) {
  if (isOpen())
    Close();
  m_error.clear();
  if (fileMode != SSFMCreateForWrite && fileMode != SSFMCreate) {
    m_error = QStringLiteral("Only files created for writing are supported.");
    return false;
  }
  m_file.setFileName(fileName);
  if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    m_error = m_file.errorString();
    return false;
  }
  m_dataBytes = 0;
  m_sourceRate = 0;
  if (m_resampler) {
    soxr_delete(m_resampler);
    m_resampler = nullptr;
  }
  if (!writeHeader(0)) {
    m_file.close();
    return false;
  }
  return true;
}

// Raw output gets no header. m_raw selects the device in writeConverted and makes Close skip the
// header.
bool SpFileStream::OpenRaw(QIODevice *device) {
  if (isOpen())
    Close();
  m_error.clear();
  if (!device || !device->isOpen() || !device->isWritable()) {
    m_error = QStringLiteral("The device is not open for writing.");
    return false;
  }
  m_raw = device;
  m_dataBytes = 0;
  m_sourceRate = 0;
  if (m_resampler) {
    soxr_delete(m_resampler);
    m_resampler = nullptr;
  }
  return true;
}

// The RIFF size counts the data padded to an even length, while the data chunk size stays
// unpadded: 1001 data bytes give a RIFF size of 36 + 1002 = 1038 and a data size of 1001.
bool SpFileStream::writeHeader(qint64 dataBytes) {
  const SpAudioFormat f = format();
  const qint64 padded = dataBytes + (dataBytes & 1);
  char h[kHeaderBytes];
  memcpy(h, "RIFF", 4);
  put32(h + 4, quint32(36 + padded));
  memcpy(h + 8, "WAVEfmt ", 8);
  put32(h + 16, 16);
  put16(h + 20, 1); // PCM
  put16(h + 22, quint16(f.channels));
  put32(h + 24, quint32(f.sampleRate));
  put32(h + 28, quint32(f.sampleRate * f.blockAlign()));
  put16(h + 32, quint16(f.blockAlign()));
  put16(h + 34, quint16(f.bitsPerSample));
  memcpy(h + 36, "data", 4);
  put32(h + 40, quint32(dataBytes));
  if (!m_file.seek(0) || m_file.write(h, kHeaderBytes) != kHeaderBytes) {
    fail(m_file.errorString());
    return false;
  }
  return true;
}

void SpFileStream::writeSamples(const qint16 *samples, qsizetype count, int sourceRate) {
  if (!isOpen() || count <= 0)
    return;
  const int targetRate = format().sampleRate;
  // Only the first call after opening reads sourceRate; later calls are taken at that rate.
  if (m_sourceRate == 0) {
    m_sourceRate = sourceRate;
    if (sourceRate != targetRate) {
      soxr_error_t error = nullptr;
      const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
      const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
      m_resampler = soxr_create(sourceRate, targetRate, 1, &error, &io, &quality, nullptr);
      // When soxr cannot be created, the error is kept for Close to report.
      if (error) {
        fail(QString::fromUtf8(error));
        m_resampler = nullptr;
      }
    }
  }
  if (!m_resampler) {
    if (m_sourceRate == targetRate)
      writeConverted(samples, count);
    return;
  }
  // Room for count scaled by the rate ratio plus a margin: 1600 samples from 16000 to 44100 Hz
  // give 4410 + 64.
  m_resampled.resize(std::size_t(count) * std::size_t(targetRate) / std::size_t(m_sourceRate) + 64);
  size_t used = 0;
  size_t produced = 0;
  soxr_process(m_resampler, samples, size_t(count), &used, m_resampled.data(), m_resampled.size(), &produced);
  writeConverted(m_resampled.data(), qsizetype(produced));
}

// The mono sample is copied into each channel. For 8 bits the signed range is moved up by 32768
// and only the top byte is kept: -32768 becomes 0 and 0 becomes 128.
void SpFileStream::writeConverted(const qint16 *samples, qsizetype count) {
  const SpAudioFormat f = format();
  m_out.resize(std::size_t(count) * std::size_t(f.blockAlign()));
  char *p = m_out.data();
  for (qsizetype i = 0; i < count; ++i) {
    for (int c = 0; c < f.channels; ++c) {
      if (f.bitsPerSample == 16) {
        put16(p, quint16(samples[i]));
        p += 2;
      } else {
        *p++ = char(quint8((int(samples[i]) + 32768) >> 8)); // 8-bit WAV is unsigned
      }
    }
  }
  QIODevice &out = m_raw ? *m_raw : static_cast<QIODevice &>(m_file);
  // Bytes are counted only when written in full; m_dataBytes sets the sizes in the final header.
  if (out.write(m_out.data(), qint64(m_out.size())) != qint64(m_out.size()))
    fail(out.errorString());
  else
    m_dataBytes += qint64(m_out.size());
}

// Gives false when nothing is open; otherwise true only if no step has failed since opening.
bool SpFileStream::Close() {
  if (!isOpen())
    return false;
  if (m_resampler) {
    // The resampler holds back a little sound; let it out.
    for (;;) {
      m_resampled.resize(4096);
      size_t produced = 0;
      // Passing no input asks soxr to flush; passes of up to 4096 samples repeat until one
      // produces none.
      soxr_process(m_resampler, nullptr, 0, nullptr, m_resampled.data(), m_resampled.size(), &produced);
      if (produced == 0)
        break;
      writeConverted(m_resampled.data(), qsizetype(produced));
    }
    soxr_delete(m_resampler);
    m_resampler = nullptr;
  }
  if (m_raw) {
    m_raw = nullptr;
    return m_error.isEmpty();
  }
  if (m_dataBytes & 1) {
    // RIFF chunks are padded to an even length.
    if (m_file.write("\0", 1) != 1)
      fail(m_file.errorString());
  }
  // Rewrites the header at offset 0, now with the real data size.
  writeHeader(m_dataBytes);
  if (!m_file.flush())
    fail(m_file.errorString());
  m_file.close();
  return m_error.isEmpty();
}

} // namespace orlavo
