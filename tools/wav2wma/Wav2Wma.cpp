/*
 * Turns command-line words into a Request, maps a codec given by display or encoder name to
 * ffmpeg's encoder name, and builds ffmpeg's argument list. A caller runs them in that order,
 * passing parseArguments' codec to encoderFor and its result to ffmpegArguments.
 */
#include "Wav2Wma.h"

namespace wav2wma {

std::optional<Request> parseArguments(const QStringList &args, QString *error) {
  Request r;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString a = args.at(i);
    if (a == QStringLiteral("-l")) {
      r.list = true;
      continue;
    }
    // Every option but -l takes a value, so an unknown word is rejected before any value is looked
    // for.
    if (a != QStringLiteral("-s") && a != QStringLiteral("-t") && a != QStringLiteral("-b") &&
        a != QStringLiteral("-c")) {
      *error = QStringLiteral("unknown argument \"%1\"").arg(a);
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      *error = QStringLiteral("%1 needs a value").arg(a);
      return std::nullopt;
    }
    // The pre-increment consumes the value, so "-s -l" sets source to "-l"; a repeated option
    // keeps its last value.
    const QString value = args.at(++i);
    if (a == QStringLiteral("-s")) {
      r.source = value;
    } else if (a == QStringLiteral("-t")) {
      r.target = value;
    } else if (a == QStringLiteral("-c")) {
      r.codec = value;
    } else {
      // Only -b reaches here; "192k" fails toInt and "0" fails the sign check.
      bool ok = false;
      r.bitsPerSecond = value.toInt(&ok);
      if (!ok || r.bitsPerSecond <= 0) {
        *error = QStringLiteral("bad bitrate \"%1\"").arg(value);
        return std::nullopt;
      }
    }
  }
  // With -l, source and target may be absent.
  if (!r.list && (r.source.isEmpty() || r.target.isEmpty())) {
    *error = QStringLiteral("-s SOURCE and -t TARGET are needed");
    return std::nullopt;
  }
  return r;
}

const QList<Codec> &codecs() {
  static const QList<Codec> list = {{QStringLiteral("Windows Media Audio 2"), QStringLiteral("wmav2")},
                                    {QStringLiteral("Windows Media Audio 1"), QStringLiteral("wmav1")}};
  return list;
}

std::optional<QString> encoderFor(const QString &codec) {
  // Empty means the first entry, "wmav2".
  if (codec.isEmpty())
    return codecs().first().encoder;
  for (const Codec &c : codecs()) {
    // "WMAV1" matches by encoder name, case-insensitively.
    if (c.name.compare(codec, Qt::CaseInsensitive) == 0 || c.encoder.compare(codec, Qt::CaseInsensitive) == 0)
      return c.encoder;
  }
  return std::nullopt;
}

QStringList ffmpegArguments(const Request &r, const QString &encoder) {
  // "-y" overwrites an existing target; "-f asf" fixes the container whatever the target's
  // extension.
  return {QStringLiteral("-hide_banner"),
          QStringLiteral("-loglevel"),
          QStringLiteral("error"),
          QStringLiteral("-nostdin"),
          QStringLiteral("-y"),
          QStringLiteral("-i"),
          QStringLiteral("file:") + r.source,
          QStringLiteral("-c:a"),
          encoder,
          QStringLiteral("-b:a"),
          QString::number(r.bitsPerSecond),
          QStringLiteral("-f"),
          QStringLiteral("asf"),
          QStringLiteral("file:") + r.target};
}

} // namespace wav2wma
