// The disk inside a VMDK (sparse, stream-optimised, flat or split, with its
// extent files beside the descriptor), read through libvmdk, and through its
// parent where it is a snapshot's child.

#include <libvmdk.h>

#include "registry/source/layered_disk.h"

namespace mirabex::registry {
namespace {

std::string ErrorText(libvmdk_error_t*& error) {
  char text[512] = "unknown error";
  if (error) {
    libvmdk_error_sprint(error, text, sizeof text);
    libvmdk_error_free(&error);
  }
  return text;
}

struct VmdkFormat {
  using Handle = libvmdk_handle_t;

  static std::string Open(Handle*& handle, const std::string& name) {
    libvmdk_error_t* error = nullptr;
    if (libvmdk_handle_initialize(&handle, &error) != 1) return ErrorText(error);
    if (libvmdk_handle_open(handle, name.c_str(), LIBVMDK_OPEN_READ, &error) != 1) {
      libvmdk_handle_free(&handle, nullptr);
      return ErrorText(error);
    }
    if (libvmdk_handle_open_extent_data_files(handle, &error) != 1) {
      Close(handle);
      return ErrorText(error);
    }
    return {};
  }

  static void Close(Handle*& handle) {
    libvmdk_handle_close(handle, nullptr);
    libvmdk_handle_free(&handle, nullptr);
  }

  static std::string MediaSize(Handle* handle, std::uint64_t& size) {
    libvmdk_error_t* error = nullptr;
    size64_t media = 0;
    if (libvmdk_handle_get_media_size(handle, &media, &error) != 1) return ErrorText(error);
    size = media;
    return {};
  }

  static std::string ParentName(Handle* handle, const std::filesystem::path&, std::string& name) {
    libvmdk_error_t* error = nullptr;
    std::size_t size = 0;
    const int named = libvmdk_handle_get_utf8_parent_filename_size(handle, &size, &error);
    if (named == -1) return ErrorText(error);
    if (named == 0 || size == 0) return {};
    std::string utf8(size, '\0');
    if (libvmdk_handle_get_utf8_parent_filename(handle, reinterpret_cast<std::uint8_t*>(utf8.data()), size, &error) !=
        1) {
      return ErrorText(error);
    }
    name = utf8.c_str();
    return {};
  }

  // The child records the content identifier its parent had when it was made.
  static std::string Adopt(Handle* child, Handle* parent) {
    libvmdk_error_t* error = nullptr;
    std::uint32_t expected = 0;
    std::uint32_t found = 0;
    if (libvmdk_handle_get_parent_content_identifier(child, &expected, &error) != 1 ||
        libvmdk_handle_get_content_identifier(parent, &found, &error) != 1) {
      return error ? ErrorText(error) : "the child records no parent identifier";
    }
    if (expected != found) return "its content identifier is not the one the child records";
    if (libvmdk_handle_set_parent_handle(child, parent, &error) != 1) return ErrorText(error);
    return {};
  }

  static bool Read(Handle* handle, std::uint64_t offset, char* into, std::size_t length) {
    const ssize_t got =
        libvmdk_handle_read_buffer_at_offset(handle, into, length, static_cast<off64_t>(offset), nullptr);
    return got == static_cast<ssize_t>(length);
  }
};

}  // namespace

std::unique_ptr<DiskReader> OpenVmdkDisk(const std::string& file, std::string& error) {
  return OpenLayeredDisk<VmdkFormat>(file, error);
}

}  // namespace mirabex::registry
