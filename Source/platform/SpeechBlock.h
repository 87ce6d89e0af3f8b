#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace orlavo {

// A word heard at a sample of its stream: position and length in UTF-16 units of the
// text given to Speak.
struct SpeechWordMark {
  qint64 sample = 0; // from the start of the stream
  int position = 0;
  int length = 0;
};

// What the synthesis thread hands to a voice: the next piece of a stream's sound and
// the words that start in it (or, for words timed late, earlier).
struct SpeechBlock {
  int stream = 0;
  std::vector<qint16> pcm; // mono, the engine's sample rate
  QList<SpeechWordMark> words;
  bool endOfStream = false;
  QString problem; // a failure the user must hear of (voice data missing...)
};

// A Speak call as the synthesis thread sees it.
struct SpeechRequest {
  int stream = 0;
  QString text;       // the whole text given to Speak, markup included
  QByteArray voiceId; // engine voice identifier
  // Taking up a text again after a change of rate: words starting before resumeAt were
  // heard already, and the stream's sound goes on from firstSample.
  int resumeAt = 0;
  qint64 firstSample = 0;
};

} // namespace orlavo
