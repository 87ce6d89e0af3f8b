#pragma once

#include "platform/AudioPlayer.h"
#include "platform/SpVoice.h"
#include "platform/SpeechBlock.h"

#include <QHash>
#include <QList>

#include <functional>
#include <vector>

namespace orlavo {

class SpFileStream;

// What a voice's synthesis back end does for the streams: take a request, drop
// everything it has not handed over yet, and learn how much sound reached the output
// (for its flow control).
struct SynthesisBackEnd {
  std::function<void(SpeechRequest)> submit;
  std::function<void()> purge;
  std::function<void(qint64 samples)> handed;
  int sampleRate = 0;
};

// The part every voice over a synthesis back end shares: the texts given to Speak as
// numbered streams, the hand-over of their sound and marks to the player (or to the
// file stream set when they were spoken), purging, synchronous speaking, and taking up
// the words not heard yet again after a change of rate, speed or pitch. It raises the
// owning voice's StartStream, Word, EndStream and Problem events. Used on the thread that
// owns the voice; the back end's blocks come in through receive().
class VoiceStreams {
public:
  VoiceStreams(SpVoice &owner, SynthesisBackEnd backEnd);
  VoiceStreams(const VoiceStreams &) = delete;
  VoiceStreams &operator=(const VoiceStreams &) = delete;

  // Speak: request.stream is given here. Returns the stream number (0 for a lone purge).
  int speak(SpeechRequest request, int flags);
  // Blocks made by the back end, in order.
  void receive(std::vector<SpeechBlock> blocks);
  // The sound made ahead of the listener was made with the old values: makes it again
  // from the first word not yet given to the output, so a new value is heard from the
  // next word on. Speech into a file changes at its next sentence.
  void restartFromNextWord();
  // Raised from the event loop, so a handler never runs inside the call that found it.
  void reportProblem(const QString &message);

  void pause() { m_player.pause(); }
  void resume() { m_player.resume(); }
  bool isPaused() const { return m_player.isPaused(); }
  void setAudioOutputStream(SpFileStream *stream) { m_outputStream = stream; }
  SpFileStream *audioOutputStream() const { return m_outputStream; }
  AudioPlayer &player() { return m_player; }

private:
  struct FileTarget {
    SpFileStream *stream = nullptr;
    qint64 samples = 0;
    bool started = false;
  };

  void purgeAll();
  void writeToFile(int stream, SpeechBlock &block);
  void streamFinished(int stream, qint64 streamSample);

  SpVoice &m_owner;
  SynthesisBackEnd m_backEnd;
  AudioPlayer m_player;
  int m_lastStream = 0;
  QList<int> m_open;                    // spoken and not yet ended, in order
  QHash<int, SpeechRequest> m_requests; // the open streams' texts
  QHash<int, FileTarget> m_fileTargets;
  SpFileStream *m_outputStream = nullptr;
};

} // namespace orlavo
