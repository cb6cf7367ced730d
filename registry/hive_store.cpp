#include "registry/hive_store.h"

namespace mirabex::registry {

// Placeholder until the hive store lands.
bool LooksLikeHive(std::string_view head) { return head.starts_with("regf"); }
std::string MountHiveFile(LoadedRegistry&, const std::filesystem::path& file, HiveMountPoint) {
  return file.string() + ": hive files are not supported yet";
}

}  // namespace mirabex::registry
