#pragma once

// Reading a file whole, or its first bytes, the one way the program reads
// the files it is given. A named pipe or a device is refused before it is
// opened, since it would wait for a writer that never comes, and a file above
// the caller's limit is refused before it is read, so that a huge file given
// by mistake cannot stall the program.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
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

// A regular file of at most `maxBytes`, opened to be read from its start
// into memory the caller chooses. The bytes are counted as they come: a file
// that grows while it is read is not read past the limit.
class FileReading {
 public:
  FileReading(const std::filesystem::path& file, std::uintmax_t maxBytes);

  // Why the file cannot be read, or why the last Read failed; empty while it can be read.
  const std::string& Error() const { return error_; }
  // Its size as it was opened.
  std::uintmax_t Size() const { return size_; }
  // Reads at most `count` bytes into `into`: how many, 0 at the end and on an error.
  std::size_t Read(char* into, std::size_t count);
  // Reads the rest and hands it to `use` in pieces of kFilePieceSize bytes
  // (the last one shorter), so that it is never held whole. The empty text,
  // or why not.
  std::string ReadRestInPieces(const std::function<void(std::string_view piece)>& use);

 private:
  std::ifstream in_;
  std::uintmax_t maxBytes_ = 0;
  std::uintmax_t size_ = 0;
  std::uintmax_t read_ = 0;
  std::string error_;
};

}  // namespace mirabex::files
