#pragma once

// Replacing a file while one system call of the replacement fails: each
// platform's test program makes the call fail where the replacement reaches
// the system, and both check what is left and what the user is told.

#include <filesystem>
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

// Defined by each platform's test program: makes `call` fail, with the
// errno value `error` where the call sets one, until it is armed with None.
void ArmFault(FaultyCall call, int error);

// Replaces `file`, which holds "old", with "new" while `call` fails, the
// original kept first where `keepOriginal`; checks that the replacement
// fails, the old file stays whole and nothing of the attempt is left beside
// it. The error the replacement gave.
std::string ReplacementErrorUnderFault(const std::filesystem::path& file, FaultyCall call, int error,
                                       bool keepOriginal);

// The names of what `folder` holds.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

}  // namespace mirabex::test
