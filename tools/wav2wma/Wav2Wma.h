#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace wav2wma {

// What the command line asks for: "-l" lists the codecs; otherwise "-s WAV -t TARGET
// -b BITS_PER_SECOND [-c CODEC]" encodes.
struct Request {
  bool list = false;
  QString source;
  QString target;
  int bitsPerSecond = 192000;
  QString codec; // a name printed by -l; empty: the first one
};

// The request, or nullopt with the reason in error.
std::optional<Request> parseArguments(const QStringList &args, QString *error);

// The codecs offered: the display name and ffmpeg's encoder name.
struct Codec {
  QString name;
  QString encoder;
};
const QList<Codec> &codecs();
// The encoder for a codec given by name (or by encoder name); nullopt when unknown.
std::optional<QString> encoderFor(const QString &codec);

// ffmpeg's arguments for one encoding. "file:" keeps names that start with "-" or hold
// ":" from being read as options or protocols.
QStringList ffmpegArguments(const Request &request, const QString &encoder);

} // namespace wav2wma
