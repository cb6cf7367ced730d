#include "registry/api/root_keys.h"

#include <array>

namespace mirabex::registry {
namespace {

constexpr std::array<std::string_view, 7> kRootNames = {
    "HKEY_CLASSES_ROOT",     "HKEY_CURRENT_USER",   "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA",
};

}  // namespace

HKey RootKeyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kRootNames.size(); ++i) {
    if (kRootNames[i] == name) return kHkeyClassesRoot + static_cast<HKey>(i);
  }
  return 0;
}

std::string_view RootKeyName(HKey root) {
  return IsPredefinedRoot(root) ? kRootNames[root - kHkeyClassesRoot] : std::string_view{};
}

}  // namespace mirabex::registry
