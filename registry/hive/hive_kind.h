#pragma once

// Where a hive file belongs when the user names it without saying: a SOFTWARE
// hive at HKEY_LOCAL_MACHINE\SOFTWARE, a SYSTEM hive at
// HKEY_LOCAL_MACHINE\SYSTEM, a user's NTUSER.DAT at HKEY_CURRENT_USER. Told
// by what the hive holds first, by the file's name second. Asked of the open
// hive before its keys are read, so that a hive of no known kind is refused
// at once, whatever its size.

#include <filesystem>
#include <optional>

#include "registry/hive/hive_store.h"
#include "registry/hive/regf_reader.h"

namespace mirabex::registry {

// Nothing when neither the content nor the name tells.
std::optional<HiveMountPoint> HomeOfHive(const RegfReader& hive, const std::filesystem::path& file);

}  // namespace mirabex::registry
