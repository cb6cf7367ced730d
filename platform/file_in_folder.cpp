#include "platform/file_in_folder.h"

namespace mirabex::platform {

std::filesystem::path PathFromUtf8(std::string_view utf8Path) {
  return std::filesystem::path(std::u8string(utf8Path.begin(), utf8Path.end()));
}

std::string FileInFolder(std::string_view folder, std::string_view fileName) {
  const std::u8string joined = (PathFromUtf8(folder) / PathFromUtf8(fileName)).u8string();
  return std::string(joined.begin(), joined.end());
}

}  // namespace mirabex::platform
