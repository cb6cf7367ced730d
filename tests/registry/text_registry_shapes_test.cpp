// Hostile shapes of a registry text file: one key holding very many values,
// keys in descending order. Loading one and writing to it costs about what a
// file of ordinary shape of that size costs, measured beside it in the same
// test.

#include <ctime>
#include <functional>
#include <gtest/gtest.h>

#include "registry/api/registry_path.h"
#include "registry/source/registry_source.h"
#include "tests/support/registry_dump.h"
#include "tests/support/temp_dir.h"

namespace mirabex::registry {
namespace {

namespace fs = std::filesystem;

// Far above what the noise of a shared machine gives, far below what a
// cost growing with the square of the size gives at these sizes.
constexpr double kMaxRatio = 6.0;

std::string Numbered(std::size_t n) {
  std::string digits = std::to_string(n);
  return std::string(6 - digits.size(), '0') + digits;
}

struct Shape {
  std::string bytes;
  std::string keyWritten;  // full path of the key whose value is written
};

// Processor time, not wall time: how long the disk takes to flush the
// written file is none of the shape's doing.
double ProcessorSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Loads the file, reads every key and value (keys are read when first used,
// so both shapes do the same work only when all are), and writes one value;
// the best of three runs, in seconds.
double SecondsToLoadAndWrite(const Shape& shape) {
  test::TempDir dir;
  const fs::path file = dir / "shape.reg";
  test::WriteFileBytes(file, shape.bytes);
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    const double start = ProcessorSeconds();
    {
      OpenedSource source = OpenRegistrySource({file.string()});
      EXPECT_TRUE(source.registry) << source.error;
      if (!source.registry) return best;
      EXPECT_FALSE(test::DumpRegistry(*source.registry, kHkeyLocalMachine, "S").empty());
      EXPECT_TRUE(WriteRegistryString(*source.registry, shape.keyWritten, "written", std::to_string(run), 0, {}));
    }
    best = std::min(best, ProcessorSeconds() - start);
  }
  return best;
}

Shape Keys(std::size_t count, std::size_t valuesPerKey, bool descending) {
  Shape shape{"REGEDIT4\r\n", "HKEY_LOCAL_MACHINE\\S\\K" + Numbered(0)};
  for (std::size_t i = 0; i < count; ++i) {
    shape.bytes += "\r\n[HKEY_LOCAL_MACHINE\\S\\K" + Numbered(descending ? count - 1 - i : i) + "]\r\n";
    for (std::size_t v = 0; v < valuesPerKey; ++v) shape.bytes += "\"v" + Numbered(v) + "\"=\"x\"\r\n";
  }
  return shape;
}

void ExpectAboutAsCheapAs(const Shape& hostile, const Shape& baseline) {
  const double hostileSeconds = SecondsToLoadAndWrite(hostile);
  const double baselineSeconds = SecondsToLoadAndWrite(baseline);
  EXPECT_LT(hostileSeconds, kMaxRatio * baselineSeconds)
      << hostileSeconds << " s against " << baselineSeconds << " s for a file of ordinary shape";
}

TEST(TextRegistryShapes, ManyValuesInOneKeyCostAboutWhatTheyCostSpreadOverKeys) {
  ExpectAboutAsCheapAs(Keys(1, 20000, false), Keys(2000, 10, false));
}

TEST(TextRegistryShapes, KeysInDescendingOrderCostWhatTheyCostInOrder) {
  ExpectAboutAsCheapAs(Keys(100000, 0, true), Keys(100000, 0, false));
}

}  // namespace
}  // namespace mirabex::registry
