/*
 * Speaks with Flite voices that are listed from a fixed table, and loads each voice's library only
 * when that voice is first used. synthesise folds the text to ASCII, sets the voice's duration
 * stretch and pitch mean, synthesises, and resamples the wave to the engine's rate. It then times
 * each Flite token from its words' segments and maps each timed token back to a range of the
 * caller's text through tokenOffsets and the folding's positions. One mutex guards the voices,
 * whose features change on each call.
 */
#include "platform/FliteEngine.h"

#include "platform/FliteText.h"

#include <flite/flite.h>

#include <QLibrary>

#include <algorithm>
#include <cmath>

namespace orlavo {

namespace {

using Register = cst_voice *(*)(const char *);

// Debian ships each voice as a library without a header, whose one entry point registers
// it. The libraries are loaded when their voice first speaks: together they hold some
// 130,000 relocations, which would otherwise cost every start of the program a good part
// of its time.
struct KnownVoice {
  const char *name;
  const char *speaker;
  const char *gender;
  int age;
  const char *library; // without "lib" and ".so"; major version 1
  const char *entry;
};

// The table's order gives the voice indices: entry i is m_voices[i] and m_loaded[i].
const KnownVoice kKnownVoices[] = {
    {"kal", "Kal", "Male", 30, "flite_cmu_us_kal", "register_cmu_us_kal"},
    {"kal16", "Kal", "Male", 30, "flite_cmu_us_kal16", "register_cmu_us_kal16"},
    {"awb", "Alan", "Male", 40, "flite_cmu_us_awb", "register_cmu_us_awb"},
    {"rms", "Richard", "Male", 40, "flite_cmu_us_rms", "register_cmu_us_rms"},
    {"slt", "Sarah", "Female", 30, "flite_cmu_us_slt", "register_cmu_us_slt"},
};

// A failure leaves the slot in m_loaded null, so the next loadVoice of that voice tries again and
// warns again.
cst_voice *registerVoice(const KnownVoice &known) {
  // The library stays loaded for the rest of the run: the voice points into it.
  QLibrary library(QString::fromLatin1(known.library), 1);
  const auto entry = reinterpret_cast<Register>(library.resolve(known.entry));
  if (!entry) {
    qWarning("orlavo: the Flite voice %s could not be loaded: %s", known.name,
             qUtf8Printable(library.errorString()));
    return nullptr;
  }
  return entry(nullptr);
}

const char *featString(const cst_item *item, const char *name) {
  return item_feat_present(item, name) ? item_feat_string(item, name) : "";
}

// A null item also gives the fallback, so the first word of an utterance, which has no segment
// before it, starts at 0.
double featFloat(const cst_item *item, const char *name, double fallback) {
  return item && item_feat_present(item, name) ? double(item_feat_float(item, name)) : fallback;
}

// Start and end (seconds) of a word's segments; nothing for a word without any.
std::optional<std::pair<double, double>> wordTime(const cst_item *word) {
  // Segments carry only their end time, so a word runs from the end of the segment before its
  // first one to the end of its last one: if those end at 0.42 s and 0.81 s, the result is (0.42,
  // 0.81).
  const cst_item *structure = item_as(word, "SylStructure");
  if (!structure)
    return std::nullopt;
  const cst_item *firstSyl = item_daughter(structure);
  const cst_item *lastSyl = item_last_daughter(structure);
  if (!firstSyl || !lastSyl)
    return std::nullopt;
  const cst_item *firstSeg = item_daughter(firstSyl);
  const cst_item *lastSeg = item_last_daughter(lastSyl);
  if (!firstSeg || !lastSeg)
    return std::nullopt;
  const double end = featFloat(lastSeg, "end", -1);
  if (end < 0)
    return std::nullopt;
  const cst_item *before = item_prev(item_as(firstSeg, "Segment"));
  return std::make_pair(featFloat(before, "end", 0), end);
}

std::vector<qint16> resampled(const cst_wave *wave, int rate) {
  std::vector<qint16> out;
  if (!wave || wave->num_samples <= 0)
    return out;
  const int n = wave->num_samples;
  if (wave->sample_rate == rate) {
    out.assign(wave->samples, wave->samples + n);
    return out;
  }
  // Uses linear interpolation between neighbouring source samples: from 16000 Hz to 22050 Hz the
  // step is about 0.7256, so output 3 falls at 2.177 and weights samples 2 and 3 by 0.823 and
  // 0.177.
  const double step = double(wave->sample_rate) / rate;
  const auto count = std::size_t(double(n) / step);
  out.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double at = double(i) * step;
    const int k = int(at);
    const double f = at - k;
    const double a = wave->samples[k];
    // The last source sample has no right neighbour, so it is repeated.
    const double b = k + 1 < n ? wave->samples[k + 1] : a;
    out[i] = qint16(std::lround(a + (b - a) * f));
  }
  return out;
}

} // namespace

FliteEngine *FliteEngine::instance() {
  static FliteEngine *engine = [] {
    auto *e = new FliteEngine();
    // The static is set only once, so if no voice was listed, every later call also returns
    // nullptr.
    if (e->m_voices.isEmpty()) {
      delete e;
      return static_cast<FliteEngine *>(nullptr);
    }
    return e;
  }();
  return engine;
}

FliteEngine::FliteEngine() {
  flite_init();
  for (const KnownVoice &v : kKnownVoices) {
    FliteVoiceInfo info;
    info.name = QString::fromLatin1(v.name);
    info.speaker = QString::fromLatin1(v.speaker);
    info.gender = QString::fromLatin1(v.gender);
    info.age = v.age;
    info.dialect = QStringLiteral("US English");
    m_voices.append(info);
  }
  m_loaded.assign(std::size(kKnownVoices), nullptr);
}

// Callers hold m_mutex; an index outside the table gives nullptr.
void *FliteEngine::loadVoice(int voice) {
  if (voice < 0 || voice >= int(m_loaded.size()))
    return nullptr;
  if (!m_loaded[std::size_t(voice)])
    m_loaded[std::size_t(voice)] = registerVoice(kKnownVoices[voice]);
  return m_loaded[std::size_t(voice)];
}

std::optional<double> FliteEngine::defaultF0Mean(int voice) {
  std::lock_guard lock(m_mutex);
  auto *v = static_cast<cst_voice *>(loadVoice(voice));
  if (!v)
    return std::nullopt;
  // The voices start without the feature; their intonation falls back to this value.
  return double(get_param_float(v->features, "int_f0_target_mean", 100.0f));
}

std::optional<FliteSpeech> FliteEngine::synthesise(int voice, QStringView text, double durationStretch,
                                                   double f0Mean) {
  // Folding needs no voice, so it runs before the lock is taken.
  const FoldedText folded = foldToAscii(text);
  std::lock_guard lock(m_mutex);
  auto *v = static_cast<cst_voice *>(loadVoice(voice));
  if (!v)
    return std::nullopt;
  FliteSpeech speech;
  // Blank text gives an empty result, whereas an unloadable voice gives nullopt.
  if (folded.ascii.trimmed().isEmpty())
    return speech;
  // Both features stay on the shared voice, so each call sets them anew.
  feat_set_float(v->features, "duration_stretch", float(durationStretch));
  feat_set_float(v->features, "int_f0_target_mean", float(f0Mean));
  cst_utterance *utt = flite_synth_text(folded.ascii.constData(), v);
  if (!utt)
    return speech;
  const cst_wave *wave = utt_wave(utt);
  speech.pcm = resampled(wave, sampleRate());
  const double rate = sampleRate();

  QList<FliteToken> tokens;
  QList<std::optional<std::pair<double, double>>> times;
  for (const cst_item *t = relation_head(utt_relation(utt, "Token")); t; t = item_next(t)) {
    tokens.append({featString(t, "whitespace"), featString(t, "prepunctuation"), featString(t, "name"),
                   featString(t, "punc")});
    std::optional<std::pair<double, double>> span;
    // A token spoken as several words spans from the first timed word's start to the last one's
    // end: words at (1.0, 1.3), (1.3, 1.6) and (1.6, 1.9) give (1.0, 1.9).
    for (const cst_item *w = item_daughter(t); w; w = item_next(w)) {
      if (const auto wt = wordTime(w))
        span = span ? std::make_pair(span->first, wt->second) : *wt;
    }
    times.append(span);
  }
  delete_utterance(utt);

  const QList<int> offsets = tokenOffsets(folded.ascii, tokens);
  qint64 lastEnd = 0;
  for (qsizetype i = 0; i < tokens.size(); ++i) {
    // A token that tokenOffsets could not place in the folded text gets no word.
    if (offsets[i] < 0)
      continue;
    // A token said as nothing (a lone dash) is marked where the speech around it is.
    const qint64 sample = times[i] ? qint64(times[i]->first * rate) : lastEnd;
    if (times[i])
      lastEnd = qint64(times[i]->second * rate);
    // The range includes the token's punctuation: one character before the name, a two-letter name
    // at offset 1 and one character after give ASCII 0 to 4, which is then mapped back into the
    // original text.
    const int start = offsets[i] - int(tokens[i].prepunctuation.size());
    const int end = offsets[i] + int(tokens[i].name.size() + tokens[i].punctuation.size());
    const int from = folded.position(std::max(0, start));
    const int to = folded.position(std::min(int(folded.ascii.size()), end));
    // The start is clamped to the sound, because segment times scaled by the rate can reach past
    // the end of the resampled wave.
    speech.words.append({std::clamp<qint64>(sample, 0, qint64(speech.pcm.size())), from, to - from});
  }
  return speech;
}

} // namespace orlavo
