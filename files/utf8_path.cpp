#include "files/utf8_path.h"

#include <string>

namespace mirabex::files {

std::filesystem::path PathFromUtf8(std::string_view utf8Path) {
  return std::filesystem::path(std::u8string(utf8Path.begin(), utf8Path.end()));
}

}  // namespace mirabex::files
