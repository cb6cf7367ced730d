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

// A fixture from the shared fixtures folder, decompressed into `dir` when it is
// an .xz file. Returns the path of the copy.
std::filesystem::path CopyFixture(const std::string& relativePath, const std::filesystem::path& dir);

}  // namespace mirabex::test
