/*
 * Implements the windowless export. It parses the export arguments, loads the document, sets up
 * the voice, and then speaks either as raw PCM to standard output or into the target. A .wav
 * target is written directly. A .mp3 target is streamed into lame through Mp3PieceEncoder; a long
 * text can be split into pieces, each spoken by a child run of this same program with output "-".
 * A .wma target is spoken into an intermediate WAV and then converted by wav2wma. runExport runs
 * prepareExport and then writeExport, and removes the target whenever writeExport reports a
 * reason.
 */
#include "recording/HeadlessExport.h"

#include "base/FileIo.h"
#include "documents/DocumentFile.h"
#include "platform/SpFileStream.h"
#include "platform/SpVoice.h"
#include "recording/EncoderRun.h"
#include "recording/Encoders.h"
#include "recording/Mp3PieceEncoder.h"
#include "recording/RecordSettings.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QThread>

#include <functional>
#include <variant>

namespace orlavo {

namespace {

// The engine's own format (22.05 kHz, 16 bit, mono): nothing to resample.
constexpr int kExportFormatType = 22;
// Both bitrates are in kbps; the MP3 value goes through clampMp3Bitrate, and the WMA value through
// wmaBitsPerSecond (64000).
constexpr int kExportMp3Kbps = 64;
constexpr int kExportWmaKbps = 64;

// A null stream silences all messages. Each line is flushed at once so that it interleaves
// correctly with the progress line on the same stream.
void say(std::FILE *to, const QString &line) {
  if (to) {
    std::fputs((QStringLiteral("orlavo: ") + line + u'\n').toLocal8Bit().constData(), to);
    std::fflush(to);
  }
}

// Text that is not a whole number fails, and so do values outside -10 … 10: "11" gives nullopt,
// and "-10" gives -10.
std::optional<int> rangedNumber(const QString &text) {
  bool ok = false;
  const int n = text.toInt(&ok);
  if (!ok || n < -10 || n > 10)
    return std::nullopt;
  return n;
}

// An empty name picks the first voice, or -1 when there are none. Otherwise the first token whose
// description, id or Name attribute matches, ignoring case, wins.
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
  // The pitch markup is closed only when it was opened.
  const QString close = markup.isEmpty() ? QString() : QStringLiteral("</pitch>");
  // The Word positions are counted in the spoken string, which starts with the markup. For
  // example, with the 21-character markup for pitch 3 and a 1000-character text, position 121
  // reports (121-21)*100/1000 = 10 %.
  const qsizetype offset = markup.size();
  // The lambda captures locals by reference; tying the connection to this local guard disconnects
  // it when the function returns.
  QObject guard;
  QObject::connect(&voice, &SpVoice::Word, &guard, [&](int, qint64, int position, int) {
    // The empty-text test avoids dividing by zero, and positions before the text's start are
    // clamped to 0.
    if (progress && !text.isEmpty())
      progress(int(qint64(std::max<qsizetype>(0, position - offset)) * 100 / text.size()));
  });
  // The stream is attached only around Speak and detached afterwards, so the voice keeps no
  // pointer to a stream that is about to go out of scope.
  voice.setAudioOutputStream(&stream);
  voice.Speak(markup + text + close, SVSFDefault);
  voice.setAudioOutputStream(nullptr);
  // Success is judged only by the stream recording no error.
  return stream.errorString().isEmpty();
}

// The raw sound to standard output: a piece of a longer export, piped to its encoder.
int exportRaw(SpVoice &voice, const QString &markup, const QString &text, std::FILE *errors) {
  SpFileStream stream;
  stream.setFormatType(kExportFormatType);
  QFile out;
  // Standard output is wrapped as a QIODevice so that the stream can write raw PCM into it with no
  // file header.
  if (!out.open(stdout, QIODevice::WriteOnly) || !stream.OpenRaw(&out)) {
    say(errors, QStringLiteral("the standard output cannot be written"));
    return export_status::WriteFailed;
  }
  const bool spoken = speakInto(voice, stream, markup, text, {});
  stream.Close();
  out.close();
  if (!spoken) {
    say(errors, QStringLiteral("the standard output cannot be written: %1").arg(stream.errorString()));
    return export_status::WriteFailed;
  }
  return export_status::Ok;
}

// Encoding takes longer than speaking: a long text is spoken in pieces of whole
// sentences by the worker program, each piece piped into an encoder of its own, as many
// at once as there are cores. What went wrong; empty when the target is complete.
QString exportMp3(const ExportRequest &r, SpVoice &voice, const QString &markup, const QString &text,
                  const QString &lame, const QString &target, const Mp3Settings &mp3,
                  const QString &workerProgram, const std::function<void(int)> &progress) {
  // Without a worker program the text is one piece, spoken and encoded at once.
  const int workers = workerProgram.isEmpty() ? 1 : std::max(1, QThread::idealThreadCount());
  const int count = exportPieceCount(text.size(), workers);
  // Each group aims at the ceiling of length/count characters: 20000 characters in 4 pieces gives
  // about 5000 each. The number of groups can differ from count, so the encoder is given
  // pieces.size().
  const QStringList pieces = sentenceGroups(text, (text.size() + count - 1) / count);
  Mp3PieceEncoder encoder(lame, SpFileStream::formatOf(kExportFormatType)->sampleRate, target, mp3,
                          int(pieces.size()), workers);
  if (pieces.size() > 1) {
    // The folder is removed when it goes out of scope. It lives until after finish(), so the
    // worker processes can still read their piece files.
    QTemporaryDir texts(QFileInfo(target).absolutePath() + QStringLiteral("/.orlavo-export-XXXXXX"));
    if (!texts.isValid())
      return QStringLiteral("the folder for the pieces cannot be made: %1").arg(texts.errorString());
    // For example, 3 of 4 pieces ended reports 75 %.
    encoder.piecesEnded = [&](int ended) { progress(int(ended * 100 / pieces.size())); };
    for (qsizetype i = 0; i < pieces.size(); ++i) {
      const QString file = texts.filePath(QStringLiteral("piece%1.txt").arg(i));
      // UTF-8 with its mark, so that the piece reads back exactly.
      if (Status s = writeFileAtomically(file, "\xEF\xBB\xBF" + pieces.at(i).toUtf8()); !s)
        return s.errorMessage();
      // Each producer is this program exporting one piece file to "-"; its standard output is
      // piped into that piece's encoder.
      if (!encoder.producePiece({workerProgram, pieceExportArguments(r, file), {}}))
        return encoder.error();
    }
    return encoder.finish() ? QString() : encoder.error();
  }
  // A single piece is spoken in this process straight into the encoder's standard input.
  QIODevice *input = encoder.beginPiece();
  if (!input)
    return encoder.error();
  SpFileStream stream;
  stream.setFormatType(kExportFormatType);
  stream.OpenRaw(input);
  const bool spoken = speakInto(voice, stream, markup, text, progress);
  stream.Close();
  // Closing the write channel ends the encoder's input; finish() then waits for the encoder to
  // end.
  encoder.endPiece();
  if (!spoken)
    return QStringLiteral("the sound could not be handed to the MP3 encoder");
  return encoder.finish() ? QString() : encoder.error();
}

} // namespace

QString exportUsage() {
  return QStringLiteral("usage: orlavo --export IN OUT [--voice NAME] [--rate N] [--pitch N]\n"
                        "  OUT's extension chooses the format: .wav, .mp3 or .wma; N is -10 ... 10\n"
                        "  OUT \"-\" writes the raw sound (22.05 kHz, 16 bit, mono) to standard output\n");
}

QStringList pieceExportArguments(const ExportRequest &r, const QString &pieceFile) {
  // The piece is written to "-", so the worker sends raw PCM to its standard output. Rate is
  // always passed, but pitch only when set, so a worker without one keeps the voice's own pitch.
  QStringList args = {QStringLiteral("--export"), pieceFile, QStringLiteral("-")};
  if (!r.voice.isEmpty())
    args << QStringLiteral("--voice") << r.voice;
  args << QStringLiteral("--rate") << QString::number(r.rate);
  if (r.pitch)
    args << QStringLiteral("--pitch") << QString::number(*r.pitch);
  return args;
}

ExportArguments parseExportArguments(const QStringList &args) {
  ExportArguments a;
  // Arguments not starting with --export are not an export: isExport stays false and no error is
  // set.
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
  // Options are read in name/value pairs from index 3 on, and a repeated option overrides the
  // earlier one. "--rate 12" fails with the range message.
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
  // request is set only when every option was accepted.
  a.request = r;
  return a;
}

namespace {

// What an export speaks: the document's text, and a voice set up as the request asks.
struct ExportSource {
  QString text;
  std::unique_ptr<SpVoice> voice;
  QString markup;
};

// Loads the document and sets up the voice; on failure says why and gives the exit status.
std::variant<ExportSource, int> prepareExport(const ExportRequest &r, std::FILE *errors) {
  QTextDocument doc;
  const auto loaded = loadDocument(r.input, doc);
  if (!loaded) {
    say(errors, loaded.errorMessage());
    return export_status::NoDocument;
  }
  ExportSource s;
  s.text = documentPlainText(doc);
  // A document holding only whitespace counts as having no text.
  if (s.text.trimmed().isEmpty()) {
    say(errors, QStringLiteral("\"%1\" holds no text to speak").arg(r.input));
    return export_status::NoDocument;
  }
  s.voice = createSpVoice();
  if (!s.voice) {
    say(errors, QStringLiteral("the speech engine cannot be started"));
    return export_status::NoVoice;
  }
  const int index = findVoice(s.voice->GetVoices(), r.voice);
  if (index < 0) {
    say(errors, QStringLiteral("no voice named \"%1\"").arg(r.voice));
    return export_status::NoVoice;
  }
  s.voice->setVoice(index);
  s.voice->setRate(r.rate);
  // Pitch -3 gives <pitch absmiddle="-3">; without a pitch the markup stays empty, and no closing
  // tag is added.
  if (r.pitch)
    s.markup = QStringLiteral("<pitch absmiddle=\"%1\">").arg(*r.pitch);
  return s;
}

// Speaks into the target in the format its name asks for. What went wrong; empty when
// the target is complete.
QString writeExport(const ExportRequest &r, ExportSource &s, const QString &target,
                    const QString &programFolder, const QString &workerProgram,
                    const std::function<void(int)> &progress) {
  // The stream is set up even for MP3, because its format supplies the sample rate handed to lame.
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
    const QString lame = findEncoder(programFolder, QString::fromLatin1(kLameProgram));
    if (lame.isEmpty())
      return QStringLiteral("the MP3 encoder \"lame\" was not found");
    return exportMp3(r, *s.voice, s.markup, s.text, lame, target, mp3, workerProgram, progress);
  }
  // Only a WAV target is spoken into directly. WMA is spoken first into a WAV-extension name with
  // ".part" appended, next to the target.
  const QString wav = format == RecordFormat::Wav
                          ? target
                          : withRecordExtension(target, RecordFormat::Wav) + QStringLiteral(".part");
  if (!stream.Open(wav))
    return QStringLiteral("\"%1\" cannot be written: %2").arg(wav, stream.errorString());
  const bool spoken = speakInto(*s.voice, stream, s.markup, s.text, progress);
  // The stream is closed before success is judged, so the failed file is closed before it is
  // removed.
  if (!stream.Close() || !spoken) {
    QFile::remove(wav);
    return QStringLiteral("\"%1\" cannot be written: %2").arg(wav, stream.errorString());
  }
  if (format != RecordFormat::Wma)
    return {};
  // A default EncoderRun has no pump and the two-hour timeout.
  EncoderRun run;
  const auto failure = run.run(wav2wmaCommand(findEncoder(programFolder, QString::fromLatin1(kWmaProgram)),
                                              wav, target, {}, kExportWmaKbps),
                               target);
  // The intermediate WAV is removed whether or not encoding succeeded.
  QFile::remove(wav);
  if (!failure)
    return {};
  // The fallback texts are used as they are, with no translation, and only the first line of the
  // message is kept.
  return encodeFailureMessage(*failure, wav, [](int, const char *f) { return QString::fromUtf8(f); })
      .section(u'\n', 0, 0);
}

} // namespace

int runExport(const ExportRequest &r, const QString &programFolder, std::FILE *errors,
              bool progressToTerminal, const QString &workerProgram) {
  auto prepared = prepareExport(r, errors);
  if (const int *status = std::get_if<int>(&prepared))
    return *status;
  ExportSource &source = std::get<ExportSource>(prepared);
  // The raw output needs no folder and no cleanup.
  if (r.output == QStringLiteral("-"))
    return exportRaw(*source.voice, source.markup, source.text, errors);
  const QString target = QFileInfo(r.output).absoluteFilePath();
  // The target's folder is created first, so an output in a new folder can be written.
  if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
    say(errors, QStringLiteral("the folder \"%1\" cannot be created").arg(QFileInfo(target).absolutePath()));
    return export_status::WriteFailed;
  }
  // shown starts at -1, so the first percentage is always printed, and repeats of the same value
  // are not.
  int shown = -1;
  auto progress = [&](int percent) {
    if (progressToTerminal && errors && percent != shown) {
      shown = percent;
      // "\r" rewrites the same terminal line each time.
      std::fprintf(errors, "\rorlavo: exporting %3d %%", percent);
      std::fflush(errors);
    }
  };
  const QString why = writeExport(r, source, target, programFolder, workerProgram, progress);
  if (!why.isEmpty()) {
    // The pending progress line is ended first, so the message starts on its own line.
    if (progressToTerminal && errors && shown >= 0)
      std::fputc('\n', errors);
    say(errors, why);
    // Removing the target here means a failed export leaves no output file.
    QFile::remove(target);
    return export_status::WriteFailed;
  }
  // 100 is reported explicitly, because the Word and piece reports may stop short of it.
  progress(100);
  if (progressToTerminal && errors)
    std::fputc('\n', errors);
  return export_status::Ok;
}

} // namespace orlavo
