#include "platform/file_in_folder.h"

#include "files/utf8_path.h"

namespace mirabex::platform {

std::string FileInFolder(std::string_view folder, std::string_view fileName) {
  const std::u8string joined = (files::PathFromUtf8(folder) / files::PathFromUtf8(fileName)).u8string();
  return std::string(joined.begin(), joined.end());
}

}  // namespace mirabex::platform
