// Reading a file whole: never past the caller's limit, whatever the file
// does while it is read.

#include "files/whole_file.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "tests/support/temp_dir.h"

namespace mirabex::files {
namespace {

TEST(WholeFile, AFileThatGrowsWhileItIsReadIsNotReadPastTheLimit) {
  test::TempDir dir;
  const std::filesystem::path file = dir / "growing";
  test::WriteFileBytes(file, std::string(2 * kFilePieceSize, 'a'));
  constexpr std::uintmax_t kLimit = 4 * kFilePieceSize;
  std::uintmax_t read = 0;
  FileReading reading(file, kLimit);
  const std::string error = reading.ReadRestInPieces(
      [&](std::string_view piece) {
        // Another process appends to the file while it is read.
        if (read == 0) {
          const std::string append =
              "head -c " + std::to_string(8 * kFilePieceSize) + " /dev/zero >> '" + file.string() + "'";
          ASSERT_EQ(std::system(append.c_str()), 0);
        }
        read += piece.size();
      });
  EXPECT_EQ(error, "too large (it grew past " + std::to_string(kLimit) + " bytes while it was read)");
  EXPECT_LE(read, kLimit);
}

}  // namespace
}  // namespace mirabex::files
