#pragma once

#include <QFile>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct soxr;

namespace orlavo {

// A WAV data format named by a SAPI 5 audio format type.
struct SpAudioFormat {
  int sampleRate = 0;
  int bitsPerSample = 0;
  int channels = 0;
  int blockAlign() const { return channels * bitsPerSample / 8; }
  friend bool operator==(const SpAudioFormat &, const SpAudioFormat &) = default;
};

// SAPI 5 audio format types of the WAV file stream.
enum SpAudioFormatType : int {
  SAFT8kHz8BitMono = 4,
  SAFT22kHz16BitMono = 22,
  SAFT48kHz16BitStereo = 39,
};

// A WAV file that receives a voice's speech (the voice's AudioOutputStream). The
// voice's sound is converted to the chosen format as it arrives (resampled with soxr);
// Close completes the RIFF header. Used on the thread that owns the voice.
class SpFileStream {
public:
  enum FileMode { SSFMOpenForRead = 0, SSFMCreate = 2, SSFMCreateForWrite = 3 };

  SpFileStream();
  ~SpFileStream();
  SpFileStream(const SpFileStream &) = delete;
  SpFileStream &operator=(const SpFileStream &) = delete;

  // The types 4 ... 39: 8, 11.025, 12, 16, 22.05, 24, 32, 44.1 and 48 kHz, each with
  // 8 bit mono, 8 bit stereo, 16 bit mono, 16 bit stereo. nullopt for any other.
  static std::optional<SpAudioFormat> formatOf(int formatType);

  // Format.Type; ignored (false) for an unknown type or while the file is open.
  bool setFormatType(int formatType);
  int formatType() const { return m_formatType; }
  SpAudioFormat format() const { return *formatOf(m_formatType); }

  // Creates (replacing) the file for writing. Only the create modes are supported.
  bool Open(const QString &fileName, int fileMode = SSFMCreateForWrite, bool doEvents = false);
  // Sends the sound as raw PCM in the stream's format, without a header, to an open
  // device (an encoder's standard input), so it is encoded while it is made. The
  // device is not owned and stays open after Close.
  bool OpenRaw(QIODevice *device);
  // Completes the header and closes. False when anything could not be written.
  bool Close();
  bool isOpen() const { return m_raw ? m_raw->isOpen() : m_file.isOpen(); }
  QString errorString() const { return m_error; }

  // Mono 16-bit sound at sourceRate, appended in the stream's format.
  void writeSamples(const qint16 *samples, qsizetype count, int sourceRate);
  // Bytes of sound data written so far.
  qint64 dataLength() const { return m_dataBytes; }

private:
  void writeConverted(const qint16 *samples, qsizetype count);
  bool writeHeader(qint64 dataBytes);
  void fail(const QString &message);

  int m_formatType = SAFT22kHz16BitMono;
  QFile m_file;
  QIODevice *m_raw = nullptr; // set while writing raw PCM to a device
  QString m_error;
  qint64 m_dataBytes = 0;
  int m_sourceRate = 0;
  soxr *m_resampler = nullptr;
  std::vector<qint16> m_resampled;
  std::vector<char> m_out;
};

} // namespace orlavo
