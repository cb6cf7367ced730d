// "HKEY_LOCAL_MACHINE\SOFTWARE=FILE" mounts a hive at a place of the user's
// choice; FILE may lie inside a disk image, as "IMAGE@N:/PATH".

#include "files/utf8_path.h"
#include "registry/api/registry_path.h"
#include "registry/source/source_kind.h"

namespace mirabex::registry {
namespace {

std::size_t EqualsOf(const std::string& name) { return name.starts_with("HKEY_") ? name.find('=') : std::string::npos; }

std::string MountExplicitly(LoadedRegistry& registry, const SourceProbe& probe, OpenedSource& opened) {
  const std::string& source = probe.Name();
  const std::size_t equals = EqualsOf(source);
  SplitPath where = SplitRegistryPath(std::string_view(source).substr(0, equals), {});
  if (where.root == 0) return source.substr(0, equals) + ": not a registry root";
  const std::string file = source.substr(equals + 1);
  HiveMountPoint mountPoint{where.root, std::move(where.keyPath)};
  if (std::optional<FileInImage> inImage = FileInImageNamed(file)) {
    return MountHiveInImage(registry, *inImage, std::move(mountPoint), opened);
  }
  return MountHiveAt(registry, files::PathFromUtf8(file), std::move(mountPoint));
}

}  // namespace

const SourceKind kExplicitMountSource{
    [](const SourceProbe& probe) { return EqualsOf(probe.Name()) != std::string::npos; },
    MountExplicitly,
};

}  // namespace mirabex::registry
