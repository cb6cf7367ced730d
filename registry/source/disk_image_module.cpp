#include "registry/source/disk_image_module.h"

#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace mirabex::registry {
namespace {

namespace fs = std::filesystem;

struct LoadedModule {
  const DiskImageReader* reader = nullptr;
  std::string error;
};

std::string Unloadable(const fs::path& module, const std::string& reason) {
  return "disk images are read through " + module.string() + ", which cannot be loaded: " + reason;
}

LoadedModule Load() {
  std::error_code failed;
  const fs::path program = fs::read_symlink("/proc/self/exe", failed);
  if (failed) return {nullptr, Unloadable(MIRABEX_DISK_IMAGE_MODULE, "the running program's folder is unknown")};
  const fs::path module = (program.parent_path() / MIRABEX_DISK_IMAGE_MODULE).lexically_normal();
  // Never closed: the readers it hands out live as long as the sources that use them.
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return {nullptr, Unloadable(module, ::dlerror())};
  void* entry = ::dlsym(handle, kDiskImageReaderEntry);
  if (!entry) return {nullptr, Unloadable(module, ::dlerror())};
  return {reinterpret_cast<DiskImageReaderEntry>(entry)(), {}};
}

}  // namespace

const DiskImageReader* DiskImageModule(std::string& error) {
  static const LoadedModule loaded = Load();
  error = loaded.error;
  return loaded.reader;
}

}  // namespace mirabex::registry
