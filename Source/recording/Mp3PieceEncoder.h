#pragma once

#include "recording/Encoders.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QProcess;
class QTemporaryDir;

namespace orlavo {

// Encodes a sound made piece by piece on several MP3 encoders at once: each piece goes
// to an encoder of its own as it is made (by this program, or by a producer process
// whose output is piped straight into the encoder), at most `workers` pieces at a time,
// and the pieces' MP3 streams are joined in order into the target once all have ended. With
// more than one piece the streams carry no header frame (their sum would not be their
// header's length) and only the first has the ID3 tag, as version 2 at its front. The
// pieces live in a temporary folder beside the target; the target appears only whole.
class Mp3PieceEncoder {
public:
  Mp3PieceEncoder(QString lame, int sampleRate, QString target, Mp3Settings settings, int pieces,
                  int workers);
  ~Mp3PieceEncoder();
  Mp3PieceEncoder(const Mp3PieceEncoder &) = delete;
  Mp3PieceEncoder &operator=(const Mp3PieceEncoder &) = delete;

  // Starts the encoder of the next piece once a worker is free: raw 16-bit mono PCM at
  // the sample rate goes into the device it returns. Null when it cannot start (error()).
  QIODevice *beginPiece();
  // The piece is complete: its encoder finishes on its own.
  void endPiece();
  // Starts the next piece made by a producer that writes the raw PCM to its standard
  // output, once a worker is free; false when it cannot start (error()).
  bool producePiece(const ProcessCommand &producer);
  // Waits for every encoder and joins the pieces into the target; false (error()) when
  // an encoder failed or the target cannot be written, and then there is no target.
  bool finish();
  QString error() const { return m_error; }
  // Told the number of pieces whose encoders have ended, while waiting for workers.
  std::function<void(int ended)> piecesEnded;

private:
  void waitForWorkers(int atMost);
  QString pieceFile(int index) const;
  std::unique_ptr<QProcess> startEncoder(QProcess *producer);

  QString m_lame;
  int m_sampleRate;
  QString m_target;
  Mp3Settings m_settings;
  int m_pieces;
  int m_workers;
  std::unique_ptr<QTemporaryDir> m_folder;
  std::vector<std::unique_ptr<QProcess>> m_encoders;
  std::vector<std::unique_ptr<QProcess>> m_producers; // by piece; null for our own
  QString m_error;
};

// How many pieces a text of that many characters is spoken in for `workers` encoders:
// one for a short text, else enough that every worker has about one at a time.
int exportPieceCount(qsizetype characters, int workers);

} // namespace orlavo
