#include "registry/text_registry_file.h"

namespace mirabex::registry {

// Placeholder until the text formats land.
TextRegistryFormat DetectTextRegistryFormat(std::string_view) { return TextRegistryFormat::None; }
std::string MountTextRegistryFile(LoadedRegistry&, const std::filesystem::path& file, HKey) {
  return file.string() + ": text registry files are not supported yet";
}
std::string MountRegText(LoadedRegistry&, std::string_view, const std::string& name) {
  return name + ": text registry files are not supported yet";
}

}  // namespace mirabex::registry
