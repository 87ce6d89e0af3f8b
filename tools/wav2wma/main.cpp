// wav2wma: the WMA encoder front end. "-l" lists the codecs as "Codec: <name>" lines;
// "-s WAV -t TARGET -b BITS_PER_SECOND [-c CODEC]" encodes with ffmpeg (found beside
// this program, else on PATH). Exit status 0 on success; a failed encoding leaves no
// target behind.
#include "Wav2Wma.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

namespace {

QString findFfmpeg() {
  const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/ffmpeg");
  if (QFileInfo(beside).isExecutable())
    return beside;
  return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

void say(FILE *to, const QString &line) {
  std::fputs((line + u'\n').toLocal8Bit().constData(), to);
}

} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  QString error;
  const auto request = wav2wma::parseArguments(app.arguments().mid(1), &error);
  if (!request) {
    say(stderr, QStringLiteral("wav2wma: ") + error);
    say(stderr, QStringLiteral("usage: wav2wma -l | -s WAV -t TARGET -b BITS_PER_SECOND [-c CODEC]"));
    return 2;
  }
  if (request->list) {
    for (const wav2wma::Codec &c : wav2wma::codecs())
      say(stdout, QStringLiteral("Codec: ") + c.name);
    return 0;
  }
  const auto encoder = wav2wma::encoderFor(request->codec);
  if (!encoder) {
    say(stderr, QStringLiteral("wav2wma: unknown codec \"%1\"").arg(request->codec));
    return 2;
  }
  const QString ffmpeg = findFfmpeg();
  if (ffmpeg.isEmpty()) {
    say(stderr, QStringLiteral("wav2wma: ffmpeg was not found"));
    return 3;
  }
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start(ffmpeg, wav2wma::ffmpegArguments(*request, *encoder));
  if (!process.waitForStarted(-1)) {
    say(stderr, QStringLiteral("wav2wma: cannot start ffmpeg: ") + process.errorString());
    return 3;
  }
  process.waitForFinished(-1);
  const bool ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  if (!ok) {
    QFile::remove(request->target);
    say(stderr, QStringLiteral("wav2wma: ffmpeg failed"));
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() != 0 ? process.exitCode() : 4;
  }
  return 0;
}
