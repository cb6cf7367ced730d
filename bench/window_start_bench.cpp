// The window on screen, launch to mapped, on the bundled sample against an
// empty Qt window of its size (what Qt itself costs), and on the big hive
// against the sample (target: at most twice the sample's time), all in the
// same run; and on the hive's UTF-8 .reg export of 300,000 keys (75 MB) and
// the larger one (130 MB), against the sample (target: at most 1 ms per MB
// beyond the sample's time). With MIRABEX_BASELINE_GUI naming another build
// of mirabex, that build is measured on the big hive and the export too.
// Needs an X display, such as xvfb-run gives; without one it is skipped.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/big_registry.h"
#include "bench/child_process.h"

namespace {

using mirabex::bench::ChildRun;
using mirabex::bench::TimeToWindow;

struct Fastest {
  double seconds = 1e9;
  bool Add(const ChildRun& run) {
    seconds = std::min(seconds, run.seconds);
    return run.ok;
  }
};

// The big registry, where there is a display to show windows on; null, and
// the benchmark skipped, otherwise.
const mirabex::bench::BigRegistry* BigRegistryOnScreen(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no X display: run under xvfb-run");
    return nullptr;
  }
  const mirabex::bench::BigRegistry& big = mirabex::bench::TheBigRegistry();
  if (!big.error.empty()) {
    state.SkipWithError(big.error.c_str());
    return nullptr;
  }
  return &big;
}

void BM_WindowStart(benchmark::State& state) {
  const mirabex::bench::BigRegistry* found = BigRegistryOnScreen(state);
  if (!found) return;
  const mirabex::bench::BigRegistry& big = *found;
  const char* baselineGui = std::getenv("MIRABEX_BASELINE_GUI");
  const bool withBaseline = baselineGui && *baselineGui;
  Fastest onBigHive, onSample, bare, baseline;
  for (auto _ : state) {
    const ChildRun run = TimeToWindow({MIRABEX_GUI, "--source", big.hive.string()});
    const bool shown = onBigHive.Add(run) && onSample.Add(TimeToWindow({MIRABEX_GUI, "--source", "demo"})) &&
                       bare.Add(TimeToWindow({MIRABEX_BARE_QT_WINDOW})) &&
                       (!withBaseline || baseline.Add(TimeToWindow({baselineGui, "--source", big.hive.string()})));
    if (!shown) {
      state.SkipWithError("no window came up (is xdotool installed?)");
      return;
    }
    state.SetIterationTime(run.seconds);
  }
  state.counters["ms"] = onBigHive.seconds * 1000;
  state.counters["sample_ms"] = onSample.seconds * 1000;
  state.counters["bare_qt_ms"] = bare.seconds * 1000;
  state.counters["x_sample"] = onBigHive.seconds / onSample.seconds;
  state.counters["sample_x_bare_qt"] = onSample.seconds / bare.seconds;
  if (withBaseline) state.counters["baseline_gui_ms"] = baseline.seconds * 1000;
  state.SetLabel("target: x_sample <= 2");
}
BENCHMARK(BM_WindowStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WindowStart_RegExport(benchmark::State& state) {
  const mirabex::bench::BigRegistry* found = BigRegistryOnScreen(state);
  if (!found) return;
  const mirabex::bench::BigRegistry& big = *found;
  const char* baselineGui = std::getenv("MIRABEX_BASELINE_GUI");
  const bool withBaseline = baselineGui && *baselineGui;
  Fastest onExport, onLarge, onSample, baseline;
  for (auto _ : state) {
    const ChildRun run = TimeToWindow({MIRABEX_GUI, "--source", big.regUtf8.string()});
    const bool shown =
        onExport.Add(run) && onLarge.Add(TimeToWindow({MIRABEX_GUI, "--source", big.largeRegUtf8.string()})) &&
        onSample.Add(TimeToWindow({MIRABEX_GUI, "--source", "demo"})) &&
        (!withBaseline || baseline.Add(TimeToWindow({baselineGui, "--source", big.regUtf8.string()})));
    if (!shown) {
      state.SkipWithError("no window came up (is xdotool installed?)");
      return;
    }
    state.SetIterationTime(run.seconds);
  }
  const double mb = static_cast<double>(std::filesystem::file_size(big.regUtf8)) / 1e6;
  const double largeMb = static_cast<double>(std::filesystem::file_size(big.largeRegUtf8)) / 1e6;
  state.counters["ms"] = onExport.seconds * 1000;
  state.counters["sample_ms"] = onSample.seconds * 1000;
  state.counters["beyond_sample_ms_per_MB"] = (onExport.seconds - onSample.seconds) * 1000 / mb;
  state.counters["large_ms"] = onLarge.seconds * 1000;
  state.counters["large_beyond_sample_ms_per_MB"] = (onLarge.seconds - onSample.seconds) * 1000 / largeMb;
  state.counters["growth"] = ((onLarge.seconds - onSample.seconds) / largeMb) / ((onExport.seconds - onSample.seconds) / mb);
  state.counters["x_sample"] = onExport.seconds / onSample.seconds;
  if (withBaseline) state.counters["baseline_gui_ms"] = baseline.seconds * 1000;
  state.SetLabel("target: beyond_sample_ms_per_MB <= 1, growth about 1");
}
// Ten runs, as for the text exports' report: their large files meet a loaded moment of a shared machine often.
BENCHMARK(BM_WindowStart_RegExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
