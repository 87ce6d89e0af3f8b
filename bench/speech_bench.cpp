// Speech pipeline figures: how soon the first sound reaches the output, how closely word
// events follow the sound, whether every word of a long prose text is reported, and how
// fast the pipeline synthesises compared with the eSpeak NG program itself.
#include "platform/EspeakEngine.h"
#include "platform/EspeakVoice.h"
#include "platform/WordTokenizer.h"

#include "BenchSupport.h"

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
using namespace orlavo::bench;

namespace {

const QString kOpen = QStringLiteral("<pitch absmiddle=\"0\">");
const QString kClose = QStringLiteral("</pitch>");
constexpr int kSampleRate = 22050; // eSpeak NG's voices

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
  const QString text = kOpen + licenceProse(2000) + kClose;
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
  QString body = licenceProse(100000);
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
  const QString text = kOpen + licenceProse(250) + kClose;
  std::vector<double> lateMs;
  for (auto _ : state) {
    lateMs = wordLatenessMs(*voice, *voice->player(), text, kSampleRate);
  }
  state.counters["word_sync_ms_p95"] = percentile(lateMs, 0.95);
  state.counters["word_sync_ms_max"] = percentile(lateMs, 1.0);
}
BENCHMARK(BM_WordSync)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Every word of 100,000 characters of prose reported, in order, at the words' own places.
void BM_WordsHighlighted(benchmark::State &state) {
  auto voice = makeVoice("null:max");
  if (!voice) {
    state.SkipWithError("eSpeak NG is not available");
    return;
  }
  const QString body = licenceProse(100000);
  const QString text = kOpen + body + kClose;
  const QList<TextWord> expected = WordTokenizer::words(body, int(kOpen.size()));
  const auto before = EspeakEngine::instance()->wordStatistics();
  qint64 matched = 0;
  for (auto _ : state) {
    matched += wordsAtTheirPlaces(speakAll(*voice, text, kSampleRate).words, expected);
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
  const QString body = licenceProse(30000);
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
      const SpeakResult r = speakAll(*voice, kOpen + body + kClose, kSampleRate);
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
      theirs.push_back((QFile(dir.filePath("x.wav")).size() - 44) / (2.0 * kSampleRate) / wall);
    }
  }
  state.counters["synth_ratio"] = percentile(ours, 0.5) / percentile(theirs, 0.5);
  state.counters["pipeline_audio_per_wall_x"] = percentile(ours, 0.5);
  state.counters["espeak_audio_per_wall_x"] = percentile(theirs, 0.5);
}
BENCHMARK(BM_SynthRatio)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
