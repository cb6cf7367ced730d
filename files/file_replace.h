#pragma once

// Replacing a file so that a crash, a full disk or a vanished folder leaves
// either the old file whole or the new one whole, never half of either.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace mirabex::files {

struct FileReplaceResult {
  bool ok = false;
  std::string error;  // why not, for the user
};

// Writes the new content to a temporary file beside `target` with `writeTo`
// (given the temporary path; it returns false with a reason on failure),
// flushes it to disk, and renames it over `target`. The temporary file is
// removed on any failure. Keeps the permissions of an existing target.
FileReplaceResult ReplaceFile(const std::filesystem::path& target,
                              const std::function<bool(const std::filesystem::path& temporary, std::string& error)>& writeTo);

// The same for plain bytes.
FileReplaceResult ReplaceFileWithBytes(const std::filesystem::path& target, std::string_view bytes);

// Before the first write to a user's file, keeps a copy of the original beside
// it ("NAME.mirabex-original"); an existing copy is never overwritten.
FileReplaceResult KeepOriginalOnce(const std::filesystem::path& target);

std::filesystem::path OriginalCopyPath(const std::filesystem::path& target);

// True when the current user may replace `target` (write the file and its
// folder). A file without any write permission bit counts as read-only for
// everyone, root included: someone marked it so on purpose, as Windows' own
// read-only attribute, which holds for administrators too.
bool CanReplace(const std::filesystem::path& target);

}  // namespace mirabex::files
