// Reading the Windows key from a loaded source: the main window re-reads it on
// every mouse move, so it must cost microseconds. The baseline is reading it
// from the bundled sample; other sources are compared against it as ratios.

#include <benchmark/benchmark.h>

#include "registry/product_key_reader.h"
#include "registry/registry_source.h"

namespace {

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

}  // namespace
