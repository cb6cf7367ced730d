#include "tests/files/replace_under_fault.h"

#include <gtest/gtest.h>

#include "files/file_replace.h"
#include "tests/support/temp_dir.h"

namespace mirabex::test {
namespace {

namespace fs = std::filesystem;

class ArmedFault {
 public:
  ArmedFault(FaultyCall call, int error) { ArmFault(call, error); }
  ~ArmedFault() { ArmFault(FaultyCall::None, 0); }
  ArmedFault(const ArmedFault&) = delete;
  ArmedFault& operator=(const ArmedFault&) = delete;
};

}  // namespace

std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

std::string ReplacementErrorUnderFault(const fs::path& file, FaultyCall call, int error, bool keepOriginal) {
  WriteFileBytes(file, "old");
  files::FileReplaceResult result;
  {
    const ArmedFault armed(call, error);
    result = files::ReplaceFileWithBytes(file, "new", {files::DigestOf("old"), keepOriginal, {}});
  }
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(ReadFileBytes(file), "old");
  EXPECT_EQ(FolderEntries(file.parent_path()), std::vector<std::string>{file.filename().string()});
  return result.error;
}

}  // namespace mirabex::test
