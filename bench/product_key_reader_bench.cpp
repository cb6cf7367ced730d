// Reading the Windows key from a loaded source: the main window re-reads it on
// every mouse move, so it must cost microseconds (target: at most 2 us on
// every source). The baseline is reading it from the bundled sample, measured
// in the same run; each source prints its ratio to it.

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "bench/big_registry.h"
#include "registry/keys/product_key_reader.h"
#include "registry/source/registry_source.h"
#include "tests/support/windows_hives.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBaselineReads = 20'000;

double SecondsPerRead(mirabex::registry::RegistryApi& registry) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kBaselineReads; ++i) benchmark::DoNotOptimize(mirabex::registry::sGetXPCDKey(registry));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kBaselineReads;
}

void ReadKeyFrom(benchmark::State& state, const std::string& source) {
  mirabex::registry::OpenedSource opened = mirabex::registry::OpenRegistrySource({source});
  mirabex::registry::OpenedSource sample = mirabex::registry::OpenRegistrySource({"demo"});
  if (!opened.registry) {
    state.SkipWithError(opened.error.c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(mirabex::registry::sGetXPCDKey(*opened.registry));
  state.counters["x_sample"] = SecondsPerRead(*opened.registry) / SecondsPerRead(*sample.registry);
}

// The Wine fixture's registry files, decompressed once into a folder of their
// own that is removed when the benchmarks end.
class WinePrefix {
 public:
  WinePrefix() {
    std::string folder = (fs::temp_directory_path() / "mirabex-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return;
    path_ = folder;
    for (const char* name : {"system.reg", "user.reg"}) {
      const fs::path source = fs::path(MIRABEX_FIXTURES_DIR) / "wine" / (std::string(name) + ".xz");
      const std::string command = "xz -dc '" + source.string() + "' > '" + (path_ / name).string() + "'";
      if (std::system(command.c_str()) != 0) error_ = "cannot decompress " + source.string();
    }
  }
  ~WinePrefix() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }

  const fs::path& Path() const { return path_; }
  const std::string& Error() const { return error_; }

 private:
  fs::path path_;
  std::string error_;
};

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

void BM_ReadWindowsKey_WinePrefix(benchmark::State& state) {
  static const WinePrefix prefix;
  if (!prefix.Error().empty()) {
    state.SkipWithError(prefix.Error().c_str());
    return;
  }
  ReadKeyFrom(state, prefix.Path().string());
}
BENCHMARK(BM_ReadWindowsKey_WinePrefix);

void BM_ReadWindowsKey_BigHive(benchmark::State& state) {
  const mirabex::bench::BigRegistry& big = mirabex::bench::TheBigRegistry();
  if (!big.error.empty()) {
    state.SkipWithError(big.error.c_str());
    return;
  }
  ReadKeyFrom(state, big.hive.string());
}
BENCHMARK(BM_ReadWindowsKey_BigHive);

}  // namespace
