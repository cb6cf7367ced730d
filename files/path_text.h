#pragma once

// A path as text for messages: its bytes on systems that name files in
// bytes, UTF-8 of its wide name on Windows. Never fails, whatever the name.

#include <filesystem>
#include <string>

namespace mirabex::files {

inline std::string PathText(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
#else
  return path.string();
#endif
}

}  // namespace mirabex::files
