#pragma once

// What tells, without reading a file, whether it is still the file that was
// opened and unchanged: the device and inode it lives on, its size, and its
// modification and change times. Another writer's change, in place or by a
// rename over it, changes at least one of them, the modification time put
// back included (the change time cannot be put back).

#include <cstdint>
#include <filesystem>
#include <optional>

namespace mirabex::registry {

struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// Nothing when the file cannot be looked at.
std::optional<FileStamp> StampOf(const std::filesystem::path& file);

}  // namespace mirabex::registry
