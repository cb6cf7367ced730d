#pragma once

#include <filesystem>
#include <string>

namespace mirabex::test {

// A fresh folder removed with everything in it when the test ends.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// Why the shared fixtures folder (registry files made by others, beside the
// clone) cannot be used; empty when it is there.
std::string MissingFixtures();

// Skips the running test, saying why, when it cannot have the shared fixtures.
#define MIRABEX_SKIP_WITHOUT_FIXTURES() \
  if (const std::string missing = ::mirabex::test::MissingFixtures(); !missing.empty()) GTEST_SKIP() << missing

// A fixture from the shared fixtures folder, decompressed into `dir` when it is
// an .xz file. Returns the path of the copy.
std::filesystem::path CopyFixture(const std::string& relativePath, const std::filesystem::path& dir);

}  // namespace mirabex::test
