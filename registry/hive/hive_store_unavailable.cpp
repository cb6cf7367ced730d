#include "registry/hive/hive_store.h"

namespace mirabex::registry {

// Builds without libhivex recognise a hive but cannot read it.
std::string MountHiveFile(LoadedRegistry&, const std::filesystem::path& file, HiveMountPoint) {
  return file.string() + ": hive files need libhivex, which this build of Mirabex lacks";
}

}  // namespace mirabex::registry
