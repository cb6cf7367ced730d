// A hive's file read as it is used: a scattered reading reads only the pages
// it asks for, a dense one reads the rest of its large page and the next one
// in one read each, and a file cut short under such a read is taken for
// changed.

#include "registry/hive/hive_file.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "files/reserved_memory.h"
#include "tests/support/temp_dir.h"

namespace mirabex::registry {
namespace {

constexpr std::size_t kPage = 16 << 10;
constexpr std::size_t kLarge = files::ReservedMemory::kLargePageSize;

std::string Numbered(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t at = 0; at < size; ++at) bytes[at] = static_cast<char>('a' + at / kPage % 26);
  return bytes;
}

struct Reads {
  std::vector<std::pair<std::uint64_t, std::size_t>> made;
};

HiveFile Counted(const std::string& bytes, Reads& reads) {
  return HiveFile(bytes.size(), [&bytes, &reads](std::uint64_t offset, std::size_t length, char* into) {
    reads.made.emplace_back(offset, length);
    bytes.copy(into, length, offset);
    return true;
  });
}

TEST(HiveFile, ReadsByTheLargePageOnlyWhereTheReadingIsDense) {
  const std::string bytes = Numbered(4 * kLarge + kPage / 2);
  Reads reads;
  HiveFile file = Counted(bytes, reads);

  // One page in each large page, and each read alone.
  for (std::size_t large = 0; large < 4; ++large) ASSERT_TRUE(file.Load(large * kLarge + 10, 1));
  EXPECT_EQ(reads.made.size(), 4u);
  for (const auto& [offset, length] : reads.made) EXPECT_EQ(length, kPage);

  // A stretch of two pages, in one read, then a quarter of the first large page.
  reads.made.clear();
  ASSERT_TRUE(file.Load(kPage - 1, 2));
  EXPECT_EQ(reads.made, (std::vector<std::pair<std::uint64_t, std::size_t>>{{kPage, kPage}}));
  for (std::size_t page = 2; page < kLarge / kPage / 4; ++page) ASSERT_TRUE(file.Load(page * kPage, kPage));

  // Read densely, the rest of the first large page comes in one read.
  reads.made.clear();
  ASSERT_TRUE(file.Load(kLarge - 1, 1));
  EXPECT_EQ(reads.made, (std::vector<std::pair<std::uint64_t, std::size_t>>{{kLarge / 4, kLarge * 3 / 4}}));

  // The second large page was read in already; the last, partly past the file, is read whole after the fourth.
  reads.made.clear();
  ASSERT_TRUE(file.Load(kLarge + kPage * 3, 1));
  EXPECT_EQ(reads.made, (std::vector<std::pair<std::uint64_t, std::size_t>>{{kLarge + kPage * 3, kPage}}));
  for (std::size_t page = 0; page < kLarge / kPage / 4; ++page) ASSERT_TRUE(file.Load(3 * kLarge + page * kPage, 1));
  reads.made.clear();
  ASSERT_TRUE(file.Load(4 * kLarge + 1, 1));
  EXPECT_EQ(reads.made, (std::vector<std::pair<std::uint64_t, std::size_t>>{{4 * kLarge, kPage / 2}}));

  // A large page not yet touched beside a dense one comes in one read, all of it.
  HiveFile dense = Counted(bytes, reads);
  for (std::size_t page = 0; page < kLarge / kPage / 4; ++page) ASSERT_TRUE(dense.Load(page * kPage, 1));
  reads.made.clear();
  ASSERT_TRUE(dense.Load(kLarge + kLarge / 2, 1));
  EXPECT_EQ(reads.made, (std::vector<std::pair<std::uint64_t, std::size_t>>{{kLarge, kLarge}}));
  EXPECT_EQ(dense.Bytes().substr(kLarge, kLarge), std::string_view(bytes).substr(kLarge, kLarge));
}

TEST(HiveFile, AFileCutShortUnderAWholeReadIsTakenForChanged) {
  test::TempDir dir;
  const std::filesystem::path path = dir.Path() / "hive";
  test::WriteFileBytes(path, Numbered(3 * kLarge));
  HiveFile file(path);
  for (std::size_t page = 0; page < kLarge / kPage / 4; ++page) ASSERT_TRUE(file.Load(page * kPage, 1));
  std::filesystem::resize_file(path, kLarge + kLarge / 2);
  EXPECT_FALSE(file.Load(kLarge + 1, 1));
  EXPECT_TRUE(file.Changed());
  EXPECT_FALSE(file.Load(0, 1));
}

}  // namespace
}  // namespace mirabex::registry
