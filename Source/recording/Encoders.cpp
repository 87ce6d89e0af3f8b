/*
 * Builds the command lines of the external encoders and the values they take: lame for MP3,
 * reading either a WAV file or raw PCM from its standard input, and wav2wma for WMA. It also reads
 * wav2wma's codec list. Settings are clamped into the encoders' ranges before they become text,
 * and both lame builders share the same settings and tag arguments.
 */
#include "recording/Encoders.h"

#include "base/Rounding.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace orlavo {

QString findEncoder(const QString &programFolder, const QString &name) {
  // The folder is joined to the name without a separator, so programFolder must already end with
  // one. The local copy wins over PATH only when it is an executable file.
  const QFileInfo local(programFolder + name);
  if (local.isFile() && local.isExecutable())
    return local.absoluteFilePath();
  return QStandardPaths::findExecutable(name);
}

int clampMp3Bitrate(int kbps) {
  if (kbps <= 0)
    return 8;
  return kbps > 320 ? 320 : kbps;
}

QString mp3FrequencyText(double kHz) {
  // Going through float matters for the rounding. 22.05 becomes 22.0499…, so 220.499… tenths round
  // to 220 and give "22". 44.1 gives 441 tenths and "44.1". A value of 5 becomes 8, and 96 becomes
  // 48.
  float f = static_cast<float>(kHz);
  if (roundHalfEven(f) < 8)
    f = 8;
  if (roundHalfEven(f) > 48)
    f = 48;
  const qint64 tenths = roundHalfEven(double(f) * 10.0);
  QString text = QString::number(tenths / 10);
  if (tenths % 10 != 0)
    text += u'.' + QString::number(tenths % 10);
  return text;
}

namespace {

// lame knows no "--": a relative name starting with "-" would be read as an option.
QString pathArgument(const QString &path) {
  // "-out.mp3" becomes "./-out.mp3". Absolute paths and names not starting with "-" pass
  // unchanged.
  return path.startsWith(u'-') ? QStringLiteral("./") + path : path;
}

QStringList id3Arguments(const Mp3Settings &s) {
  if (!s.id3)
    return {};
  return {QStringLiteral("--tt"),
          s.title,
          QStringLiteral("--ty"),
          QString::number(s.year),
          QStringLiteral("--tg"),
          QStringLiteral("Other"),
          QStringLiteral("--ignore-tag-errors"),
          QStringLiteral("--add-id3v2")};
}

QStringList lameSettings(const Mp3Settings &s) {
  return {QStringLiteral("-m"),         s.stereo ? QStringLiteral("j") : QStringLiteral("m"),
          QStringLiteral("-b"),         QString::number(clampMp3Bitrate(s.bitrateKbps)),
          QStringLiteral("--resample"), mp3FrequencyText(s.frequencyKHz)};
}

} // namespace

ProcessCommand lameCommand(const QString &lame, const QString &wavFile, const QString &target,
                           const Mp3Settings &settings) {
  QStringList args = lameSettings(settings) + id3Arguments(settings);
  args << QStringLiteral("--quiet") << pathArgument(wavFile) << pathArgument(target);
  return {lame, args, {}};
}

ProcessCommand lamePipeCommand(const QString &lame, int sampleRate, const QString &target,
                               const Mp3Settings &settings) {
  // A sample rate of 22050 becomes "22.05". "-r" marks the input as raw, so its width, sign and
  // byte order must be spelled out.
  QStringList args = {QStringLiteral("-r"),
                      QStringLiteral("-s"),
                      QString::number(sampleRate / 1000.0, 'g', 6),
                      QStringLiteral("--bitwidth"),
                      QStringLiteral("16"),
                      QStringLiteral("--signed"),
                      QStringLiteral("--little-endian")};
  // The speech is mono; "-a" is not needed and "-m j" of mono input gives joint stereo
  // only when asked for.
  args += lameSettings(settings) + id3Arguments(settings);
  // "-" makes lame read the raw sound from its standard input.
  args << QStringLiteral("--quiet") << QStringLiteral("-") << pathArgument(target);
  return {lame, args, {}};
}

int wmaBitsPerSecond(int kbps) {
  if (kbps <= 0)
    kbps = 192;
  return (kbps > 768 ? 768 : kbps) * 1000;
}

ProcessCommand wav2wmaCommand(const QString &wav2wma, const QString &wavFile, const QString &target,
                              const QString &codec, int kbps) {
  QStringList args = {QStringLiteral("-s"), wavFile,
                      QStringLiteral("-t"), target,
                      QStringLiteral("-b"), QString::number(wmaBitsPerSecond(kbps))};
  if (!codec.isEmpty())
    args << QStringLiteral("-c") << codec;
  return {wav2wma, args, {}};
}

ProcessCommand wav2wmaListCommand(const QString &wav2wma) {
  return {wav2wma, {QStringLiteral("-l")}, {}};
}

QStringList parseCodecList(const QString &output) {
  static const QRegularExpression codecPrefix(QStringLiteral("Codec: "),
                                              QRegularExpression::CaseInsensitiveOption);
  QStringList codecs;
  for (QString line : output.split(u'\n')) {
    // Output with Windows line ends leaves a carriage return on each line after splitting at "\n".
    if (line.endsWith(u'\r'))
      line.chop(1);
    if (line.isEmpty() || line.startsWith(u' '))
      continue;
    // remove() takes out every case-insensitive match in the line, not just a leading one: "codec:
    // X" gives "X".
    codecs.append(line.remove(codecPrefix));
  }
  return codecs;
}

} // namespace orlavo
