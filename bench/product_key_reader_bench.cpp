// Reading the Windows key from a loaded source: the main window re-reads it on
// every mouse move, so it must cost microseconds. The baseline is reading it
// from the bundled sample; other sources are compared against it as ratios.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "registry/product_key_reader.h"
#include "registry/registry_source.h"
#include "tests/support/windows_hives.h"

namespace {

namespace fs = std::filesystem;

void ReadKeyFrom(benchmark::State& state, const std::string& source) {
  mirabex::registry::OpenedSource opened = mirabex::registry::OpenRegistrySource({source});
  if (!opened.registry) {
    state.SkipWithError(opened.error.c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(mirabex::registry::sGetXPCDKey(*opened.registry));
}

void BM_ReadWindowsKey_Sample(benchmark::State& state) { ReadKeyFrom(state, "demo"); }
BENCHMARK(BM_ReadWindowsKey_Sample);

// A Windows XP SOFTWARE hive, opened from its file.
void BM_ReadWindowsKey_Hive(benchmark::State& state) {
  const fs::path hive = fs::temp_directory_path() / ("mirabex-bench-" + std::to_string(::getpid()) + ".hiv");
  if (!mirabex::test::HiveOf(mirabex::test::XpSoftwareEntries()).Save(hive)) {
    state.SkipWithError("the hive cannot be built");
    return;
  }
  ReadKeyFrom(state, hive.string());
  fs::remove(hive);
}
BENCHMARK(BM_ReadWindowsKey_Hive);

}  // namespace
