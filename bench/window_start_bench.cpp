// The window on screen, launch to mapped, on the big hive against the bundled
// sample in the same run (target: at most twice the sample's time). Needs an
// X display, such as xvfb-run gives; without one it is skipped.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>

#include "bench/big_registry.h"
#include "bench/child_process.h"

namespace {

void BM_WindowStart_BigHive(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no X display: run under xvfb-run");
    return;
  }
  const mirabex::bench::BigRegistry& big = mirabex::bench::TheBigRegistry();
  if (!big.error.empty()) {
    state.SkipWithError(big.error.c_str());
    return;
  }
  double best = 1e9;
  double sampleBest = 1e9;
  for (auto _ : state) {
    const mirabex::bench::ChildRun run = mirabex::bench::TimeToWindow({MIRABEX_GUI, "--source", big.hive.string()});
    const mirabex::bench::ChildRun sample = mirabex::bench::TimeToWindow({MIRABEX_GUI, "--source", "demo"});
    if (!run.ok || !sample.ok) {
      state.SkipWithError("no window came up (is xdotool installed?)");
      return;
    }
    state.SetIterationTime(run.seconds);
    best = std::min(best, run.seconds);
    sampleBest = std::min(sampleBest, sample.seconds);
  }
  state.counters["ms"] = best * 1000;
  state.counters["sample_ms"] = sampleBest * 1000;
  state.counters["x_sample"] = best / sampleBest;
  state.SetLabel("target: x_sample <= 2");
}
BENCHMARK(BM_WindowStart_BigHive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
