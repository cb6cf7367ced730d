// The disk inside a VMDK (sparse, stream-optimised, flat or split, with its
// extent files beside the descriptor), read through libvmdk, and through its
// parent where it is a snapshot's child.

#include <libvmdk.h>

#include "registry/source/layered_disk.h"

namespace mirabex::registry {
namespace {

struct VmdkFormat {
  using Handle = libvmdk_handle_t;
  using Error = libvmdk_error_t;
  static constexpr int kOpenRead = LIBVMDK_OPEN_READ;
  static constexpr auto kInitialize = libvmdk_handle_initialize;
  static constexpr auto kOpen = libvmdk_handle_open;
  static constexpr auto kClose = libvmdk_handle_close;
  static constexpr auto kFree = libvmdk_handle_free;
  static constexpr auto kMediaSize = libvmdk_handle_get_media_size;
  static constexpr auto kRead = libvmdk_handle_read_buffer_at_offset;
  static constexpr auto kErrorSprint = libvmdk_error_sprint;
  static constexpr auto kErrorFree = libvmdk_error_free;
  static constexpr auto kSetParent = libvmdk_handle_set_parent_handle;

  // A descriptor names the extent files that hold the disk, beside it.
  static std::string OpenedFurther(Handle* handle) {
    libvmdk_error_t* error = nullptr;
    if (libvmdk_handle_open_extent_data_files(handle, &error) != 1) return LibraryError<VmdkFormat>(error);
    return {};
  }

  static std::string ParentName(Handle* handle, const std::filesystem::path&, std::string& name) {
    libvmdk_error_t* error = nullptr;
    std::size_t size = 0;
    const int named = libvmdk_handle_get_utf8_parent_filename_size(handle, &size, &error);
    if (named == -1) return LibraryError<VmdkFormat>(error);
    if (named == 0 || size == 0) return {};
    std::string utf8(size, '\0');
    if (libvmdk_handle_get_utf8_parent_filename(handle, reinterpret_cast<std::uint8_t*>(utf8.data()), size, &error) !=
        1) {
      return LibraryError<VmdkFormat>(error);
    }
    name = utf8.c_str();
    return {};
  }

  // The child records the content identifier its parent had when it was made.
  static std::string Mismatch(Handle* child, Handle* parent) {
    libvmdk_error_t* error = nullptr;
    std::uint32_t expected = 0;
    std::uint32_t found = 0;
    if (libvmdk_handle_get_parent_content_identifier(child, &expected, &error) != 1 ||
        libvmdk_handle_get_content_identifier(parent, &found, &error) != 1) {
      return error ? LibraryError<VmdkFormat>(error) : "the child records no parent identifier";
    }
    if (expected != found) return "its content identifier is not the one the child records";
    return {};
  }
};

}  // namespace

std::unique_ptr<DiskReader> OpenVmdkDisk(const std::string& file, std::string& error) {
  return OpenLayeredDisk<VmdkFormat>(file, error);
}

}  // namespace mirabex::registry
