#pragma once

// What the disk-image module offers the program: an image's partitions and
// the files of their volumes, read by The Sleuth Kit and the libraries of
// the containers. Those libraries cost the dynamic loader more than the rest
// of a program's start, so they live in a module of their own, loaded the
// first time a source is found to be an image (disk_image_module.h); the
// module exports nothing but its entry point.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "registry/source/image_signature.h"

namespace mirabex::registry {

// A file open in a volume of an image; it keeps its volume and image open.
class ImageFile {
 public:
  virtual ~ImageFile() = default;
  virtual bool IsRegular() const = 0;
  virtual std::uint64_t Size() const = 0;
  // All `length` bytes at `offset`, or false.
  virtual bool Read(std::uint64_t offset, std::size_t length, char* into) const = 0;
};

// The file system of a volume; it keeps its image open.
class ImageFileSystem {
 public:
  virtual ~ImageFileSystem() = default;
  // The path of the first allocated entry of `folder` whose name `matches`;
  // empty when there is none. Paths are '/'-separated from the root.
  virtual std::string FindEntry(const std::string& folder,
                                const std::function<bool(std::string_view name)>& matches) const = 0;
  // The file at `path`; null, with the reason, when it cannot be opened.
  virtual std::shared_ptr<const ImageFile> OpenFile(const std::string& path, std::string& reason) const = 0;
};

// A partition of an image, or its bare volume.
struct ImageVolumeFound {
  std::string partition;    // its number, from 1, among the allocated ones; "" for a bare volume
  std::string description;  // its name in a GPT
  std::shared_ptr<const ImageFileSystem> files;  // null when no file system in it can be read
};

class DiskImageReader {
 public:
  // The volumes of the image `file`, whose first bytes say it is a
  // `container`; nothing, with "FILE: reason", when the image cannot be read.
  virtual std::optional<std::vector<ImageVolumeFound>> Volumes(const std::string& file, ImageContainer container,
                                                               std::string& error) const = 0;

 protected:
  ~DiskImageReader() = default;
};

// The module's one entry point, looked up by this name.
inline constexpr const char* kDiskImageReaderEntry = "mirabex_disk_image_reader";
using DiskImageReaderEntry = const DiskImageReader* (*)();

}  // namespace mirabex::registry
