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
  const BigRegistry big{
      folder / "big-software.hiv", folder / "big-software-utf8.reg", folder / "big-software-utf16.reg", {}};
  const fs::path script = fs::path(MIRABEX_BENCH_SOURCE_DIR) / "make_big_software_hive.py";
  std::error_code error;
  // Kept while they are newer than the script that makes them; the hive is written last.
  if (fs::exists(big.hive, error) && fs::last_write_time(big.hive, error) > fs::last_write_time(script, error)) {
    return big;
  }
  fs::create_directories(folder, error);
  const fs::path building = folder / "big-software.hiv.part";
  const std::string productId = Hex(test::MakeDigitalProductId("BCDFG-HJKMP-QRTVW-XY234-6789B"));
  const ChildRun made =
      RunMeasured({"/usr/bin/python3", script.string(), (fs::path(MIRABEX_FIXTURES_DIR) / "hives" / "minimal").string(),
                   building.string(), big.regUtf8.string(), big.regUtf16.string(), productId});
  if (!made.ok) return {{}, {}, {}, "the big hive cannot be built (is python3-hivex installed?)"};
  fs::rename(building, big.hive, error);
  if (error) return {{}, {}, {}, "the big hive cannot be kept: " + error.message()};
  return big;
}

}  // namespace

const BigRegistry& TheBigRegistry() {
  static const BigRegistry big = Build();
  return big;
}

}  // namespace mirabex::bench
