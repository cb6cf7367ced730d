// Disk images are read off Windows only; on Windows one is told so.

#include "registry/source/image_signature.h"
#include "registry/source/source_kind.h"

namespace mirabex::registry {
namespace {

std::string Unavailable(const std::string& image) {
  return image + ": disk images are read by the builds for Linux and other systems, not on Windows";
}

}  // namespace

const SourceKind kDiskImageSource{
    [](const SourceProbe& probe) {
      return !probe.IsFolder() && probe.Head().ok && LooksLikeDiskImage(probe.Head().bytes);
    },
    [](LoadedRegistry&, const SourceProbe& probe, OpenedSource&) { return Unavailable(probe.Path().string()); },
};

const SourceKind kImagePartitionSource{
    [](const SourceProbe&) { return false; },
    [](LoadedRegistry&, const SourceProbe&, OpenedSource&) { return std::string(); },
};

std::string MountHiveInImage(LoadedRegistry&, const FileInImage& file, HiveMountPoint, OpenedSource&) {
  return Unavailable(file.image.file);
}

}  // namespace mirabex::registry
