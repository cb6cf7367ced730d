#pragma once

// Files written into an empty exFAT volume without mounting it, for test
// images: no Debian tool fills one (mkfs.exfat only makes it). Folders and
// files are laid out in clusters of their own, one after another, each
// marked in the allocation bitmap and read without a FAT chain, as the
// format allows; names are ASCII.

#include <filesystem>
#include <string>

namespace mirabex::test {

// Copies the tree below `folder` into the root of the exFAT volume in the
// file `volume`, as mkfs.exfat left it; the empty text, or why not.
std::string FillExfatVolume(const std::filesystem::path& volume, const std::filesystem::path& folder);

}  // namespace mirabex::test
