#include "tests/files/replace_under_fault.h"

#include <atomic>
#include <gtest/gtest.h>

#include "files/file_replace.h"
#include "tests/support/temp_dir.h"

namespace mirabex::test {
namespace {

namespace fs = std::filesystem;

std::atomic<FaultyCall> armedCall{FaultyCall::None};
std::atomic<int> armedError{0};

class ArmedFault {
 public:
  ArmedFault(FaultyCall call, int error) {
    armedError = error;
    armedCall = call;
  }
  ~ArmedFault() { armedCall = FaultyCall::None; }
  ArmedFault(const ArmedFault&) = delete;
  ArmedFault& operator=(const ArmedFault&) = delete;
};

}  // namespace

std::optional<int> ArmedError(FaultyCall call) {
  if (call == FaultyCall::None || armedCall.load() != call) return std::nullopt;
  return armedError.load();
}

void ExpectReplacementUnderFault(const FaultyStep& fault,
                                 const std::function<std::string(const fs::path& file)>& expectedError) {
  SCOPED_TRACE(fault.step);
  const TempDir dir;
  const fs::path file = dir / "system.reg";
  WriteFileBytes(file, "old");
  files::FileReplaceResult result;
  {
    const ArmedFault armed(fault.call, fault.error);
    result = files::ReplaceFileWithBytes(file, "new", {files::DigestOf("old"), fault.keepOriginal, {}});
  }
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, expectedError(file));
  EXPECT_EQ(ReadFileBytes(file), "old");
  EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"system.reg"});
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

}  // namespace mirabex::test
