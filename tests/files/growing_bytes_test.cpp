// Bytes written at their end: what was written stays as it was, in order,
// whatever room they outgrow, and a view taken once they are written holds.

#include "files/growing_bytes.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace mirabex::files {
namespace {

TEST(GrowingBytes, KeepWhatWasWrittenThroughEveryMoveToLargerRoom) {
  for (const std::size_t capacity : {std::size_t{0}, std::size_t{5}, ReservedMemory::kLargePageSize + 1}) {
    GrowingBytes bytes(capacity);
    std::string expected;
    for (int i = 0; expected.size() < 3 * ReservedMemory::kLargePageSize; ++i) {
      const std::string piece = std::to_string(i) + std::string(static_cast<std::size_t>(i % 4000), static_cast<char>('a' + i % 26));
      if (i % 2 == 0) {
        ASSERT_TRUE(bytes.Append(piece));
      } else {
        char* const into = bytes.Extend(piece.size());
        ASSERT_NE(into, nullptr);
        std::memcpy(into, piece.data(), piece.size());
        bytes.Commit(piece.size());
      }
      expected += piece;
    }
    EXPECT_EQ(bytes.View(), expected) << capacity;
    bytes.DropFront(3);
    EXPECT_EQ(bytes.View(), std::string_view(expected).substr(3));
  }
  EXPECT_TRUE(GrowingBytes().Empty());
  EXPECT_TRUE(GrowingBytes().View().empty());
}

}  // namespace
}  // namespace mirabex::files
