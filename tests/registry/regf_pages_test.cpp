// The pages of a hive, checked as their cells are read: a page must name its
// own place and stay within the file, and one found damaged is named, the
// first in the file of those found, while the pages after it still read.

#include "registry/hive/regf_pages.h"

#include <gtest/gtest.h>
#include <string>

#include "core/little_endian.h"

namespace mirabex::registry {
namespace {

constexpr std::uint64_t kHeader = 0x1000;

// A hive's bytes with a page at each offset given, of the size given, each
// naming `named` as its place where that is not 0, and its own otherwise.
struct Page {
  std::uint32_t offset;
  std::uint32_t size;
  std::uint32_t named = 0;
};

std::string Hive(std::uint32_t fileSize, std::initializer_list<Page> pages) {
  std::string bytes(fileSize, '\0');
  for (const Page& page : pages) {
    bytes.replace(page.offset, 4, "hbin");
    PutLittleEndian(bytes, page.offset + 4,
              (page.named != 0 ? page.named : page.offset) - static_cast<std::uint32_t>(kHeader));
    PutLittleEndian(bytes, page.offset + 8, page.size);
  }
  return bytes;
}

RegfPages PagesOf(const std::string& bytes) {
  return RegfPages(bytes.size(), bytes.size(), [&bytes](std::uint64_t offset, std::size_t length) {
    return std::optional<std::string_view>(std::string_view(bytes).substr(offset, length));
  });
}

TEST(RegfPages, ChecksThePageOfACellAndNamesTheFirstDamagedOneInTheFile) {
  const struct {
    const char* name;
    std::string hive;
    std::uint64_t cell;
    bool sound;
    const char* damage;
  } cases[] = {
      {"a page of several blocks", Hive(0x5000, {{0x1000, 0x1000}, {0x2000, 0x3000}}), 0x4800, true, ""},
      {"a page naming another place", Hive(0x4000, {{0x1000, 0x1000}, {0x2000, 0x1000, 0x3000}, {0x3000, 0x1000}}),
       0x2100, false, "a page of it is damaged at offset 0x2000"},
      {"the page after a damaged one", Hive(0x4000, {{0x1000, 0x1000}, {0x2000, 0x1000, 0x3000}, {0x3000, 0x1000}}),
       0x3100, true, ""},
      {"a page past the file's end", Hive(0x3000, {{0x1000, 0x1000}, {0x2000, 0x4000}}), 0x2100, false,
       "a page of it is damaged at offset 0x2000"},
      {"a page of no size", Hive(0x3000, {{0x1000, 0x1000}, {0x2000, 0}}), 0x2100, false,
       "a page of it is damaged at offset 0x2000"},
      {"no first page", Hive(0x3000, {{0x2000, 0x1000}}), 0x1100, false, "a page of it is damaged at offset 0x1000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RegfPages pages = PagesOf(c.hive);
    EXPECT_EQ(pages.Sound(c.cell), c.sound);
    EXPECT_EQ(pages.Sound(c.cell), c.sound);  // as it was found the first time
    EXPECT_EQ(pages.Damage(), c.damage);
  }

  const std::string twice = Hive(0x6000, {{0x1000, 0x1000}, {0x3000, 0x1000}, {0x5000, 0x1000}});
  RegfPages pages = PagesOf(twice);
  EXPECT_FALSE(pages.Sound(0x4100));
  EXPECT_EQ(pages.Damage(), "a page of it is damaged at offset 0x4000");
  pages.CheckEvery();
  EXPECT_EQ(pages.Damage(), "a page of it is damaged at offset 0x2000");
}

}  // namespace
}  // namespace mirabex::registry
