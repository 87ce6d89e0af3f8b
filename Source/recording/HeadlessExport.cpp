#include "recording/HeadlessExport.h"

#include "documents/DocumentFile.h"
#include "platform/SpFileStream.h"
#include "platform/SpVoice.h"
#include "recording/EncoderRun.h"
#include "recording/Encoders.h"
#include "recording/RecordSettings.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextDocument>

#include <functional>

namespace orlavo {

namespace {

// The engine's own format (22.05 kHz, 16 bit, mono): nothing to resample.
constexpr int kExportFormatType = 22;
constexpr int kExportMp3Kbps = 64;
constexpr int kExportWmaKbps = 64;

void say(std::FILE *to, const QString &line) {
  if (to) {
    std::fputs((QStringLiteral("orlavo: ") + line + u'\n').toLocal8Bit().constData(), to);
    std::fflush(to);
  }
}

std::optional<int> rangedNumber(const QString &text) {
  bool ok = false;
  const int n = text.toInt(&ok);
  if (!ok || n < -10 || n > 10)
    return std::nullopt;
  return n;
}

int findVoice(const QList<SpVoiceToken> &tokens, const QString &name) {
  if (name.isEmpty())
    return tokens.isEmpty() ? -1 : 0;
  for (qsizetype i = 0; i < tokens.size(); ++i) {
    const SpVoiceToken &t = tokens.at(i);
    if (t.description.compare(name, Qt::CaseInsensitive) == 0 ||
        t.id.compare(name, Qt::CaseInsensitive) == 0 ||
        t.GetAttribute(QStringLiteral("Name")).compare(name, Qt::CaseInsensitive) == 0)
      return int(i);
  }
  return -1;
}

// Speaks the text into the stream, reporting the share spoken.
bool speakInto(SpVoice &voice, SpFileStream &stream, const QString &markup, const QString &text,
               const std::function<void(int)> &progress) {
  const QString close = markup.isEmpty() ? QString() : QStringLiteral("</pitch>");
  const qsizetype offset = markup.size();
  QObject guard;
  QObject::connect(&voice, &SpVoice::Word, &guard, [&](int, qint64, int position, int) {
    if (progress && !text.isEmpty())
      progress(int(qint64(std::max<qsizetype>(0, position - offset)) * 100 / text.size()));
  });
  voice.setAudioOutputStream(&stream);
  voice.Speak(markup + text + close, SVSFDefault);
  voice.setAudioOutputStream(nullptr);
  return stream.errorString().isEmpty();
}

} // namespace

QString exportUsage() {
  return QStringLiteral("usage: orlavo --export IN OUT [--voice NAME] [--rate N] [--pitch N]\n"
                        "  OUT's extension chooses the format: .wav, .mp3 or .wma; N is -10 ... 10\n");
}

ExportArguments parseExportArguments(const QStringList &args) {
  ExportArguments a;
  if (args.isEmpty() || args.first() != QStringLiteral("--export"))
    return a;
  a.isExport = true;
  if (args.size() < 3 || args.at(1).isEmpty() || args.at(2).isEmpty()) {
    a.error = QStringLiteral("--export needs a document and an output file");
    return a;
  }
  ExportRequest r;
  r.input = args.at(1);
  r.output = args.at(2);
  for (qsizetype i = 3; i < args.size(); i += 2) {
    const QString option = args.at(i);
    if (i + 1 >= args.size()) {
      a.error = QStringLiteral("%1 needs a value").arg(option);
      return a;
    }
    const QString value = args.at(i + 1);
    if (option == QStringLiteral("--voice")) {
      r.voice = value;
    } else if (option == QStringLiteral("--rate") || option == QStringLiteral("--pitch")) {
      const auto n = rangedNumber(value);
      if (!n) {
        a.error = QStringLiteral("%1 takes a number from -10 to 10, not \"%2\"").arg(option, value);
        return a;
      }
      if (option == QStringLiteral("--rate"))
        r.rate = *n;
      else
        r.pitch = *n;
    } else {
      a.error = QStringLiteral("unknown option \"%1\"").arg(option);
      return a;
    }
  }
  a.request = r;
  return a;
}

int runExport(const ExportRequest &r, const QString &programFolder, std::FILE *errors,
              bool progressToTerminal) {
  QTextDocument doc;
  const auto loaded = loadDocument(r.input, doc);
  if (!loaded) {
    say(errors, loaded.errorMessage());
    return export_status::NoDocument;
  }
  const QString text = documentPlainText(doc);
  if (text.trimmed().isEmpty()) {
    say(errors, QStringLiteral("\"%1\" holds no text to speak").arg(r.input));
    return export_status::NoDocument;
  }
  std::unique_ptr<SpVoice> voice = createSpVoice();
  if (!voice) {
    say(errors, QStringLiteral("the speech engine cannot be started"));
    return export_status::NoVoice;
  }
  const QList<SpVoiceToken> tokens = voice->GetVoices();
  const int index = findVoice(tokens, r.voice);
  if (index < 0) {
    say(errors, QStringLiteral("no voice named \"%1\"").arg(r.voice));
    return export_status::NoVoice;
  }
  voice->setVoice(index);
  voice->setRate(r.rate);
  const QString markup = r.pitch ? QStringLiteral("<pitch absmiddle=\"%1\">").arg(*r.pitch) : QString();

  const QString target = QFileInfo(r.output).absoluteFilePath();
  if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
    say(errors, QStringLiteral("the folder \"%1\" cannot be created").arg(QFileInfo(target).absolutePath()));
    return export_status::WriteFailed;
  }
  int shown = -1;
  auto progress = [&](int percent) {
    if (progressToTerminal && errors && percent != shown) {
      shown = percent;
      std::fprintf(errors, "\rorlavo: exporting %3d %%", percent);
      std::fflush(errors);
    }
  };
  auto failed = [&](const QString &why) {
    if (progressToTerminal && errors && shown >= 0)
      std::fputc('\n', errors);
    say(errors, why);
    QFile::remove(target);
    return export_status::WriteFailed;
  };

  SpFileStream stream;
  stream.setFormatType(kExportFormatType);
  const RecordFormat format = recordFormatOfFile(target);
  if (format == RecordFormat::Mp3) {
    // The sound goes to the encoder as it is made.
    Mp3Settings mp3;
    mp3.stereo = false;
    mp3.bitrateKbps = kExportMp3Kbps;
    mp3.frequencyKHz = stream.format().sampleRate / 1000.0;
    mp3.title = QFileInfo(r.input).fileName();
    mp3.year = QDate::currentDate().year();
    const ProcessCommand c = lamePipeCommand(findEncoder(programFolder, QString::fromLatin1(kLameProgram)),
                                             stream.format().sampleRate, target, mp3);
    if (c.program.isEmpty())
      return failed(QStringLiteral("the MP3 encoder \"lame\" was not found"));
    QProcess lame;
    lame.setStandardOutputFile(QProcess::nullDevice());
    lame.start(c.program, c.arguments);
    if (!lame.waitForStarted())
      return failed(QStringLiteral("the MP3 encoder cannot be started: %1").arg(lame.errorString()));
    stream.OpenRaw(&lame);
    const bool spoken = speakInto(*voice, stream, markup, text, progress);
    stream.Close();
    lame.closeWriteChannel();
    lame.waitForFinished(-1);
    if (!spoken || lame.exitStatus() != QProcess::NormalExit || lame.exitCode() != 0 ||
        QFileInfo(target).size() <= 0)
      return failed(QStringLiteral("the MP3 encoder failed (status %1): %2")
                        .arg(lame.exitCode())
                        .arg(QString::fromLocal8Bit(lame.readAllStandardError()).trimmed()));
  } else {
    const QString wav = format == RecordFormat::Wav
                            ? target
                            : withRecordExtension(target, RecordFormat::Wav) + QStringLiteral(".part");
    if (!stream.Open(wav))
      return failed(QStringLiteral("\"%1\" cannot be written: %2").arg(wav, stream.errorString()));
    const bool spoken = speakInto(*voice, stream, markup, text, progress);
    if (!stream.Close() || !spoken) {
      QFile::remove(wav);
      return failed(QStringLiteral("\"%1\" cannot be written: %2").arg(wav, stream.errorString()));
    }
    if (format == RecordFormat::Wma) {
      EncoderRun run;
      const auto failure =
          run.run(wav2wmaCommand(findEncoder(programFolder, QString::fromLatin1(kWmaProgram)), wav, target,
                                 {}, kExportWmaKbps),
                  target);
      QFile::remove(wav);
      if (failure)
        return failed(encodeFailureMessage(*failure, wav, [](int, const char *f) {
                        return QString::fromUtf8(f);
                      }).section(u'\n', 0, 0));
    }
  }
  progress(100);
  if (progressToTerminal && errors)
    std::fputc('\n', errors);
  return export_status::Ok;
}

} // namespace orlavo
