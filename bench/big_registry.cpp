#include "bench/big_registry.h"

#include <cstdio>
#include <system_error>

#include "bench/child_process.h"
#include "tests/support/product_key_encoder.h"

namespace mirabex::bench {
namespace {

namespace fs = std::filesystem;

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string hex;
  for (const std::uint8_t byte : bytes) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", byte);
    hex += pair;
  }
  return hex;
}

BigRegistry Build() {
  const fs::path folder = MIRABEX_BENCH_DATA_DIR;
  const fs::path hive = folder / "big-software.hiv";
  const fs::path script = fs::path(MIRABEX_BENCH_SOURCE_DIR) / "make_big_software_hive.py";
  std::error_code error;
  // Kept while it is newer than the script that makes it.
  if (fs::exists(hive, error) && fs::last_write_time(hive, error) > fs::last_write_time(script, error)) {
    return {hive, {}};
  }
  fs::create_directories(folder, error);
  const fs::path building = folder / "big-software.hiv.part";
  const std::string productId = Hex(test::MakeDigitalProductId("BCDFG-HJKMP-QRTVW-XY234-6789B"));
  const ChildRun made =
      RunMeasured({"/usr/bin/python3", script.string(), (fs::path(MIRABEX_FIXTURES_DIR) / "hives" / "minimal").string(),
                   building.string(), productId});
  if (!made.ok) return {{}, "the big hive cannot be built (is python3-hivex installed?)"};
  fs::rename(building, hive, error);
  if (error) return {{}, "the big hive cannot be kept: " + error.message()};
  return {hive, {}};
}

}  // namespace

const BigRegistry& TheBigRegistry() {
  static const BigRegistry big = Build();
  return big;
}

}  // namespace mirabex::bench
