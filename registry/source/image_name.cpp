#include "registry/source/image_name.h"

#include "registry/source/image_signature.h"
#include "registry/source/source_kind.h"

namespace mirabex::registry {
namespace {

bool IsDiskImage(const SourceProbe& probe) {
  return probe.Exists() && !probe.IsFolder() && probe.Head().ok && LooksLikeDiskImage(probe.Head().bytes);
}

}  // namespace

std::optional<ImageName> ImageNamed(const std::string& name) {
  const SourceProbe whole(name);
  if (whole.Exists()) return IsDiskImage(whole) ? std::optional<ImageName>(ImageName{name, ""}) : std::nullopt;
  const std::size_t at = name.rfind('@');
  if (at == std::string::npos || at == 0 || !IsDiskImage(SourceProbe(name.substr(0, at)))) return std::nullopt;
  return ImageName{name.substr(0, at), name.substr(at + 1)};
}

std::optional<FileInImage> FileInImageNamed(const std::string& name) {
  if (SourceProbe(name).Exists()) return std::nullopt;
  // The image's own name may hold ":/" too; the first split that names an image is taken.
  for (std::size_t colon = name.find(":/"); colon != std::string::npos; colon = name.find(":/", colon + 1)) {
    if (std::optional<ImageName> image = ImageNamed(name.substr(0, colon))) {
      return FileInImage{std::move(*image), name.substr(colon + 1)};
    }
  }
  return std::nullopt;
}

}  // namespace mirabex::registry
