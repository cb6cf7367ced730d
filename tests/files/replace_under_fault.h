#pragma once

// Replacing a file while one system call of the replacement fails: each
// platform's test program makes the call fail where the replacement reaches
// the system, and both check what is left and what the user is told.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mirabex::test {

enum class FaultyCall {
  None,
  Write,                 // of a plain file's bytes: the new content's, or the original's copy
  Flush,                 // of a written file to disk
  RenameOver,            // of the new content over the file
  RenameWhereNothingIs,  // of the original's copy to its own name
};

// The errno value `call` is to fail with while a replacement below runs;
// none when it is to succeed. Each platform's test program asks where the
// replacement reaches the system.
std::optional<int> ArmedError(FaultyCall call);

// A step of a replacement made to fail.
struct FaultyStep {
  const char* step;
  FaultyCall call;
  int error;          // the errno value it fails with, where it sets one
  bool keepOriginal;  // the copy of the original is made first, and meets the fault first
};

// Replaces a file of a fresh folder, which holds "old", with "new" while
// the step fails; checks that the replacement fails with
// `expectedError(file)`, the old file stays whole and nothing of the attempt
// is left beside it.
void ExpectReplacementUnderFault(const FaultyStep& fault,
                                 const std::function<std::string(const std::filesystem::path& file)>& expectedError);

// The names of what `folder` holds.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

}  // namespace mirabex::test
