// The disk inside a VHD (fixed, dynamic or differencing) or a VHDX file,
// read through libvhdi, and through its parent where it is a differencing one.

#include <libvhdi.h>

#include "registry/source/layered_disk.h"

namespace mirabex::registry {
namespace {

std::string ErrorText(libvhdi_error_t*& error) {
  char text[512] = "unknown error";
  if (error) {
    libvhdi_error_sprint(error, text, sizeof text);
    libvhdi_error_free(&error);
  }
  return text;
}

constexpr std::size_t kGuidSize = 16;

struct VhdiFormat {
  using Handle = libvhdi_file_t;

  static std::string Open(Handle*& file, const std::string& name) {
    libvhdi_error_t* error = nullptr;
    if (libvhdi_file_initialize(&file, &error) != 1) return ErrorText(error);
    if (libvhdi_file_open(file, name.c_str(), LIBVHDI_OPEN_READ, &error) != 1) {
      libvhdi_file_free(&file, nullptr);
      return ErrorText(error);
    }
    return {};
  }

  static void Close(Handle*& file) {
    libvhdi_file_close(file, nullptr);
    libvhdi_file_free(&file, nullptr);
  }

  static std::string MediaSize(Handle* file, std::uint64_t& size) {
    libvhdi_error_t* error = nullptr;
    size64_t media = 0;
    if (libvhdi_file_get_media_size(file, &media, &error) != 1) return ErrorText(error);
    size = media;
    return {};
  }

  static std::string ParentName(Handle* file, const std::filesystem::path&, std::string& name) {
    libvhdi_error_t* error = nullptr;
    std::uint32_t type = 0;
    if (libvhdi_file_get_disk_type(file, &type, &error) != 1) return ErrorText(error);
    if (type != LIBVHDI_DISK_TYPE_DIFFERENTIAL) return {};
    std::size_t size = 0;
    if (libvhdi_file_get_utf8_parent_filename_size(file, &size, &error) != 1 || size == 0) {
      return error ? ErrorText(error) : "a differencing disk that names no parent";
    }
    std::string utf8(size, '\0');
    if (libvhdi_file_get_utf8_parent_filename(file, reinterpret_cast<std::uint8_t*>(utf8.data()), size, &error) != 1) {
      return ErrorText(error);
    }
    name = utf8.c_str();
    return name.empty() ? "a differencing disk that names no parent" : std::string();
  }

  // The child records the identifier of the parent it was made from.
  static std::string Adopt(Handle* child, Handle* parent) {
    libvhdi_error_t* error = nullptr;
    std::uint8_t expected[kGuidSize] = {};
    std::uint8_t found[kGuidSize] = {};
    if (libvhdi_file_get_parent_identifier(child, expected, kGuidSize, &error) != 1 ||
        libvhdi_file_get_identifier(parent, found, kGuidSize, &error) != 1) {
      return error ? ErrorText(error) : "the child records no parent identifier";
    }
    if (!std::equal(expected, expected + kGuidSize, found)) return "its identifier is not the one the child records";
    if (libvhdi_file_set_parent_file(child, parent, &error) != 1) return ErrorText(error);
    return {};
  }

  static bool Read(Handle* file, std::uint64_t offset, char* into, std::size_t length) {
    const ssize_t got = libvhdi_file_read_buffer_at_offset(file, into, length, static_cast<off64_t>(offset), nullptr);
    return got == static_cast<ssize_t>(length);
  }
};

}  // namespace

std::unique_ptr<DiskReader> OpenVhdiDisk(const std::string& file, std::string& error) {
  return OpenLayeredDisk<VhdiFormat>(file, error);
}

}  // namespace mirabex::registry
