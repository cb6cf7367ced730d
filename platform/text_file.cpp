#include "platform/text_file.h"

#include <filesystem>

#include "core/ansi_text.h"
#include "files/utf8_path.h"
#include "files/whole_file.h"

namespace mirabex::platform {
namespace fs = std::filesystem;

files::FileReplaceResult WriteTextFile(const std::string& path, std::string_view ansiText) {
  const fs::path target = files::PathFromUtf8(path);
  // A read-only file stays as it is, as it would for a program writing into it.
  if (!files::CanReplace(target)) return {false, path + ": the file or its folder cannot be written", {}};
  return files::ReplaceFileWithBytes(target, ansiText);
}

files::FileReplaceResult WriteUtf8TextFile(const std::string& path, std::string_view utf8Text) {
  if (!ansi::IsRepresentable(utf8Text)) {
    return {false, path + ": the text holds a character that the ANSI code page cannot hold", {}};
  }
  return WriteTextFile(path, ansi::FromUtf8(utf8Text));
}

TextFileContent ReadTextFile(const std::string& path) {
  files::FileContent read = files::ReadWholeFile(files::PathFromUtf8(path), kMaxTextFileBytes);
  if (!read.ok) return {false, {}, path + ": " + read.error};
  return {true, std::move(read.bytes), {}};
}

}  // namespace mirabex::platform
