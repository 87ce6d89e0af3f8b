// Figures of the Flite voices' pipeline: how soon the first sound reaches the output, how
// closely word events follow the sound, whether every word of a long prose text with
// accented letters and typographic quotes is reported at its place, and how fast the
// pipeline synthesises compared with calling Flite directly.
#include "platform/FliteEngine.h"
#include "platform/FliteVoice.h"
#include "platform/WordTokenizer.h"

#include "BenchSupport.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <flite/flite.h>

#include <algorithm>
#include <vector>

extern "C" cst_voice *register_cmu_us_kal(const char *voxdir);

using namespace orlavo;
using namespace orlavo::bench;

namespace {

std::unique_ptr<FliteVoice> makeVoice(const char *audio) {
  qputenv("ORLAVO_AUDIO", audio);
  FliteEngine *engine = FliteEngine::instance();
  if (!engine)
    return nullptr;
  return std::make_unique<FliteVoice>(engine);
}

// From Speak to the first sound handed to the output.
void BM_FliteFirstAudio(benchmark::State &state) {
  auto voice = makeVoice("null");
  if (!voice) {
    state.SkipWithError("Flite is not available");
    return;
  }
  const QString text = licenceProse(2000, true);
  std::vector<double> ms;
  for (auto _ : state) {
    for (int trial = 0; trial < 31; ++trial) {
      bool handed = false;
      const auto c = QObject::connect(voice->player(), &AudioPlayer::handed, voice.get(),
                                      [&](qint64) { handed = true; });
      QElapsedTimer clock;
      clock.start();
      voice->Speak(text, SVSFlagsAsync | SVSFPurgeBeforeSpeak);
      runUntil([&] { return handed; }, 10000);
      if (trial > 0) // the first one loads the voice
        ms.push_back(clock.nsecsElapsed() / 1e6);
      QObject::disconnect(c);
    }
    voice->Speak(QString(), SVSFPurgeBeforeSpeak);
  }
  state.counters["flite_first_audio_ms"] = percentile(ms, 0.5);
}
BENCHMARK(BM_FliteFirstAudio)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// From the moment a word's first sample is played (real-time clock) to its event.
void BM_FliteWordSync(benchmark::State &state) {
  auto voice = makeVoice("null");
  if (!voice) {
    state.SkipWithError("Flite is not available");
    return;
  }
  const QString text = licenceProse(250, true);
  std::vector<double> lateMs;
  for (auto _ : state) {
    lateMs = wordLatenessMs(*voice, *voice->player(), text, FliteEngine::sampleRate());
  }
  state.counters["flite_word_sync_ms_p95"] = percentile(lateMs, 0.95);
  state.counters["flite_word_sync_ms_max"] = percentile(lateMs, 1.0);
}
BENCHMARK(BM_FliteWordSync)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Every word of 30,000 characters of prose with accented names and typographic quotes
// reported, in order, at the words' own places.
void BM_FliteWordsHighlighted(benchmark::State &state) {
  auto voice = makeVoice("null:max");
  if (!voice) {
    state.SkipWithError("Flite is not available");
    return;
  }
  const QString text = licenceProse(30000, true);
  const QList<TextWord> expected = WordTokenizer::words(text, 0);
  qint64 matched = 0;
  for (auto _ : state) {
    matched += wordsAtTheirPlaces(speakAll(*voice, text, FliteEngine::sampleRate()).words, expected);
  }
  state.counters["flite_words_highlighted_pct"] = 100.0 * double(matched) / double(expected.size());
}
BENCHMARK(BM_FliteWordsHighlighted)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Seconds of sound per second of wall time through the pipeline into the null sink at full
// speed, against Flite's own text-to-wave call on the same text with the same voice. The
// two take turns, three times; the medians are compared.
void BM_FliteSynthRatio(benchmark::State &state) {
  auto voice = makeVoice("null:max");
  if (!voice) {
    state.SkipWithError("Flite is not available");
    return;
  }
  const QString body = licenceProse(30000, false);
  const QByteArray latin = body.toLatin1();
  cst_voice *direct = register_cmu_us_kal(nullptr);
  std::vector<double> ours, theirs;
  for (auto _ : state) {
    for (int round = 0; round < 3; ++round) {
      const SpeakResult r = speakAll(*voice, body, FliteEngine::sampleRate());
      ours.push_back(r.audioSeconds / r.wallSeconds);

      QElapsedTimer clock;
      clock.start();
      cst_wave *wave = flite_text_to_wave(latin.constData(), direct);
      const double wall = clock.nsecsElapsed() / 1e9;
      theirs.push_back(double(cst_wave_num_samples(wave)) / cst_wave_sample_rate(wave) / wall);
      delete_wave(wave);
    }
  }
  state.counters["flite_synth_ratio"] = percentile(ours, 0.5) / percentile(theirs, 0.5);
  state.counters["flite_pipeline_audio_per_wall_x"] = percentile(ours, 0.5);
  state.counters["flite_direct_audio_per_wall_x"] = percentile(theirs, 0.5);
}
BENCHMARK(BM_FliteSynthRatio)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
