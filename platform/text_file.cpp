#include "platform/text_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/ansi_text.h"
#include "platform/file_in_folder.h"

namespace mirabex::platform {
namespace fs = std::filesystem;

files::FileReplaceResult WriteTextFile(const std::string& path, std::string_view ansiText) {
  const fs::path target = PathFromUtf8(path);
  // A read-only file stays as it is, as it would for a program writing into it.
  if (!files::CanReplace(target)) return {false, path + ": the file or its folder cannot be written"};
  return files::ReplaceFileWithBytes(target, ansiText);
}

files::FileReplaceResult WriteUtf8TextFile(const std::string& path, std::string_view utf8Text) {
  if (!ansi::IsRepresentable(utf8Text)) {
    return {false, path + ": the text holds a character that the ANSI code page cannot hold"};
  }
  return WriteTextFile(path, ansi::FromUtf8(utf8Text));
}

TextFileContent ReadTextFile(const std::string& path) {
  const fs::path source = PathFromUtf8(path);
  std::error_code error;
  const fs::file_status status = fs::status(source, error);
  if (error || !fs::exists(status)) return {false, {}, path + ": no such file"};
  if (!fs::is_regular_file(status)) return {false, {}, path + ": not a file"};
  const std::uintmax_t size = fs::file_size(source, error);
  if (error) return {false, {}, path + ": " + error.message()};
  if (size > kMaxTextFileBytes) {
    return {false, {}, path + ": larger than " + std::to_string(kMaxTextFileBytes) + " bytes"};
  }
  std::ifstream in(source, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
    return {false, {}, path + ": cannot be read"};
  }
  return {true, std::move(text), {}};
}

}  // namespace mirabex::platform
