#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

namespace mirabex::test {

TempDir::TempDir() {
  std::random_device random;
  path_ =
      std::filesystem::temp_directory_path() / ("mirabex-test-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string MissingFixtures() {
  if (std::filesystem::is_directory(MIRABEX_FIXTURES_DIR)) return {};
  return "needs the shared fixtures at " MIRABEX_FIXTURES_DIR ", which this clone lacks";
}

std::filesystem::path CopyFixture(const std::string& relativePath, const std::filesystem::path& dir) {
  const std::filesystem::path source = std::filesystem::path(MIRABEX_FIXTURES_DIR) / relativePath;
  std::filesystem::path target = dir / source.filename();
  if (source.extension() == ".xz") {
    target.replace_extension();
    const std::string command = "xz -dc '" + source.string() + "' > '" + target.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  } else {
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
  }
  return target;
}

}  // namespace mirabex::test
