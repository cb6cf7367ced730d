// Reserved memory: every byte of the size is there to write, large pages or
// not, and a range that asks for them gets them where the system gives them.

#include "files/reserved_memory.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace mirabex::files {
namespace {

constexpr std::size_t kLarge = ReservedMemory::kLargePageSize;

// The kibibytes of large pages backing this process, where the system says.
long AnonymousLargePagesKiB() {
  std::ifstream status("/proc/self/smaps_rollup");
  std::string field;
  long kib = 0;
  while (status >> field) {
    if (field == "AnonHugePages:" && status >> kib) return kib;
  }
  return -1;
}

TEST(ReservedMemory, HoldsEveryByteOfItsSizeFromALargePageOn) {
  for (const std::size_t size : {std::size_t{1}, kLarge - 1, kLarge, 3 * kLarge + 4097}) {
    ReservedMemory memory(size);
    ASSERT_NE(memory.Data(), nullptr) << size;
    EXPECT_EQ(memory.Size(), size);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory.Data()) % kLarge, 0U);
    memory.PreferLargePages(0, size);
    memory.Populate(size / 2, size);
    std::fill_n(memory.Data(), size, 'x');
    EXPECT_EQ(memory.Data()[size - 1], 'x');
  }
  EXPECT_EQ(ReservedMemory(0).Data(), nullptr);
}

TEST(ReservedMemory, MovesItsReservationAlong) {
  ReservedMemory first(kLarge);
  char* const data = first.Data();
  ReservedMemory second = std::move(first);
  EXPECT_EQ(second.Data(), data);
  EXPECT_EQ(first.Data(), nullptr);
  first = std::move(second);
  EXPECT_EQ(first.Data(), data);
  EXPECT_EQ(first.Size(), kLarge);
}

TEST(ReservedMemory, ARangeFilledDenselyGetsLargePagesWhereTheSystemHasThem) {
  std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes((std::istreambuf_iterator<char>(mode)), std::istreambuf_iterator<char>());
  if (modes.find("[never]") != std::string::npos || AnonymousLargePagesKiB() < 0) {
    GTEST_SKIP() << "this system gives no large pages";
  }
  const long before = AnonymousLargePagesKiB();
  ReservedMemory memory(8 * kLarge);
  memory.PreferLargePages(0, memory.Size());
  std::fill_n(memory.Data(), memory.Size(), 'x');
  // The system may be short of them at the moment; one of eight is enough to show they were asked for.
  EXPECT_GE(AnonymousLargePagesKiB() - before, static_cast<long>(kLarge / 1024));
}

}  // namespace
}  // namespace mirabex::files
