// Opening the .reg exports of the big tree as the user does, from the command
// line: the report without its Office products (what the main window shows)
// and the whole report (with the Office search over 30,000 keys), on the
// export of 300,000 keys (75 MB in UTF-8) and on that of 520,000 keys (130 MB),
// in UTF-8 and in UTF-16, beside reading the file once (cat, the floor) in
// the same run. Targets: the report without Office products in at most 1 ms
// per MB, the whole report in at most 2 ms per MB, each in at most 1.3 times
// the file in memory. `growth` is the larger export's ms per MB over the
// smaller's: about 1 where the cost grows no faster than the file. The
// processor time (cpu_ms_per_MB) is given beside the wall time, as what a
// loaded machine changes least. With
// MIRABEX_BASELINE_CLI naming another build of mirabex-cli (an older one,
// say), that build is measured beside it, and `x_baseline` is the ratio.

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/big_registry.h"
#include "bench/child_process.h"

namespace {

namespace fs = std::filesystem;
using mirabex::bench::BestRun;
using mirabex::bench::RunMeasured;

constexpr double kMB = 1e6;

struct Export {
  fs::path file;
  double mb = 0;
  double mib = 0;
  BestRun ours, read, baseline;
};

std::vector<std::string> Command(const std::string& cli, bool withOffice, const fs::path& file) {
  std::vector<std::string> command{cli, "report", "--source", file.string()};
  if (!withOffice) command.insert(command.begin() + 2, "--no-office");
  return command;
}

void SetCounters(benchmark::State& state, const std::string& prefix, const Export& measured, bool withBaseline) {
  state.counters[prefix + "ms"] = measured.ours.seconds * 1000;
  state.counters[prefix + "ms_per_MB"] = measured.ours.seconds * 1000 / measured.mb;
  state.counters[prefix + "cpu_ms_per_MB"] = measured.ours.cpuSeconds * 1000 / measured.mb;
  state.counters[prefix + "peak_x_file"] = measured.ours.peakMiB / measured.mib;
  state.counters[prefix + "x_read"] = measured.ours.seconds / measured.read.seconds;
  if (withBaseline) {
    state.counters[prefix + "baseline_ms_per_MB"] = measured.baseline.seconds * 1000 / measured.mb;
    state.counters[prefix + "baseline_cpu_ms_per_MB"] = measured.baseline.cpuSeconds * 1000 / measured.mb;
    state.counters[prefix + "baseline_peak_x_file"] = measured.baseline.peakMiB / measured.mib;
    state.counters[prefix + "x_baseline"] = measured.ours.seconds / measured.baseline.seconds;
  }
}

// Each iteration runs the command, cat and the other build (when named) on
// both exports, interleaved; the iteration's time is the command's on the
// smaller one.
void MeasureExports(benchmark::State& state, bool withOffice, bool utf16, const char* target) {
  const mirabex::bench::BigRegistry& big = mirabex::bench::TheBigRegistry();
  if (!big.error.empty()) {
    state.SkipWithError(big.error.c_str());
    return;
  }
  const char* baselineCli = std::getenv("MIRABEX_BASELINE_CLI");
  const bool withBaseline = baselineCli && *baselineCli;
  std::vector<Export> exports(2);
  exports[0].file = utf16 ? big.regUtf16 : big.regUtf8;
  exports[1].file = utf16 ? big.largeRegUtf16 : big.largeRegUtf8;
  for (Export& measured : exports) {
    measured.mb = static_cast<double>(fs::file_size(measured.file)) / kMB;
    measured.mib = static_cast<double>(fs::file_size(measured.file)) / (1 << 20);
  }
  for (auto _ : state) {
    for (Export& measured : exports) {
      const auto run = RunMeasured(Command(MIRABEX_CLI, withOffice, measured.file));
      const auto cat = RunMeasured({"cat", measured.file.string()});
      const auto other = withBaseline ? RunMeasured(Command(baselineCli, withOffice, measured.file)) : run;
      if (!run.ok || !cat.ok || !other.ok) {
        state.SkipWithError(!run.ok ? "the command failed" : "cat or the other build failed");
        return;
      }
      measured.ours.Add(run);
      measured.read.Add(cat);
      measured.baseline.Add(other);
    }
    state.SetIterationTime(exports[0].ours.seconds);
  }
  SetCounters(state, "", exports[0], withBaseline);
  SetCounters(state, "large_", exports[1], withBaseline);
  state.counters["growth"] =
      (exports[1].ours.seconds / exports[1].mb) / (exports[0].ours.seconds / exports[0].mb);
  state.SetLabel(target);
}

constexpr const char* kWithoutOfficeTarget = "target: ms_per_MB <= 1, peak_x_file <= 1.3, growth about 1";
constexpr const char* kWholeTarget = "target: ms_per_MB <= 2, peak_x_file <= 1.3, growth about 1";

// The best of ten runs: on a machine shared with other builds, a run of a
// large file meets a loaded moment often enough that the best of five still
// measured the load rather than the program.
constexpr int kRuns = 10;

void BM_ReportWithoutOffice_RegExportUtf8(benchmark::State& state) {
  MeasureExports(state, false, false, kWithoutOfficeTarget);
}
BENCHMARK(BM_ReportWithoutOffice_RegExportUtf8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_ReportWithoutOffice_RegExportUtf16(benchmark::State& state) {
  MeasureExports(state, false, true, kWithoutOfficeTarget);
}
BENCHMARK(BM_ReportWithoutOffice_RegExportUtf16)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_Report_RegExportUtf8(benchmark::State& state) { MeasureExports(state, true, false, kWholeTarget); }
BENCHMARK(BM_Report_RegExportUtf8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRuns);

void BM_Report_RegExportUtf16(benchmark::State& state) { MeasureExports(state, true, true, kWholeTarget); }
BENCHMARK(BM_Report_RegExportUtf16)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRuns);

}  // namespace
