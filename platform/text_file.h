#pragma once

// Whole text files of ANSI bytes: no byte-order mark, nothing added, nothing
// taken away. Paths are UTF-8, as the file system names them.

#include <cstddef>
#include <string>
#include <string_view>

#include "files/file_replace.h"

namespace mirabex::platform {

// A key report is a few hundred bytes; anything above this is not a text the
// program holds, and reading it could stall the window.
inline constexpr std::size_t kMaxTextFileBytes = 1 << 20;

// Creates or replaces the file with exactly these bytes. The new text goes to
// a file beside it that replaces the old one only when complete: on any
// failure the old file is untouched and the result is not ok.
files::FileReplaceResult WriteTextFile(const std::string& path, std::string_view ansiText);

// The same for a text as a window holds it: one with a character that the
// ANSI code page cannot hold is refused before anything is written.
files::FileReplaceResult WriteUtf8TextFile(const std::string& path, std::string_view utf8Text);

struct TextFileContent {
  bool ok = false;
  std::string text;   // ANSI bytes; empty unless ok
  std::string error;  // why not, for the user
};

// Reads the whole file. A missing, unreadable, non-regular or too large file
// is not ok and gives empty text, as an empty file does.
TextFileContent ReadTextFile(const std::string& path);

}  // namespace mirabex::platform
