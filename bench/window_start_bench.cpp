// The window on screen, launch to mapped, on the bundled sample against an
// empty Qt window of its size (what Qt itself costs), and on the big hive
// against the sample (target: at most twice the sample's time), all in the
// same run. With MIRABEX_BASELINE_GUI naming another build of mirabex, that
// build is measured on the big hive too. Needs an X display, such as
// xvfb-run gives; without one it is skipped.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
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

void BM_WindowStart(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no X display: run under xvfb-run");
    return;
  }
  const mirabex::bench::BigRegistry& big = mirabex::bench::TheBigRegistry();
  if (!big.error.empty()) {
    state.SkipWithError(big.error.c_str());
    return;
  }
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

}  // namespace
