#include "styles/StylePackage.h"

#include <QPalette>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace orlavo;

// Loading the default style with every picture: style.ini, the ten picture files cut
// into their button and element pictures, the menu pictures and the icons.
static void BM_StyleLoad(benchmark::State &state) {
  const QString folder = QStringLiteral(ORLAVO_DATA_DIR "/Styles/Gray/");
  const QPalette palette;
  double totalMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    StyleLoadOutcome out = loadStylePackage(QStringLiteral("Gray"), folder, {}, palette);
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!out.error.isEmpty() || out.style.pictures.buttons.isEmpty())
      state.SkipWithError("the Gray style did not load");
    benchmark::DoNotOptimize(out);
  }
  state.counters["style_load_ms"] = totalMs / double(state.iterations());
}
BENCHMARK(BM_StyleLoad)->Unit(benchmark::kMillisecond)->Iterations(30);
