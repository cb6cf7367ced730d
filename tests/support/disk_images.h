#pragma once

// Disk images built at test time from folders, with the tools the project's
// setup installs (make_disk_image.sh beside this file says which).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mirabex::test {

struct BuiltImage {
  std::filesystem::path file;  // the file to name as the source; empty when it could not be built
  std::string missing;         // the tool that is missing, when one is
  std::string error;           // why it could not be built otherwise
};

// An image at `out` of `table` (gpt, mbr, bare) in `container` (raw, split,
// e01 or a qemu-img format with its options after a comma), holding
// `volumes` ("ntfs:FOLDER", "fat:FOLDER", "exfat:FOLDER").
BuiltImage BuildDiskImage(const std::filesystem::path& out, std::string_view table, std::string_view container,
                          const std::vector<std::string>& volumes);

// A differencing image at `out` in `format` (qcow2, vmdk or vpc), the child
// of an image of the raw disk `parentDisk` made beside it as `parentName`,
// holding the raw disk `changedDisk`: only the sectors that differ lie in
// the child, the rest is read from its parent. The child records its parent
// by a path in another folder, of which only the base name is to be used.
BuiltImage BuildDifferencingImage(const std::filesystem::path& out, std::string_view format,
                                  const std::filesystem::path& parentDisk, const std::filesystem::path& changedDisk,
                                  const std::string& parentName);

// A folder holding Windows/System32/config with the SOFTWARE and SYSTEM hives
// of the test Windows XP (see windows_hives.h), made in `dir`.
std::filesystem::path OfflineXpFolder(const std::filesystem::path& dir);

}  // namespace mirabex::test
