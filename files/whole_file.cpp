#include "files/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace mirabex::files {
namespace {

namespace fs = std::filesystem;

std::string CannotRead(const std::string& reason) { return "cannot be read (" + reason + ")"; }

// Empty when `file` is a regular file of at most `maxBytes`, its size then in
// `size`; else why not.
std::string CheckFile(const fs::path& file, std::uintmax_t maxBytes, std::uintmax_t& size) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (!fs::exists(status)) return "no such file or folder";
  if (error) return CannotRead(error.message());
  if (!fs::is_regular_file(status)) return "not a regular file";
  size = fs::file_size(file, error);
  if (error) return CannotRead(error.message());
  if (size > maxBytes) {
    return "too large (" + std::to_string(size) + " bytes, at most " + std::to_string(maxBytes) + ")";
  }
  return {};
}

// Reads `count` bytes at most of a regular file of at most `maxBytes`.
FileContent Read(const fs::path& file, std::uintmax_t maxBytes, std::size_t count) {
  std::uintmax_t size = 0;
  if (std::string why = CheckFile(file, maxBytes, size); !why.empty()) return {false, {}, why};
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

FileReading::FileReading(const fs::path& file, std::uintmax_t maxBytes) : maxBytes_(maxBytes) {
  if (error_ = CheckFile(file, maxBytes, size_); !error_.empty()) return;
  in_.open(file, std::ios::binary);
  if (!in_) error_ = CannotRead(std::generic_category().message(errno));
}

std::size_t FileReading::Read(char* into, std::size_t count) {
  if (!error_.empty() || !in_) return 0;
  in_.read(into, static_cast<std::streamsize>(count));
  if (in_.bad()) {
    error_ = CannotRead(std::generic_category().message(errno));
    return 0;
  }
  const auto got = static_cast<std::size_t>(in_.gcount());
  if (got > maxBytes_ - read_) {
    error_ = "too large (it grew past " + std::to_string(maxBytes_) + " bytes while it was read)";
    return 0;
  }
  read_ += got;
  return got;
}

std::string FileReading::ReadRestInPieces(const std::function<void(std::string_view piece)>& use) {
  std::string piece(kFilePieceSize, '\0');
  while (const std::size_t count = Read(piece.data(), piece.size())) use(std::string_view(piece.data(), count));
  return error_;
}

}  // namespace mirabex::files
