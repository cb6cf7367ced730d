#pragma once

// A differencing VHD, written by hand because qemu-img makes none: the
// child of a dynamic VHD, holding only the pages (8 sectors) of a disk
// that differ from its parent's, its header naming the parent as `parentName`.

#include <string>

namespace mirabex::test {

// The child's file, of `parentVhd` (the bytes of a dynamic VHD of the disk
// `parentDisk`), holding the disk `changedDisk`, of the same size.
std::string VhdChildOf(const std::string& parentVhd, const std::string& parentDisk, const std::string& changedDisk,
                       const std::u16string& parentName);

}  // namespace mirabex::test
