#pragma once

#include "base/ProcessRunner.h"

#include <QString>
#include <QStringList>

namespace orlavo {

inline constexpr const char *kLameProgram = "lame";
inline constexpr const char *kWmaProgram = "wav2wma";

// The encoder program: the one in the program folder when present, else the one found
// on PATH; empty when there is none.
QString findEncoder(const QString &programFolder, const QString &name);

// The MP3 settings of one encoding.
struct Mp3Settings {
  bool stereo = true;
  bool id3 = true;
  double frequencyKHz = 44.1;
  int bitrateKbps = 192;
  QString title; // ID3 title: the document's name without its folder
  int year = 0;  // ID3 year
};

// The bitrate held within 8 ... 320 kbps (anything at or below 0 is 8).
int clampMp3Bitrate(int kbps);
// The frequency as lame's --resample takes it: the value as a single-precision number,
// kept within 8 ... 48, rounded to one decimal place (halves to even), "." as decimal
// point, no trailing ".0" ("44.1", "11", "22").
QString mp3FrequencyText(double kHz);

// lame -m j|m -b B --resample F WAV TARGET [--tt T --ty Y --tg Other --ignore-tag-errors
// --add-id3v2].
ProcessCommand lameCommand(const QString &lame, const QString &wavFile, const QString &target,
                           const Mp3Settings &settings);
// The same encoder taking raw 16-bit little-endian mono PCM at sampleRate on its
// standard input, for encoding while the speech is made.
ProcessCommand lamePipeCommand(const QString &lame, int sampleRate, const QString &target,
                               const Mp3Settings &settings);

// The WMA bitrate in bits per second: 192000 for 0 or less, at most 768000.
int wmaBitsPerSecond(int kbps);
// wav2wma -s WAV -t TARGET -b BPS [-c CODEC].
ProcessCommand wav2wmaCommand(const QString &wav2wma, const QString &wavFile, const QString &target,
                              const QString &codec, int kbps);
ProcessCommand wav2wmaListCommand(const QString &wav2wma);
// The codec list an encoder printed: every non-empty line not starting with a space,
// without "Codec: " (letter case ignored).
QStringList parseCodecList(const QString &output);

} // namespace orlavo
