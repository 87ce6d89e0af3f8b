#pragma once

#include "platform/FliteSpeech.h"
#include "platform/SpeechBlock.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <mutex>
#include <optional>
#include <vector>

namespace orlavo {

// The sound of one piece of text and the words heard in it.
struct FliteSpeech {
  std::vector<qint16> pcm; // mono, FliteEngine::sampleRate()
  // Positions and lengths in UTF-16 units of the text given; samples from its start.
  QList<SpeechWordMark> words;
};

// Flite, the one instance of the process. Every call into the library goes through here
// under one lock (the library keeps global state); voices are loaded on first use.
class FliteEngine {
public:
  // nullptr when no Flite voice can be loaded.
  static FliteEngine *instance();

  // All sound is handed out at this rate, whatever the voice's own.
  static constexpr int sampleRate() { return 16000; }

  const QList<FliteVoiceInfo> &voices() const { return m_voices; }

  // Speed is given as a stretch of every duration (1: the voice's own, 2: half as
  // fast), pitch as the mean of the voice's intonation target in Hz. Nothing when the
  // voice cannot be loaded. Text that is only silence yields no sound and no words.
  std::optional<FliteSpeech> synthesise(int voice, QStringView text, double durationStretch, double f0Mean);

  // The voice's own intonation mean (Hz); nothing when it cannot be loaded.
  std::optional<double> defaultF0Mean(int voice);

private:
  FliteEngine();
  void *loadVoice(int voice); // under m_mutex

  std::mutex m_mutex;
  QList<FliteVoiceInfo> m_voices;
  std::vector<void *> m_loaded; // cst_voice *, per voice
};

} // namespace orlavo
