// Opening a big hive as the user does, from the command line, beside baselines measured in the same run: reglookup listing
// Microsoft\Office of the hive (a full scan of the file) and reading the
// source file once (the cache floor). Targets: what the main window shows
// (the report without its Office products) in at most 5 ms and at most
// 8 MiB beyond the pages of the hive it reads, whatever the hive's size; the
// Office search, end to end and as part of the whole report, in at most
// 0.03 x reglookup on the same hive (text_source_bench.cpp measures the
// hive's .reg exports). The hive's figures are also
// measured at three sizes, the Office subtree the same in each, for their
// growth (the *_Growth benchmarks). Memory is each program's own peak.
// Reading the owner shows what opening the hive costs by itself. With MIRABEX_BASELINE_CLI naming another
// build of mirabex-cli (an older one, say), that build is measured too, side
// by side in the same run.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/big_registry.h"
#include "bench/child_process.h"
#include "bench/office_search_command.h"

namespace {

namespace fs = std::filesystem;
using Best = mirabex::bench::BestRun;
using mirabex::bench::ChildRun;
using mirabex::bench::RunMeasured;

std::vector<std::string> ReportCommand(const std::string& cli, const fs::path& hive) {
  return {cli, "report", "--source", hive.string()};
}

std::vector<std::string> ReportWithoutOfficeCommand(const std::string& cli, const fs::path& hive) {
  return {cli, "report", "--no-office", "--source", hive.string()};
}

// Opening the hive and reading the two owner values: what opening costs.
std::vector<std::string> OwnerCommand(const std::string& cli, const fs::path& hive) {
  return {cli, "owner", "--source", hive.string()};
}

std::vector<std::string> OfficeSearchCommand(const std::string& cli, const fs::path& hive) {
  return mirabex::bench::OfficeSearchCommand(cli, hive.string());
}

using Command = std::vector<std::string> (*)(const std::string&, const fs::path&);

// Each iteration runs the command on `source` and both baselines once; the
// iteration's time is the command's, and the counters give the best of each
// and the ratios.
void MeasureAgainstBaselines(benchmark::State& state, const std::string& cli, Command command,
                             fs::path mirabex::bench::BigRegistry::*source, const char* target) {
  const mirabex::bench::BigRegistry& big = mirabex::bench::TheBigRegistry();
  if (!big.error.empty()) {
    state.SkipWithError(big.error.c_str());
    return;
  }
  const fs::path& file = big.*source;
  const double fileMiB = static_cast<double>(fs::file_size(file)) / (1 << 20);
  Best ours, reglookup, read;
  for (auto _ : state) {
    const ChildRun run = RunMeasured(command(cli, file));
    const ChildRun listed = RunMeasured({"reglookup", "-H", "-p", "/Microsoft/Office", big.hive.string()});
    const ChildRun cat = RunMeasured({"cat", file.string()});
    if (!run.ok || !listed.ok || !cat.ok) {
      state.SkipWithError(!run.ok ? "the command failed" : "reglookup or cat failed (apt-get install reglookup)");
      return;
    }
    state.SetIterationTime(run.seconds);
    ours.Add(run);
    reglookup.Add(listed);
    read.Add(cat);
  }
  state.counters["ms"] = ours.seconds * 1000;
  state.counters["ms_per_MB"] = ours.seconds * 1000 / (fileMiB * (1 << 20) / 1e6);
  state.counters["reglookup_ms"] = reglookup.seconds * 1000;
  state.counters["read_ms"] = read.seconds * 1000;
  state.counters["x_reglookup"] = ours.seconds / reglookup.seconds;
  state.counters["x_read"] = ours.seconds / read.seconds;
  state.counters["peak_MiB"] = ours.peakMiB;
  state.counters["beyond_file_MiB"] = ours.peakMiB - fileMiB;
  state.counters["peak_x_file"] = ours.peakMiB / fileMiB;
  state.counters["reglookup_peak_MiB"] = reglookup.peakMiB;
  state.SetLabel(target);
}

using Big = mirabex::bench::BigRegistry;

void BM_ReportWithoutOffice_BigHive(benchmark::State& state) {
  MeasureAgainstBaselines(state, MIRABEX_CLI, ReportWithoutOfficeCommand, &Big::hive, "target: ms <= 5");
}
BENCHMARK(BM_ReportWithoutOffice_BigHive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole report runs the Office search over 30,000 keys, so it has the search's target.
void BM_Report_BigHive(benchmark::State& state) {
  MeasureAgainstBaselines(state, MIRABEX_CLI, ReportCommand, &Big::hive, "target: x_reglookup <= 0.03");
}
BENCHMARK(BM_Report_BigHive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Owner_BigHive(benchmark::State& state) {
  MeasureAgainstBaselines(state, MIRABEX_CLI, OwnerCommand, &Big::hive,
                          "the cost of opening: the report's target, ms <= 5");
}
BENCHMARK(BM_Owner_BigHive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OfficeSearch_BigHive(benchmark::State& state) {
  MeasureAgainstBaselines(state, MIRABEX_CLI, OfficeSearchCommand, &Big::hive, "target: x_reglookup <= 0.03");
}
BENCHMARK(BM_OfficeSearch_BigHive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The hive sizes every hive figure is measured at: the same Office subtree
// and Windows keys with a third of the other keys, the big hive, and the big
// hive padded with empty pages to four times its size.
struct HiveSize {
  const char* name;
  fs::path Big::*hive;
};
constexpr HiveSize kHiveSizes[] = {{"third", &Big::thirdHive}, {"big", &Big::hive}, {"4x", &Big::paddedHive}};

// Each iteration runs the command and reglookup on every size once, and the
// program doing nothing (its version) for the memory its start takes; the
// iteration's time is the command's on the largest hive. For each size the
// counters give the best time, its ratio to reglookup's best on the same
// file and the peak beyond the start's; `growth` is the ratio of the largest
// hive's time to the smallest's, 1 where the cost does not grow with the
// file, and `x_reglookup_worst` the highest ratio of all sizes.
void MeasureGrowth(benchmark::State& state, const std::string& cli, Command command, const char* target) {
  const Big& big = mirabex::bench::TheBigRegistry();
  if (!big.error.empty()) {
    state.SkipWithError(big.error.c_str());
    return;
  }
  constexpr std::size_t kSizes = std::size(kHiveSizes);
  Best ours[kSizes], reglookup[kSizes], start;
  for (auto _ : state) {
    start.Add(RunMeasured({cli, "--version"}));
    for (std::size_t size = 0; size < kSizes; ++size) {
      const fs::path& file = big.*kHiveSizes[size].hive;
      const ChildRun run = RunMeasured(command(cli, file));
      const ChildRun listed = RunMeasured({"reglookup", "-H", "-p", "/Microsoft/Office", file.string()});
      if (!run.ok || !listed.ok) {
        state.SkipWithError(!run.ok ? "the command failed" : "reglookup failed (apt-get install reglookup)");
        return;
      }
      if (size + 1 == kSizes) state.SetIterationTime(run.seconds);
      ours[size].Add(run);
      reglookup[size].Add(listed);
    }
  }
  double worst = 0;
  for (std::size_t size = 0; size < kSizes; ++size) {
    const std::string name = kHiveSizes[size].name;
    const double ratio = ours[size].seconds / reglookup[size].seconds;
    worst = std::max(worst, ratio);
    state.counters["ms_" + name] = ours[size].seconds * 1000;
    state.counters["x_reglookup_" + name] = ratio;
    state.counters["beyond_start_MiB_" + name] = ours[size].peakMiB - start.peakMiB;
    state.counters["file_MiB_" + name] = static_cast<double>(fs::file_size(big.*kHiveSizes[size].hive)) / (1 << 20);
  }
  state.counters["growth"] = ours[kSizes - 1].seconds / ours[0].seconds;
  state.counters["x_reglookup_worst"] = worst;
  state.counters["start_peak_MiB"] = start.peakMiB;
  state.SetLabel(target);
}

void BM_ReportWithoutOffice_Growth(benchmark::State& state) {
  MeasureGrowth(state, MIRABEX_CLI, ReportWithoutOfficeCommand,
                "target: ms <= 5 at every size, growth about 1, beyond_start_MiB <= 8 beyond the pages read");
}
BENCHMARK(BM_ReportWithoutOffice_Growth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_Report_Growth(benchmark::State& state) {
  MeasureGrowth(state, MIRABEX_CLI, ReportCommand, "target: x_reglookup_worst <= 0.03, growth about 1");
}
BENCHMARK(BM_Report_Growth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OfficeSearch_Growth(benchmark::State& state) {
  MeasureGrowth(state, MIRABEX_CLI, OfficeSearchCommand, "target: x_reglookup_worst <= 0.03, growth about 1");
}
BENCHMARK(BM_OfficeSearch_Growth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The other build to measure side by side; none, and the benchmark
// skipped, when none is named.
const char* BaselineCliOrSkip(benchmark::State& state) {
  const char* cli = std::getenv("MIRABEX_BASELINE_CLI");
  if (cli && *cli) return cli;
  state.SkipWithError("set MIRABEX_BASELINE_CLI to another build's mirabex-cli to measure it side by side");
  return nullptr;
}

// The same on another build, when one is named.
void BaselineCli(benchmark::State& state, Command command, fs::path Big::*source) {
  if (const char* cli = BaselineCliOrSkip(state)) {
    MeasureAgainstBaselines(state, cli, command, source, "another build, for comparison");
  }
}

void BM_ReportWithoutOffice_Growth_BaselineCli(benchmark::State& state) {
  if (const char* cli = BaselineCliOrSkip(state)) {
    MeasureGrowth(state, cli, ReportWithoutOfficeCommand, "another build, for comparison");
  }
}
BENCHMARK(BM_ReportWithoutOffice_Growth_BaselineCli)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_Report_Growth_BaselineCli(benchmark::State& state) {
  if (const char* cli = BaselineCliOrSkip(state))
    MeasureGrowth(state, cli, ReportCommand, "another build, for comparison");
}
BENCHMARK(BM_Report_Growth_BaselineCli)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OfficeSearch_Growth_BaselineCli(benchmark::State& state) {
  if (const char* cli = BaselineCliOrSkip(state)) {
    MeasureGrowth(state, cli, OfficeSearchCommand, "another build, for comparison");
  }
}
BENCHMARK(BM_OfficeSearch_Growth_BaselineCli)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Report_BigHive_BaselineCli(benchmark::State& state) { BaselineCli(state, ReportCommand, &Big::hive); }
BENCHMARK(BM_Report_BigHive_BaselineCli)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Owner_BigHive_BaselineCli(benchmark::State& state) { BaselineCli(state, OwnerCommand, &Big::hive); }
BENCHMARK(BM_Owner_BigHive_BaselineCli)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OfficeSearch_BigHive_BaselineCli(benchmark::State& state) {
  BaselineCli(state, OfficeSearchCommand, &Big::hive);
}
BENCHMARK(BM_OfficeSearch_BigHive_BaselineCli)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
