#pragma once

#include "platform/SpVoice.h"
#include "platform/SpeechBlock.h"
#include "platform/VoiceListCache.h"
#include "platform/WordTokenizer.h"

#include "base/FolderTreeStamp.h"

#include <QElapsedTimer>
#include <QList>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace orlavo {

struct EspeakLibrary;

// The one eSpeak NG instance of the process (the library keeps global state). A
// worker thread synthesises in synchronous mode, a sentence at a time, for every open
// channel in turn; a channel stops being served while it holds more than a few
// seconds of sound its voice has not passed on yet, so a long document is never
// synthesised ahead of the listener. Word events are aligned onto our own words
// (WordAligner) before they leave the thread.
class EspeakEngine {
public:
  struct Channel;
  using ChannelPtr = std::shared_ptr<Channel>;

  // nullptr when eSpeak NG cannot be initialised (data missing).
  static EspeakEngine *instance();
  // Initialises the engine and lists its voices on a thread of their own, while the
  // caller goes on (building the main window); instance() and voices() wait for what is
  // still running. Call it on the main thread, after the application object exists.
  // whenReady runs on that thread once the engine is initialised and its voices listed.
  static void prepareInBackground(std::function<void()> whenReady = {});
  ~EspeakEngine();

  int sampleRate() const { return m_sampleRate; }
  QList<SpVoiceToken> voices();
  // When voices() took the list kept from the last run, lists the voices once more and
  // keeps what the engine says now. Run by the preparation after the first voices():
  // the engine's first change of voice needs its own list, which this reads.
  void confirmSavedVoices();
  // The file the voice list is kept in between runs, in the user's cache folder.
  static VoiceListCache voiceListCache();
  // The engine's name, version and data folder: a kept list is for this engine only.
  QString cacheIdentity() const;
  // Where the engine finds its voices: the voice files and the language files.
  QStringList voiceFolders() const;

  // wake is called on the worker thread (under the engine's lock, so it must only post)
  // when blocks are ready for the channel and none were waiting before.
  ChannelPtr openChannel(std::function<void()> wake);
  void closeChannel(const ChannelPtr &channel);

  void submit(const ChannelPtr &channel, SpeechRequest request);
  // Drops every request of the channel, the one being synthesised included, and every
  // block not yet taken.
  void purge(const ChannelPtr &channel);
  std::vector<SpeechBlock> take(const ChannelPtr &channel);
  // Waits until the channel holds at least `samples` of sound to take, or has nothing
  // more to synthesise, or the time is up. True when there is any sound to take.
  bool waitForSound(const ChannelPtr &channel, qint64 samples, std::chrono::milliseconds timeout);
  // The voice has passed on (played or written) this many samples of the taken blocks.
  void handed(const ChannelPtr &channel, qint64 samples);
  // Loads the voice into the engine on the synthesis thread while it has nothing else to
  // do, so that the first text in that voice starts without waiting for the voice's data.
  // A voice that cannot be loaded is reported by the text that asks for it.
  void preloadVoice(const QByteArray &voiceId);
  // -10 ... 10 and 0 ... 100; applied from the next sentence on.
  void setRate(const ChannelPtr &channel, int rate);
  void setVolume(const ChannelPtr &channel, int volume);

  // Words per minute for a rate of -10 ... 10: 80 at -10, 175 at 0, 450 at 10, evenly
  // spread on a logarithmic scale on each side.
  static int wordsPerMinute(int rate);

  // Words timed so far, and how many of them by an engine event of their own (the rest
  // were placed between their neighbours). For measurements.
  struct WordStatistics {
    qint64 words = 0;
    qint64 ownEvent = 0;
  };
  WordStatistics wordStatistics() const { return {m_wordsTimed.load(), m_wordsOwnEvent.load()}; }

  // Samples of sound a channel may hold that its voice has not passed on.
  qint64 highWater() const { return qint64(m_sampleRate) * 4; }

private:
  struct Job;
  struct Current;
  EspeakEngine() = default;
  bool initialise();
  void run();
  bool pickWork(ChannelPtr &channel, std::shared_ptr<Job> &job);
  static void prepare(Job &job);
  static QList<TextWord> nextChunk(Job &job);
  static bool hasMoreText(const Job &job);
  void synthesiseNext(const ChannelPtr &channel, const std::shared_ptr<Job> &job);
  // Under m_mutex.
  void pushLocked(Channel &channel, SpeechBlock block);
  // Hands the chunk's pending sound to its channel when it is worth it (or when forced);
  // false when the job was purged meanwhile.
  bool offer(Current &current, bool force);
  bool pushBlock(const ChannelPtr &channel, const Job &job, SpeechBlock block);
  void finishJob(const ChannelPtr &channel, const std::shared_ptr<Job> &job);
  void setParameter(int parameter, int value);
  // Makes the voice the engine's own; under m_engineMutex. False when it cannot be loaded.
  bool selectVoiceLocked(const QByteArray &voiceId);
  static int synthCallback(short *wav, int count, void *events);
  int onSynth(short *wav, int count, void *events);
  // What the engine lists now (its own order); takes the library's lock.
  VoiceListCache::Saved listVoices();

  int m_sampleRate = 22050;
  const EspeakLibrary *m_lib = nullptr; // set once the library is loaded
  std::mutex m_mutex;                   // channels, their queues and blocks
  std::condition_variable m_wakeWorker;
  std::condition_variable m_blocksPushed;
  std::vector<ChannelPtr> m_channels;
  std::size_t m_roundRobin = 0;
  QByteArray m_voiceToPreload; // loaded when no channel has work
  bool m_stop = false;
  std::thread m_thread;

  std::mutex m_engineMutex; // every call into the library
  QByteArray m_loadedVoice;
  std::map<int, int> m_parameters; // values last given to the engine
  // Taken before m_engineMutex, never while holding it: the list is handed out without
  // waiting for the library.
  std::mutex m_voicesMutex;
  QList<SpVoiceToken> m_voices;
  FolderTreeStamp m_voicesStamp; // the voice folders when m_voices was read
  QString m_voicesLocale;        // the user's locale it was ordered for
  bool m_savedVoicesTried = false;
  std::optional<VoiceListCache::Saved> m_unconfirmed; // the kept list voices() took
  std::unique_ptr<Current> m_current;
  std::atomic<qint64> m_wordsTimed{0};
  std::atomic<qint64> m_wordsOwnEvent{0}; // the chunk being synthesised (worker thread only)
};

} // namespace orlavo
