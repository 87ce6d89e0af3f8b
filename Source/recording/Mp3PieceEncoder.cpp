/*
 * Encodes one sound into an MP3 target by running a lame process per piece. Each piece is fed
 * either by this process through the device beginPiece returns, or by a producer process piped
 * into the encoder. startEncoder holds the number of running encoders to the worker count. finish
 * waits for all processes, checks their exit statuses and outputs, and, with several pieces, joins
 * the piece files in order into the target. m_encoders and m_producers are parallel vectors
 * indexed by piece. The expected order is beginPiece/endPiece or producePiece once for each piece,
 * then finish.
 */
#include "recording/Mp3PieceEncoder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>

namespace orlavo {

namespace {

// Below this a text is one piece: its encoding takes no time worth sharing.
constexpr qsizetype kMinPieceCharacters = 4000;

// A null process counts as not running.
bool running(const std::unique_ptr<QProcess> &p) {
  return p && p->state() != QProcess::NotRunning;
}

QString failureOf(const QString &what, QProcess &p) {
  const QString detail = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
  // Trimming drops the trailing space when the crash leaves no error text.
  if (p.exitStatus() != QProcess::NormalExit)
    return QStringLiteral("%1 crashed %2").arg(what, detail).trimmed();
  return QStringLiteral("%1 failed (status %2): %3").arg(what).arg(p.exitCode()).arg(detail);
}

} // namespace

int exportPieceCount(qsizetype characters, int workers) {
  // For example, 7999 characters give 1 piece; 20000 characters with 8 workers give min(8, 5) = 5;
  // and 100000 characters give 8.
  if (workers <= 1 || characters < 2 * kMinPieceCharacters)
    return 1;
  return int(std::min<qsizetype>(workers, characters / kMinPieceCharacters));
}

Mp3PieceEncoder::Mp3PieceEncoder(QString lame, int sampleRate, QString target, Mp3Settings settings,
                                 int pieces, int workers)
    : m_lame(std::move(lame)), m_sampleRate(sampleRate), m_target(std::move(target)),
      m_settings(std::move(settings)), m_pieces(std::max(1, pieces)), m_workers(std::max(1, workers)) {}

Mp3PieceEncoder::~Mp3PieceEncoder() {
  // Processes still running, such as after an early error return, are killed so that none outlives
  // this object. Each gets up to five seconds to end.
  for (auto *list : {&m_producers, &m_encoders}) {
    for (auto &p : *list) {
      if (running(p)) {
        p->kill();
        p->waitForFinished(5000);
      }
    }
  }
}

QString Mp3PieceEncoder::pieceFile(int index) const {
  // Valid only with more than one piece, because only then does m_folder exist.
  return m_folder->filePath(QStringLiteral("piece%1.mp3").arg(index));
}

void Mp3PieceEncoder::waitForWorkers(int atMost) {
  // Every encoder's input is fed from the event loop, so all of them are served while
  // waiting for one.
  auto busy = [this] { return std::count_if(m_encoders.begin(), m_encoders.end(), running); };
  int told = -1;
  for (;;) {
    const auto now = busy();
    // ended counts every started encoder that is no longer running, whether it succeeded or not.
    const int ended = int(m_encoders.size() - std::size_t(now));
    // piecesEnded is told only when the count changes.
    if (piecesEnded && ended != told)
      piecesEnded(told = ended);
    if (now <= atMost)
      return;
    // This waits up to 50 ms for events, so finished processes and pipe traffic are noticed
    // without busy looping.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
}

std::unique_ptr<QProcess> Mp3PieceEncoder::startEncoder(QProcess *producer) {
  const int index = int(m_encoders.size());
  // The folder is created on the first encoder of a multi-piece export.
  if (m_pieces > 1 && !m_folder) {
    m_folder = std::make_unique<QTemporaryDir>(QFileInfo(m_target).absolutePath() +
                                               QStringLiteral("/.orlavo-export-XXXXXX"));
    if (!m_folder->isValid()) {
      m_error =
          QStringLiteral("the folder for the encoded pieces cannot be made: %1").arg(m_folder->errorString());
      return nullptr;
    }
  }
  // With 4 workers and 4 encoders running, this waits until one has ended, so at most 4 run after
  // this start.
  waitForWorkers(m_workers - 1);
  Mp3Settings settings = m_settings;
  // Only the first piece carries the tag, so the joined file holds one tag at its front.
  settings.id3 = m_settings.id3 && index == 0;
  ProcessCommand c =
      lamePipeCommand(m_lame, m_sampleRate, m_pieces == 1 ? m_target : pieceFile(index), settings);
  if (m_pieces > 1) {
    // "-t" and, when tagging, "--id3v2-only" go before the other arguments; they apply only when
    // there are several pieces.
    c.arguments.prepend(QStringLiteral("-t"));
    if (settings.id3)
      c.arguments.prepend(QStringLiteral("--id3v2-only"));
  }
  auto encoder = std::make_unique<QProcess>();
  // lame writes to its target file, so its standard output is discarded.
  encoder->setStandardOutputFile(QProcess::nullDevice());
  // The pipe has to be set up before either process starts; producePiece starts the producer only
  // after this.
  if (producer)
    producer->setStandardOutputProcess(encoder.get());
  encoder->start(c.program, c.arguments);
  if (!encoder->waitForStarted()) {
    m_error = QStringLiteral("the MP3 encoder cannot be started: %1").arg(encoder->errorString());
    return nullptr;
  }
  return encoder;
}

QIODevice *Mp3PieceEncoder::beginPiece() {
  auto encoder = startEncoder(nullptr);
  if (!encoder)
    return nullptr;
  m_encoders.push_back(std::move(encoder));
  m_producers.push_back(nullptr);
  // The device is owned by this object and stays valid until it is destroyed.
  return m_encoders.back().get();
}

void Mp3PieceEncoder::endPiece() {
  if (!m_encoders.empty())
    m_encoders.back()->closeWriteChannel();
}

bool Mp3PieceEncoder::producePiece(const ProcessCommand &command) {
  auto producer = std::make_unique<QProcess>();
  auto encoder = startEncoder(producer.get());
  if (!encoder)
    return false;
  producer->start(command.program, command.arguments);
  if (!producer->waitForStarted()) {
    m_error = QStringLiteral("\"%1\" cannot be started: %2").arg(command.program, producer->errorString());
    // The unstored encoder would escape the destructor's cleanup, so it is killed here.
    encoder->kill();
    encoder->waitForFinished(5000);
    return false;
  }
  m_encoders.push_back(std::move(encoder));
  m_producers.push_back(std::move(producer));
  return true;
}

bool Mp3PieceEncoder::finish() {
  waitForWorkers(0);
  for (std::size_t i = 0; i < m_encoders.size(); ++i) {
    if (QProcess *producer = m_producers[i].get()) {
      // Each producer is checked before its encoder, so a failed piece of speech is reported as
      // such rather than as an encoder failure.
      producer->waitForFinished(-1);
      if (producer->exitStatus() != QProcess::NormalExit || producer->exitCode() != 0) {
        m_error = failureOf(QStringLiteral("the speech of a piece"), *producer);
        return false;
      }
    }
    QProcess &encoder = *m_encoders[i];
    const QString out = m_pieces == 1 ? m_target : pieceFile(int(i));
    // An empty or missing output file is a failure even when the status is 0.
    if (encoder.exitStatus() != QProcess::NormalExit || encoder.exitCode() != 0 ||
        QFileInfo(out).size() <= 0) {
      m_error = failureOf(QStringLiteral("the MP3 encoder"), encoder);
      return false;
    }
  }
  if (m_pieces == 1)
    return true;
  // QSaveFile replaces the target only on commit. Any earlier return discards what was written, so
  // the target appears only whole.
  QSaveFile joined(m_target);
  if (!joined.open(QIODevice::WriteOnly)) {
    m_error = QStringLiteral("\"%1\" cannot be written: %2").arg(m_target, joined.errorString());
    return false;
  }
  for (std::size_t i = 0; i < m_encoders.size(); ++i) {
    QFile piece(pieceFile(int(i)));
    if (!piece.open(QIODevice::ReadOnly)) {
      m_error = QStringLiteral("\"%1\" cannot be read: %2").arg(piece.fileName(), piece.errorString());
      return false;
    }
    while (!piece.atEnd()) {
      // The pieces are copied in 1 MiB blocks in index order.
      const QByteArray block = piece.read(1 << 20);
      if (joined.write(block) != block.size())
        break; // the save file remembers the failure; commit reports it
    }
  }
  if (!joined.commit()) {
    m_error = QStringLiteral("\"%1\" cannot be written: %2").arg(m_target, joined.errorString());
    return false;
  }
  return true;
}

} // namespace orlavo
