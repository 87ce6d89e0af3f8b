// Speech pipeline figures: how soon the first sound reaches the output, how closely word
// events follow the sound, whether every word of a long prose text is reported, and how
// fast the pipeline synthesises compared with the eSpeak NG program itself.
#include "platform/EspeakEngine.h"
#include "platform/EspeakVoice.h"
#include "platform/WordTokenizer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace orlavo;

namespace {

const QString kOpen = QStringLiteral("<pitch absmiddle=\"0\">");
const QString kClose = QStringLiteral("</pitch>");

bool runUntil(const std::function<bool()> &done, int ms = 600000) {
  // Sleeps in the event loop until something happens (a timer wakes it to look at the
  // clock), so the waiting thread takes no processor time from the one it waits for.
  QDeadlineTimer deadline(ms);
  QEventLoop loop;
  QTimer wake;
  wake.start(10);
  while (!done()) {
    if (deadline.hasExpired())
      return false;
    loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// 100,000 characters of English prose that every Debian system has.
QString prose(int characters) {
  QString text;
  for (const char *name : {"GPL-3", "GPL-2", "LGPL-2.1", "Apache-2.0", "GFDL-1.3", "MPL-2.0"}) {
    QFile f(QStringLiteral("/usr/share/common-licenses/") + QLatin1String(name));
    if (f.open(QIODevice::ReadOnly))
      text += QString::fromUtf8(f.readAll()) + QStringLiteral("\n\n");
    if (text.size() >= characters)
      break;
  }
  if (text.size() > characters) {
    text.truncate(characters);
    while (!text.isEmpty() && !text.back().isSpace())
      text.chop(1);
  }
  return text;
}

int englishVoice(const SpVoice &voice) {
  const QList<SpVoiceToken> tokens = voice.GetVoices();
  for (int i = 0; i < tokens.size(); ++i)
    if (tokens[i].id == QLatin1String("gmw/en"))
      return i;
  return 0;
}

std::unique_ptr<EspeakVoice> makeVoice(const char *audio) {
  qputenv("ORLAVO_AUDIO", audio);
  std::unique_ptr<SpVoice> voice = createSpVoice();
  if (!voice)
    return nullptr;
  voice->setVoice(englishVoice(*voice));
  return std::unique_ptr<EspeakVoice>(static_cast<EspeakVoice *>(voice.release()));
}

double percentile(std::vector<double> v, double p) {
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

// One asynchronous Speak: how long the call took and how long until the first sound was
// handed to the output, both in milliseconds.
struct SpeakTiming {
  double callMs = 0;
  double firstAudioMs = 0;
};

SpeakTiming timeFirstAudio(EspeakVoice &voice, const QString &text) {
  bool handed = false;
  const auto c =
      QObject::connect(voice.player(), &AudioPlayer::handed, &voice, [&](qint64) { handed = true; });
  QElapsedTimer clock;
  clock.start();
  voice.Speak(text, SVSFlagsAsync | SVSFPurgeBeforeSpeak);
  SpeakTiming t;
  t.callMs = clock.nsecsElapsed() / 1e6;
  runUntil([&] { return handed; }, 10000);
  t.firstAudioMs = clock.nsecsElapsed() / 1e6;
  QObject::disconnect(c);
  return t;
}

// From Speak to the first sound handed to the output.
void BM_FirstAudio(benchmark::State &state) {
  auto voice = makeVoice("null");
  if (!voice) {
    state.SkipWithError("eSpeak NG is not available");
    return;
  }
  const QString text = kOpen + prose(2000) + kClose;
  std::vector<double> ms;
  for (auto _ : state) {
    for (int trial = 0; trial < 31; ++trial) {
      const SpeakTiming t = timeFirstAudio(*voice, text);
      if (trial > 0) // the first one loads the voice
        ms.push_back(t.firstAudioMs);
    }
    voice->Speak(QString(), SVSFPurgeBeforeSpeak);
  }
  state.counters["first_audio_ms"] = percentile(ms, 0.5);
}
BENCHMARK(BM_FirstAudio)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// A document of 1 MB read from the beginning: the Speak call returns at once, and the
// first sound is as quick as for a short text.
void BM_OneMegabyte(benchmark::State &state) {
  auto voice = makeVoice("null");
  if (!voice) {
    state.SkipWithError("eSpeak NG is not available");
    return;
  }
  QString body = prose(100000);
  QString text = kOpen;
  while (text.size() < 1024 * 1024)
    text += body;
  text += kClose;
  std::vector<double> callMs, firstMs;
  for (auto _ : state) {
    for (int trial = 0; trial < 5; ++trial) {
      const SpeakTiming t = timeFirstAudio(*voice, text);
      callMs.push_back(t.callMs);
      firstMs.push_back(t.firstAudioMs);
    }
    voice->Speak(QString(), SVSFPurgeBeforeSpeak);
  }
  state.counters["speak_1mb_call_ms"] = percentile(callMs, 0.5);
  state.counters["first_audio_1mb_ms"] = percentile(firstMs, 0.5);
}
BENCHMARK(BM_OneMegabyte)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// From the moment a word's first sample is played (real-time clock) to its event.
void BM_WordSync(benchmark::State &state) {
  auto voice = makeVoice("null");
  if (!voice) {
    state.SkipWithError("eSpeak NG is not available");
    return;
  }
  const QString text = kOpen + prose(250) + kClose;
  std::vector<double> lateMs;
  for (auto _ : state) {
    QObject::connect(voice->player(), &AudioPlayer::markFired, voice.get(),
                     [&](qint64 mark, qint64 played) { lateMs.push_back((played - mark) * 1000.0 / 22050); });
    bool ended = false;
    QObject::connect(voice.get(), &SpVoice::EndStream, voice.get(), [&](int, qint64) { ended = true; });
    voice->Speak(text, SVSFlagsAsync);
    runUntil([&] { return ended; });
  }
  state.counters["word_sync_ms_p95"] = percentile(lateMs, 0.95);
  state.counters["word_sync_ms_max"] = percentile(lateMs, 1.0);
}
BENCHMARK(BM_WordSync)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

struct SpeakResult {
  std::vector<std::pair<int, int>> words; // position, length
  double audioSeconds = 0;
  double wallSeconds = 0;
};

SpeakResult speakAll(SpVoice &voice, const QString &text) {
  SpeakResult r;
  bool ended = false;
  qint64 endPosition = 0;
  QObject guard;
  QObject::connect(&voice, &SpVoice::Word, &guard,
                   [&](int, qint64, int pos, int len) { r.words.emplace_back(pos, len); });
  QObject::connect(&voice, &SpVoice::EndStream, &guard, [&](int, qint64 p) {
    ended = true;
    endPosition = p;
  });
  QElapsedTimer clock;
  clock.start();
  voice.Speak(text, SVSFlagsAsync);
  runUntil([&] { return ended; });
  r.wallSeconds = clock.nsecsElapsed() / 1e9;
  r.audioSeconds = endPosition / (2.0 * 22050);
  return r;
}

// Every word of 100,000 characters of prose reported, in order, at the words' own places.
void BM_WordsHighlighted(benchmark::State &state) {
  auto voice = makeVoice("null:max");
  if (!voice) {
    state.SkipWithError("eSpeak NG is not available");
    return;
  }
  const QString body = prose(100000);
  const QString text = kOpen + body + kClose;
  const QList<TextWord> expected = WordTokenizer::words(body, int(kOpen.size()));
  const auto before = EspeakEngine::instance()->wordStatistics();
  qint64 matched = 0;
  for (auto _ : state) {
    const SpeakResult r = speakAll(*voice, text);
    std::size_t k = 0;
    int last = -1;
    for (const auto &[pos, len] : r.words) {
      if (pos <= last)
        break; // went backwards: nothing after this counts
      last = pos;
      while (k < std::size_t(expected.size()) && expected[qsizetype(k)].start < pos)
        ++k;
      if (k < std::size_t(expected.size()) && expected[qsizetype(k)].start == pos &&
          expected[qsizetype(k)].length == len)
        ++matched;
    }
  }
  const auto after = EspeakEngine::instance()->wordStatistics();
  state.counters["words_highlighted_pct"] = 100.0 * double(matched) / double(expected.size());
  // How many words the engine's own events placed (the rest were placed between them).
  state.counters["words_own_event_pct"] = 100.0 * double(after.ownEvent - before.ownEvent) /
                                          double(std::max<qint64>(1, after.words - before.words));
}
BENCHMARK(BM_WordsHighlighted)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Seconds of sound per second of wall time through the pipeline into the null sink at full
// speed, against the eSpeak NG program writing the same text to a WAV file. The two take
// turns, three times, so a busy machine slows both alike; the medians are compared.
void BM_SynthRatio(benchmark::State &state) {
  auto voice = makeVoice("null:max");
  if (!voice) {
    state.SkipWithError("eSpeak NG is not available");
    return;
  }
  const QString body = prose(30000);
  QTemporaryDir dir;
  QFile input(dir.filePath("text.txt"));
  if (!input.open(QIODevice::WriteOnly) || input.write(body.toUtf8()) < 0) {
    state.SkipWithError("cannot write the text file");
    return;
  }
  input.close();
  std::vector<double> ours, theirs;
  for (auto _ : state) {
    for (int round = 0; round < 3; ++round) {
      const SpeakResult r = speakAll(*voice, kOpen + body + kClose);
      ours.push_back(r.audioSeconds / r.wallSeconds);

      QElapsedTimer clock;
      clock.start();
      QProcess espeak;
      espeak.start(QStringLiteral("espeak-ng"),
                   {QStringLiteral("-v"), QStringLiteral("en"), QStringLiteral("-w"), dir.filePath("x.wav"),
                    QStringLiteral("-f"), input.fileName()});
      if (!espeak.waitForFinished(600000) || espeak.exitCode() != 0) {
        state.SkipWithError("espeak-ng did not run");
        return;
      }
      const double wall = clock.nsecsElapsed() / 1e9;
      theirs.push_back((QFile(dir.filePath("x.wav")).size() - 44) / (2.0 * 22050) / wall);
    }
  }
  state.counters["synth_ratio"] = percentile(ours, 0.5) / percentile(theirs, 0.5);
  state.counters["pipeline_audio_per_wall_x"] = percentile(ours, 0.5);
  state.counters["espeak_audio_per_wall_x"] = percentile(theirs, 0.5);
}
BENCHMARK(BM_SynthRatio)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
