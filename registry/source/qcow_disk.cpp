// The disk inside a QCOW or QCOW2 file, plain or compressed, read through
// libqcow, and through the backing file it names where it is an overlay.

#include <libqcow.h>

#include "files/whole_file.h"
#include "registry/source/layered_disk.h"

namespace mirabex::registry {
namespace {

std::uint64_t BigEndian(std::string_view bytes) {
  std::uint64_t value = 0;
  for (const char byte : bytes) value = value << 8 | static_cast<unsigned char>(byte);
  return value;
}

// Where the header names the backing file, in both versions: its offset and
// its size. The name lies in the file's first cluster, of at most 2 MiB.
constexpr std::size_t kBackingOffsetAt = 8;
constexpr std::size_t kBackingSizeAt = 16;
constexpr std::uint64_t kLargestCluster = 2u << 20;
constexpr std::uint64_t kLongestBackingName = 1023;

struct QcowFormat {
  using Handle = libqcow_file_t;
  using Error = libqcow_error_t;
  static constexpr int kOpenRead = LIBQCOW_OPEN_READ;
  static constexpr auto kInitialize = libqcow_file_initialize;
  static constexpr auto kOpen = libqcow_file_open;
  static constexpr auto kClose = libqcow_file_close;
  static constexpr auto kFree = libqcow_file_free;
  static constexpr auto kMediaSize = libqcow_file_get_media_size;
  static constexpr auto kRead = libqcow_file_read_buffer_at_offset;
  static constexpr auto kErrorSprint = libqcow_error_sprint;
  static constexpr auto kErrorFree = libqcow_error_free;
  static constexpr auto kSetParent = libqcow_file_set_parent_file;

  static std::string OpenedFurther(Handle*) { return {}; }

  // libqcow reads the backing file's name but does not tell it.
  static std::string ParentName(Handle*, const std::filesystem::path& file, std::string& name) {
    const files::FileContent header = files::ReadFileHead(file, kBackingSizeAt + 4);
    if (!header.ok || header.bytes.size() < kBackingSizeAt + 4) return "its header cannot be read";
    const std::uint64_t offset = BigEndian(std::string_view(header.bytes).substr(kBackingOffsetAt, 8));
    const std::uint64_t size = BigEndian(std::string_view(header.bytes).substr(kBackingSizeAt, 4));
    if (offset == 0) return {};
    if (size == 0 || size > kLongestBackingName || offset > kLargestCluster)
      return "its backing file's name is damaged";
    const files::FileContent named = files::ReadFileHead(file, offset + size);
    if (!named.ok || named.bytes.size() < offset + size) return "its backing file's name lies past its end";
    name = named.bytes.substr(offset, size);
    return {};
  }

  // An overlay records no more of its backing file than its name.
  static std::string Mismatch(Handle*, Handle*) { return {}; }
};

}  // namespace

std::unique_ptr<DiskReader> OpenQcowDisk(const std::string& file, std::string& error) {
  return OpenLayeredDisk<QcowFormat>(file, error);
}

}  // namespace mirabex::registry
