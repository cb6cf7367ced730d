#pragma once

// How a disk image, one of its partitions and a file inside it are named:
// "IMAGE", "IMAGE@N" (its Nth partition, from 1) or "IMAGE@NAME" (a GPT
// partition by its name), and "IMAGE@N:/PATH" for a file in that volume. A
// file that exists by the whole name is that file, whatever it holds.

#include <optional>
#include <string>

namespace mirabex::registry {

struct ImageName {
  std::string file;
  std::string partition;  // empty: the image's only volume (or its only Windows one)
};

// The image and partition `name` names; nothing when it names no disk image.
std::optional<ImageName> ImageNamed(const std::string& name);

struct FileInImage {
  ImageName image;
  std::string path;  // inside the volume, from its root: "/Windows/System32/config/SOFTWARE"
};

// The file `name` names inside a disk image; nothing when it names none.
std::optional<FileInImage> FileInImageNamed(const std::string& name);

}  // namespace mirabex::registry
