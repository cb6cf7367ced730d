#pragma once

// Reading a file whole, or its first bytes, the one way the program reads
// the files it is given. A named pipe or a device is refused before it is
// opened, since it would wait for a writer that never comes, and a file above
// the caller's limit is refused before it is read, so that a huge file given
// by mistake cannot stall the program.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace mirabex::files {

struct FileContent {
  bool ok = false;
  std::string bytes;  // empty unless ok
  std::string error;  // why not, for the user; the caller names the file
};

FileContent ReadWholeFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

// At most the first `count` bytes; fewer when the file is shorter.
FileContent ReadFileHead(const std::filesystem::path& file, std::size_t count);

inline constexpr std::size_t kFilePieceSize = 1 << 20;

// Reads a file as ReadWholeFile does, but hands it to `use` in pieces of
// kFilePieceSize bytes (the last one shorter), after telling `begin` its
// size, so that it is never held whole. The empty text, or why not.
std::string ReadFileInPieces(const std::filesystem::path& file, std::uintmax_t maxBytes,
                             const std::function<void(std::uintmax_t size)>& begin,
                             const std::function<void(std::string_view piece)>& use);

}  // namespace mirabex::files
