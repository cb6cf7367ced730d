#include "files/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace mirabex::files {
namespace {

namespace fs = std::filesystem;

std::string CannotRead(const std::string& reason) { return "cannot be read (" + reason + ")"; }

// Reads `count` bytes at most of a regular file of at most `maxBytes`.
FileContent Read(const fs::path& file, std::uintmax_t maxBytes, std::size_t count) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (!fs::exists(status)) return {false, {}, "no such file or folder"};
  if (error) return {false, {}, CannotRead(error.message())};
  if (!fs::is_regular_file(status)) return {false, {}, "not a regular file"};
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) return {false, {}, CannotRead(error.message())};
  if (size > maxBytes) {
    return {false, {}, "too large (" + std::to_string(size) + " bytes, at most " + std::to_string(maxBytes) + ")"};
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return {false, {}, CannotRead(std::generic_category().message(errno))};
  std::string bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(size, count)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return {false, {}, CannotRead(std::generic_category().message(errno))};
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return {true, std::move(bytes), {}};
}

}  // namespace

FileContent ReadWholeFile(const fs::path& file, std::uintmax_t maxBytes) {
  return Read(file, maxBytes, static_cast<std::size_t>(std::min<std::uintmax_t>(maxBytes, SIZE_MAX)));
}

FileContent ReadFileHead(const fs::path& file, std::size_t count) { return Read(file, UINTMAX_MAX, count); }

}  // namespace mirabex::files
