#include "platform/EspeakEngine.h"

#include "platform/DefaultVoice.h"
#include "platform/EspeakLibrary.h"
#include "platform/SpeechChunker.h"
#include "platform/SpeechMarkup.h"
#include "platform/WordAligner.h"
#include "platform/WordTokenizer.h"

#include <QChar>
#include <QLocale>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cmath>
#include <utility>

namespace orlavo {

struct EspeakEngine::Channel {
  std::function<void()> wake;
  bool wakePending = false;
  bool closed = false;
  std::deque<std::shared_ptr<Job>> jobs;
  std::vector<SpeechBlock> ready;
  qint64 ahead = 0;       // samples pushed and not yet passed on by the voice
  quint64 generation = 0; // bumped by every purge
  std::atomic<int> rate{0};
  std::atomic<int> volume{100};
};

struct EspeakEngine::Job {
  SpeechRequest request;
  quint64 generation = 0;
  int pitch = 0;
  int cursor = 0;     // where the text not yet synthesised starts (UTF-16)
  int end = 0;        // end of the spoken text, before the closing markup
  qint64 samples = 0; // synthesised so far
  bool prepared = false;
};

struct EspeakEngine::Current {
  ChannelPtr channel;
  std::shared_ptr<Job> job;
  QList<TextWord> words; // the chunk's words
  WordAligner aligner{{}};
  SpeechBlock pending; // sound and words not yet handed to the channel
  int pushes = 0;
  std::chrono::steady_clock::time_point lastPush = std::chrono::steady_clock::now();
  qint64 chunkSamples = 0;
  // The engine begins every text with digital silence (12 ms for most voices): at the
  // start of a job it is left out, so the first word is heard that much sooner. The
  // words' places count the sound that is kept.
  bool skipLeadingSilence = false;
  qint64 skipped = 0;
  bool aborted = false;
};

namespace {

std::unique_ptr<EspeakEngine> &engineSlot() {
  static std::unique_ptr<EspeakEngine> engine;
  return engine;
}

std::atomic<EspeakEngine *> g_engine{nullptr};

// The thread that prepares the engine in the background, joined at exit before the engine
// goes.
struct Preparation {
  std::thread thread;
  ~Preparation() {
    if (thread.joinable())
      thread.join();
  }
};

// The character type eSpeak NG sets for itself when it is initialised (its character
// classes need a UTF-8 locale), with its own fallbacks.
void setEngineCharacterLocale() {
  for (const char *name : {"C.UTF-8", "UTF-8", "en_US.UTF-8"})
    if (std::setlocale(LC_CTYPE, name))
      return;
  std::setlocale(LC_CTYPE, "");
}

QString genderText(int gender) {
  switch (gender) {
  case 1:
    return QStringLiteral("Male");
  case 2:
    return QStringLiteral("Female");
  default:
    return QString();
  }
}

QString ageText(int age) {
  // eSpeak NG's voices are adult voices unless they say otherwise.
  if (age <= 0)
    return QStringLiteral("Adult");
  if (age < 13)
    return QStringLiteral("Child");
  if (age < 20)
    return QStringLiteral("Teen");
  if (age >= 65)
    return QStringLiteral("Senior");
  return QStringLiteral("Adult");
}

// The chunk as the engine gets it: control characters (NUL ends the engine's text)
// become spaces, one for one, so code point positions stay the same.
QByteArray engineText(QStringView text) {
  QString copy = text.toString();
  for (QChar &c : copy) {
    if (c.category() == QChar::Other_Control && c != u'\n' && c != u'\t')
      c = u' ';
  }
  return copy.toUtf8();
}

} // namespace

EspeakEngine *EspeakEngine::instance() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::unique_ptr<EspeakEngine> engine(new EspeakEngine);
    if (engine->initialise()) {
      g_engine = engine.get();
      engineSlot() = std::move(engine);
    }
  });
  return g_engine.load();
}

void EspeakEngine::prepareInBackground(std::function<void()> whenReady) {
  static std::once_flag once;
  std::call_once(once, [&whenReady] {
    // Made first, so that at exit it goes after the preparation has been joined.
    engineSlot();
    // The locale is the process's: it is set here, as the engine will set it, so that the
    // engine's own call on the thread changes nothing under this thread's feet.
    setEngineCharacterLocale();
    static Preparation preparation;
    preparation.thread = std::thread([whenReady = std::move(whenReady)] {
      EspeakEngine *engine = instance();
      if (engine)
        engine->voices();
      if (whenReady)
        whenReady();
      if (engine)
        engine->confirmSavedVoices();
    });
  });
}

bool EspeakEngine::initialise() {
  QString error;
  m_lib = EspeakLibrary::get(&error);
  if (!m_lib) {
    qWarning("orlavo: eSpeak NG could not be loaded: %s", qUtf8Printable(error));
    return false;
  }
  m_lib->InitializePath(nullptr);
  espeak_ng_ERROR_CONTEXT context = nullptr;
  const espeak_ng_STATUS status = m_lib->Initialize(&context);
  if (status != ENS_OK) {
    m_lib->PrintStatusCodeMessage(status, stderr, context);
    m_lib->ClearErrorContext(&context);
    return false;
  }
  // Buffers of 50 ms: the first sound leaves the engine as soon as the first clause has
  // been translated, and a long text does not cost a hand-over every few samples.
  if (m_lib->InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 50, nullptr) != ENS_OK)
    return false;
  m_sampleRate = m_lib->GetSampleRate();
  m_lib->SetSynthCallback(
      [](short *wav, int count, espeak_EVENT *events) { return synthCallback(wav, count, events); });
  m_thread = std::thread([this] { run(); });
  return true;
}

EspeakEngine::~EspeakEngine() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
    for (auto &c : m_channels)
      c->generation++; // aborts the chunk in progress
  }
  m_wakeWorker.notify_all();
  if (m_thread.joinable())
    m_thread.join();
  g_engine = nullptr;
  if (m_lib)
    m_lib->Terminate();
}

int EspeakEngine::wordsPerMinute(int rate) {
  rate = std::clamp(rate, -10, 10);
  const double normal = espeakRATE_NORMAL;
  const double edge = rate < 0 ? espeakRATE_MINIMUM : espeakRATE_MAXIMUM;
  return int(std::lround(normal * std::pow(edge / normal, std::abs(rate) / 10.0)));
}

QList<SpVoiceToken> EspeakEngine::voices() {
  std::lock_guard lock(m_voicesMutex);
  // Listing reads every voice file, and the list is asked for often (the catalogue, saving
  // the options at the end); it is read again only when a voice folder has changed, so a
  // voice installed meanwhile shows on the next refresh.
  const QString locale = QLocale().name();
  if (m_voicesStamp.stillCurrent() && locale == m_voicesLocale)
    return m_voices;
  const VoiceListCache cache = voiceListCache();
  std::optional<VoiceListCache::Saved> listed;
  if (!m_savedVoicesTried) {
    // The first list of a run comes from the last run when nothing changed since.
    m_savedVoicesTried = true;
    listed = cache.load(cacheIdentity());
    m_unconfirmed = listed;
  }
  if (!listed) {
    listed = listVoices();
    cache.save(cacheIdentity(), *listed);
  }
  m_voicesStamp = listed->stamp;
  m_voicesLocale = locale;
  m_voices = std::move(listed->voices);
  moveDefaultVoiceFirst(m_voices, locale);
  return m_voices;
}

void EspeakEngine::confirmSavedVoices() {
  std::optional<VoiceListCache::Saved> saved;
  {
    std::lock_guard lock(m_voicesMutex);
    saved = std::exchange(m_unconfirmed, std::nullopt);
  }
  if (!saved)
    return;
  VoiceListCache::Saved now = listVoices();
  // A voice file changed in place leaves its folder's time as it was: the list kept is
  // then replaced, here and for the next run.
  if (now.voices == saved->voices)
    return;
  voiceListCache().save(cacheIdentity(), now);
  std::lock_guard lock(m_voicesMutex);
  m_voicesStamp = now.stamp;
  m_voices = std::move(now.voices);
  moveDefaultVoiceFirst(m_voices, m_voicesLocale);
}

VoiceListCache::Saved EspeakEngine::listVoices() {
  std::lock_guard lock(m_engineMutex);
  VoiceListCache::Saved listed;
  listed.stamp = FolderTreeStamp::of(voiceFolders());
  const espeak_VOICE **list = m_lib->ListVoices(nullptr);
  for (int i = 0; list && list[i]; ++i) {
    const espeak_VOICE *v = list[i];
    SpVoiceToken token;
    token.id = QString::fromUtf8(v->identifier ? v->identifier : v->name);
    token.description = QString::fromUtf8(v->name);
    // languages: a priority byte, a language name, repeated; ends with a zero byte.
    const QString language = v->languages ? QString::fromUtf8(v->languages + 1) : QString();
    token.attributes.insert(QStringLiteral("Name"), token.description);
    token.attributes.insert(QStringLiteral("Language"), language);
    token.attributes.insert(QStringLiteral("Gender"), genderText(v->gender));
    token.attributes.insert(QStringLiteral("Vendor"), QStringLiteral("eSpeak NG"));
    token.attributes.insert(QStringLiteral("Age"), ageText(v->age));
    listed.voices.append(token);
  }
  return listed;
}

VoiceListCache EspeakEngine::voiceListCache() {
  return VoiceListCache(VoiceListCache::defaultPath(QStringLiteral("espeak-ng")));
}

QStringList EspeakEngine::voiceFolders() const {
  const char *data = nullptr;
  m_lib->Info(&data);
  if (!data)
    return {};
  const QString root = QString::fromLocal8Bit(data);
  return {root + QStringLiteral("/voices"), root + QStringLiteral("/lang")};
}

QString EspeakEngine::cacheIdentity() const {
  const char *data = nullptr;
  const char *version = m_lib->Info(&data);
  return QStringLiteral("eSpeak NG %1 %2").arg(QString::fromUtf8(version), QString::fromLocal8Bit(data));
}

EspeakEngine::ChannelPtr EspeakEngine::openChannel(std::function<void()> wake) {
  auto channel = std::make_shared<Channel>();
  channel->wake = std::move(wake);
  std::lock_guard lock(m_mutex);
  m_channels.push_back(channel);
  return channel;
}

void EspeakEngine::closeChannel(const ChannelPtr &channel) {
  {
    std::lock_guard lock(m_mutex);
    channel->closed = true;
    channel->wake = nullptr;
    channel->jobs.clear();
    channel->ready.clear();
    channel->generation++;
    std::erase(m_channels, channel);
  }
  m_wakeWorker.notify_all();
}

void EspeakEngine::submit(const ChannelPtr &channel, SpeechRequest request) {
  // Only queued here: cutting a long text into words happens on the worker thread.
  auto job = std::make_shared<Job>();
  job->request = std::move(request);
  job->samples = job->request.firstSample;
  {
    std::lock_guard lock(m_mutex);
    job->generation = channel->generation;
    channel->jobs.push_back(std::move(job));
  }
  m_wakeWorker.notify_all();
}

void EspeakEngine::prepare(Job &job) {
  job.prepared = true;
  const SpeechMarkup markup = SpeechMarkup::parse(job.request.text);
  job.pitch = markup.pitch;
  job.cursor = std::max(markup.innerStart, job.request.resumeAt);
  job.end = markup.innerStart + markup.innerLength;
}

QList<TextWord> EspeakEngine::nextChunk(Job &job) {
  // Words are found a window at a time, so a long document costs no more before its
  // first sound than a short one. A chunk never reaches the end of a window (windows are
  // far longer than chunks), so the cut falls where it would in the whole text.
  const QStringView text(job.request.text);
  constexpr int kWindow = 8 * SpeechChunker::MaxChunkLength;
  int windowEnd = std::min(job.end, job.cursor + kWindow);
  const int limit = std::min(job.end, windowEnd + WordTokenizer::MaxWordLength);
  while (windowEnd < limit && !WordTokenizer::isSeparator(text[windowEnd].unicode()))
    ++windowEnd;
  const QList<TextWord> words =
      WordTokenizer::words(text.sliced(job.cursor, windowEnd - job.cursor), job.cursor);
  if (words.isEmpty()) {
    job.cursor = windowEnd;
    return words;
  }
  const SpeechChunk first = SpeechChunker::split(text, words).front();
  job.cursor = first.end;
  return words.first(first.wordCount);
}

bool EspeakEngine::hasMoreText(const Job &job) {
  const QStringView text(job.request.text);
  for (int i = job.cursor; i < job.end; ++i)
    if (!WordTokenizer::isSeparator(text[i].unicode()))
      return true;
  return false;
}

void EspeakEngine::purge(const ChannelPtr &channel) {
  {
    std::lock_guard lock(m_mutex);
    channel->generation++;
    channel->jobs.clear();
    channel->ready.clear();
    channel->ahead = 0;
  }
  m_wakeWorker.notify_all();
}

std::vector<SpeechBlock> EspeakEngine::take(const ChannelPtr &channel) {
  std::vector<SpeechBlock> blocks;
  std::lock_guard lock(m_mutex);
  channel->wakePending = false;
  blocks.swap(channel->ready);
  return blocks;
}

bool EspeakEngine::waitForSound(const ChannelPtr &channel, qint64 samples,
                                std::chrono::milliseconds timeout) {
  const auto held = [&channel] {
    qint64 n = 0;
    for (const SpeechBlock &b : channel->ready)
      n += qint64(b.pcm.size());
    return n;
  };
  std::unique_lock lock(m_mutex);
  m_blocksPushed.wait_for(lock, timeout, [&] {
    return channel->closed || channel->jobs.empty() || held() >= std::max<qint64>(1, samples);
  });
  return held() > 0;
}

void EspeakEngine::handed(const ChannelPtr &channel, qint64 samples) {
  bool wake = false;
  {
    std::lock_guard lock(m_mutex);
    const bool wasFull = channel->ahead >= highWater();
    channel->ahead = std::max<qint64>(0, channel->ahead - samples);
    wake = wasFull && channel->ahead < highWater();
  }
  if (wake)
    m_wakeWorker.notify_all();
}

void EspeakEngine::preloadVoice(const QByteArray &voiceId) {
  {
    std::lock_guard lock(m_mutex);
    m_voiceToPreload = voiceId;
  }
  m_wakeWorker.notify_all();
}

bool EspeakEngine::selectVoiceLocked(const QByteArray &voiceId) {
  if (voiceId == m_loadedVoice)
    return true;
  if (m_lib->SetVoiceByName(voiceId.constData()) != ENS_OK) {
    m_loadedVoice.clear();
    return false;
  }
  m_loadedVoice = voiceId;
  m_parameters.clear(); // a voice brings its own
  return true;
}

void EspeakEngine::setRate(const ChannelPtr &channel, int rate) {
  channel->rate = std::clamp(rate, -10, 10);
}

void EspeakEngine::setVolume(const ChannelPtr &channel, int volume) {
  channel->volume = std::clamp(volume, 0, 100);
}

void EspeakEngine::pushLocked(Channel &channel, SpeechBlock block) {
  channel.ahead += qint64(block.pcm.size());
  channel.ready.push_back(std::move(block));
  m_blocksPushed.notify_all();
  if (!channel.wakePending && channel.wake) {
    channel.wakePending = true;
    channel.wake();
  }
}

bool EspeakEngine::offer(Current &c, bool force) {
  SpeechBlock &block = c.pending;
  // Every hand-over wakes the voice's thread, which costs both threads; so sound goes out
  // in pieces of half a second, except the first sound of a text and whenever the engine
  // is slow enough (a few milliseconds since the last piece) that the listener might run
  // short.
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(m_mutex);
  Channel &channel = *c.channel;
  if (channel.closed || c.job->generation != channel.generation)
    return false;
  if (block.pcm.empty() && block.words.isEmpty())
    return true;
  const bool first = c.job->samples == c.job->request.firstSample && c.pushes == 0;
  const bool large = qint64(block.pcm.size()) >= m_sampleRate / 2;
  const bool slow = channel.ahead < m_sampleRate && now - c.lastPush >= std::chrono::milliseconds(5);
  if (!force && !first && !large && !slow)
    return true;
  pushLocked(channel, std::move(block));
  block = SpeechBlock{};
  block.pcm.reserve(std::size_t(m_sampleRate / 2) + 4096);
  ++c.pushes;
  c.lastPush = now;
  return true;
}

bool EspeakEngine::pushBlock(const ChannelPtr &channel, const Job &job, SpeechBlock block) {
  std::lock_guard lock(m_mutex);
  if (channel->closed || job.generation != channel->generation)
    return false;
  pushLocked(*channel, std::move(block));
  return true;
}

bool EspeakEngine::pickWork(ChannelPtr &channel, std::shared_ptr<Job> &job) {
  const std::size_t n = m_channels.size();
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = (m_roundRobin + k) % n;
    const ChannelPtr &c = m_channels[i];
    if (c->jobs.empty() || c->ahead >= highWater())
      continue;
    channel = c;
    job = c->jobs.front();
    m_roundRobin = i + 1;
    return true;
  }
  return false;
}

void EspeakEngine::run() {
  std::unique_lock lock(m_mutex);
  while (!m_stop) {
    ChannelPtr channel;
    std::shared_ptr<Job> job;
    if (!pickWork(channel, job)) {
      if (!m_voiceToPreload.isEmpty()) {
        const QByteArray voice = std::exchange(m_voiceToPreload, QByteArray());
        lock.unlock();
        {
          std::lock_guard engineLock(m_engineMutex);
          selectVoiceLocked(voice);
        }
        lock.lock();
        continue;
      }
      m_wakeWorker.wait(lock);
      continue;
    }
    lock.unlock();
    synthesiseNext(channel, job);
    lock.lock();
  }
}

void EspeakEngine::finishJob(const ChannelPtr &channel, const std::shared_ptr<Job> &job) {
  SpeechBlock end;
  end.stream = job->request.stream;
  end.endOfStream = true;
  std::lock_guard lock(m_mutex);
  if (channel->closed || job->generation != channel->generation)
    return;
  if (!channel->jobs.empty() && channel->jobs.front() == job)
    channel->jobs.pop_front();
  pushLocked(*channel, std::move(end));
}

void EspeakEngine::synthesiseNext(const ChannelPtr &channel, const std::shared_ptr<Job> &job) {
  if (!job->prepared)
    prepare(*job);
  QList<TextWord> words;
  while (words.isEmpty() && job->cursor < job->end)
    words = nextChunk(*job);
  if (words.isEmpty()) {
    finishJob(channel, job);
    return;
  }
  std::lock_guard engineLock(m_engineMutex);
  // Channels take turns, so the voice in the engine may be another channel's.
  const QByteArray voice = job->request.voiceId.isEmpty() ? QByteArray("en") : job->request.voiceId;
  if (!selectVoiceLocked(voice)) {
    SpeechBlock problem;
    problem.stream = job->request.stream;
    problem.problem = QStringLiteral("The voice \"%1\" cannot be loaded; its data may be missing.")
                          .arg(QString::fromUtf8(voice));
    pushBlock(channel, *job, std::move(problem));
    finishJob(channel, job);
    return;
  }
  const QStringView text(job->request.text);
  setParameter(espeakRATE, wordsPerMinute(channel->rate));
  setParameter(espeakVOLUME, channel->volume);
  setParameter(espeakPITCH, SpeechMarkup::espeakPitch(job->pitch));

  const int start = words.front().start;
  const int end = words.back().end();
  m_current = std::make_unique<Current>();
  m_current->channel = channel;
  m_current->job = job;
  m_current->skipLeadingSilence = job->samples == job->request.firstSample;
  m_current->aligner = WordAligner(WordAligner::codePointSpans(text, start, words, 0, int(words.size())),
                                   m_sampleRate * 60.0 / wordsPerMinute(channel->rate) / 6.0);
  m_current->words = std::move(words);
  const QByteArray utf8 = engineText(text.sliced(start, end - start));
  // Plain text, never SSML: the document's "<", ">" and "&" are spoken, not obeyed. Each
  // chunk ends a sentence or paragraph, so it ends with the engine's sentence pause.
  m_lib->Synthesize(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                    espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, nullptr);
  const std::unique_ptr<Current> done = std::move(m_current);
  if (done->aborted)
    return;
  SpeechBlock &tail = done->pending;
  tail.stream = job->request.stream;
  for (const WordAligner::Timed &t : done->aligner.finish(done->chunkSamples)) {
    const TextWord &w = done->words[t.word];
    ++m_wordsTimed;
    tail.words.append({job->samples + t.sample, w.start, w.length});
  }
  job->samples += done->chunkSamples;
  if (!offer(*done, true))
    return;
  if (!hasMoreText(*job))
    finishJob(channel, job);
}

void EspeakEngine::setParameter(int parameter, int value) {
  // Setting a parameter costs the engine a recalculation; most chunks change nothing.
  const auto known = m_parameters.find(parameter);
  if (known != m_parameters.end() && known->second == value)
    return;
  m_lib->SetParameter(espeak_PARAMETER(parameter), value, 0);
  m_parameters[parameter] = value;
}

int EspeakEngine::synthCallback(short *wav, int count, void *events) {
  EspeakEngine *engine = g_engine.load();
  return engine ? engine->onSynth(wav, count, events) : 1;
}

int EspeakEngine::onSynth(short *wav, int count, void *eventList) {
  Current &c = *m_current;
  const Job &job = *c.job;
  SpeechBlock &block = c.pending;
  block.stream = job.request.stream;
  if (c.skipLeadingSilence && wav && count > 0) {
    short *sound = std::find_if(wav, wav + count, [](short sample) { return sample != 0; });
    c.skipped += sound - wav;
    count -= int(sound - wav);
    wav = sound;
    c.skipLeadingSilence = count == 0;
  }
  for (auto *e = static_cast<espeak_EVENT *>(eventList); e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
    if (e->type != espeakEVENT_WORD)
      continue;
    const qint64 sample = std::max<qint64>(0, e->sample - c.skipped);
    for (const WordAligner::Timed &t : c.aligner.addEvent(e->text_position - 1, e->length, sample)) {
      const TextWord &w = c.words[t.word];
      ++m_wordsTimed;
      m_wordsOwnEvent += t.ownEvent ? 1 : 0;
      block.words.append({job.samples + t.sample, w.start, w.length});
    }
  }
  if (wav && count > 0) {
    block.pcm.insert(block.pcm.end(), wav, wav + count);
    c.chunkSamples += count;
  }
  if (!offer(c, false)) {
    c.aborted = true;
    return 1;
  }
  return 0;
}

} // namespace orlavo
