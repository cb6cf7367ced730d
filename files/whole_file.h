#pragma once

// Reading a file whole, or its first bytes, the one way the program reads
// the files it is given. A named pipe or a device is refused before it is
// opened, since it would wait for a writer that never comes, and a file above
// the caller's limit is refused before it is read, so that a huge file given
// by mistake cannot stall the program.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace mirabex::files {

struct FileContent {
  bool ok = false;
  std::string bytes;  // empty unless ok
  std::string error;  // why not, for the user; the caller names the file
};

FileContent ReadWholeFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

// At most the first `count` bytes; fewer when the file is shorter.
FileContent ReadFileHead(const std::filesystem::path& file, std::size_t count);

}  // namespace mirabex::files
