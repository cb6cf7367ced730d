#pragma once

// regf hive files, read and written with libhivex.

#include <filesystem>
#include <string>
#include <string_view>

#include "registry/loaded_registry.h"

namespace mirabex::registry {

// True when the bytes start with the regf signature.
bool LooksLikeHive(std::string_view head);

struct HiveMountPoint {
  HKey root = 0;     // 0: by the hive's kind
  std::string path;  // below the root
};

// Loads the hive and mounts it: where `mountPoint` says, or by its kind
// (SOFTWARE at HKLM\SOFTWARE, SYSTEM at HKLM\SYSTEM, a user hive at HKCU).
// Returns the empty text on success, otherwise the reason.
std::string MountHiveFile(LoadedRegistry& registry, const std::filesystem::path& file, HiveMountPoint mountPoint);

}  // namespace mirabex::registry
