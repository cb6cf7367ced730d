// The disk inside a VHD (fixed, dynamic or differencing) or a VHDX file,
// read through libvhdi, and through its parent where it is a differencing one.

#include <libvhdi.h>

#include "registry/source/layered_disk.h"

namespace mirabex::registry {
namespace {

constexpr std::size_t kGuidSize = 16;

struct VhdiFormat {
  using Handle = libvhdi_file_t;
  using Error = libvhdi_error_t;
  static constexpr int kOpenRead = LIBVHDI_OPEN_READ;
  static constexpr auto kInitialize = libvhdi_file_initialize;
  static constexpr auto kOpen = libvhdi_file_open;
  static constexpr auto kClose = libvhdi_file_close;
  static constexpr auto kFree = libvhdi_file_free;
  static constexpr auto kMediaSize = libvhdi_file_get_media_size;
  static constexpr auto kRead = libvhdi_file_read_buffer_at_offset;
  static constexpr auto kErrorSprint = libvhdi_error_sprint;
  static constexpr auto kErrorFree = libvhdi_error_free;
  static constexpr auto kSetParent = libvhdi_file_set_parent_file;

  static std::string OpenedFurther(Handle*) { return {}; }

  static std::string ParentName(Handle* file, const std::filesystem::path&, std::string& name) {
    libvhdi_error_t* error = nullptr;
    std::uint32_t type = 0;
    if (libvhdi_file_get_disk_type(file, &type, &error) != 1) return LibraryError<VhdiFormat>(error);
    if (type != LIBVHDI_DISK_TYPE_DIFFERENTIAL) return {};
    std::size_t size = 0;
    if (libvhdi_file_get_utf8_parent_filename_size(file, &size, &error) != 1 || size == 0) {
      return error ? LibraryError<VhdiFormat>(error) : "a differencing disk that names no parent";
    }
    std::string utf8(size, '\0');
    if (libvhdi_file_get_utf8_parent_filename(file, reinterpret_cast<std::uint8_t*>(utf8.data()), size, &error) != 1) {
      return LibraryError<VhdiFormat>(error);
    }
    name = utf8.c_str();
    return name.empty() ? "a differencing disk that names no parent" : std::string();
  }

  // The child records the identifier of the parent it was made from.
  static std::string Mismatch(Handle* child, Handle* parent) {
    libvhdi_error_t* error = nullptr;
    std::uint8_t expected[kGuidSize] = {};
    std::uint8_t found[kGuidSize] = {};
    if (libvhdi_file_get_parent_identifier(child, expected, kGuidSize, &error) != 1 ||
        libvhdi_file_get_identifier(parent, found, kGuidSize, &error) != 1) {
      return error ? LibraryError<VhdiFormat>(error) : "the child records no parent identifier";
    }
    if (!std::equal(expected, expected + kGuidSize, found)) return "its identifier is not the one the child records";
    return {};
  }
};

}  // namespace

std::unique_ptr<DiskReader> OpenVhdiDisk(const std::string& file, std::string& error) {
  return OpenLayeredDisk<VhdiFormat>(file, error);
}

}  // namespace mirabex::registry
