// Spelling speed: the whole-text check without the dialog (dictionary words a second),
// against Hunspell's own spell() over the same words in the same run.
#include "platform/SpellEngine.h"
#include "spell/SpellWords.h"
#include "spell/Speller.h"

#include "BenchSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <hunspell/hunspell.hxx>

#include <string>
#include <vector>

using namespace orlavo;
using namespace orlavo::bench;

namespace {

// Times the speller's misspelt() on the prose from licenceProse(100000) against Hunspell's spell()
// called word by word on the same words. Both run inside each iteration, so the two totals come
// from the same run conditions.
void BM_SpellCheck100k(benchmark::State &state) {
  const QString text = licenceProse(100000);
  QTemporaryDir home;
  SpellerSetup setup;
  setup.languageIndex = 7;
  // The data folder is a fresh temporary folder, so anything the speller keeps in it is removed
  // when home goes out of scope.
  setup.dataFolder = home.path() + u'/';
  setup.dictionaryFolders = spellDictionaryFolders();
  Result<std::shared_ptr<Speller>> speller = Speller::open(setup);
  // If the speller cannot be opened, the benchmark is reported as skipped with the speller's error
  // instead of timing nothing.
  if (!speller) {
    state.SkipWithError(speller.errorMessage().toStdString().c_str());
    return;
  }
  // The words are split once, before timing, with the WordIterator and the setup's filter.
  // Splitting therefore costs neither side anything.
  std::vector<std::string> words;
  WordIterator it(text, setup.filter);
  for (WordSpan w; it.next(w);)
    words.push_back(text.mid(w.start, w.length).toStdString());
  Hunspell floor("/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic");

  double oursNs = 0, floorNs = 0;
  size_t misspelt = 0, floorMisspelt = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    misspelt = speller.value()->misspelt(text).size();
    oursNs += static_cast<double>(t.nsecsElapsed());
    t.restart();
    // Reset on each pass, so the reported count is one pass's count and not a sum over iterations.
    floorMisspelt = 0;
    for (const std::string &w : words)
      floorMisspelt += floor.spell(w) ? 0 : 1;
    floorNs += static_cast<double>(t.nsecsElapsed());
  }
  // Words per pass times passes: for example, 15000 words over 20 iterations gives 300000 words,
  // which is divided by each side's total seconds.
  const double n = static_cast<double>(words.size()) * static_cast<double>(state.iterations());
  state.counters["spell_words_per_s"] = n / (oursNs / 1e9);
  state.counters["spell_floor_words_per_s"] = n / (floorNs / 1e9);
  // Floor time over our time, so a ratio above 1 means the speller beat plain Hunspell.
  state.counters["spell_ratio"] = floorNs / oursNs;
  state.counters["spell_misspelt_count"] = static_cast<double>(misspelt);
  state.counters["spell_floor_misspelt_count"] = static_cast<double>(floorMisspelt);
}
BENCHMARK(BM_SpellCheck100k)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
