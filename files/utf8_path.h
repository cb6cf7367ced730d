#pragma once

// Paths the user gives are UTF-8 texts. On Windows the file system's names are
// UTF-16, and a path made from a plain string would take its bytes for
// characters of their own; this reads the text as UTF-8 everywhere.

#include <filesystem>
#include <string_view>

namespace mirabex::files {

std::filesystem::path PathFromUtf8(std::string_view utf8Path);

}  // namespace mirabex::files
