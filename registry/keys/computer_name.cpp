#include "registry/keys/computer_name.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "core/little_endian.h"
#include "core/plain_text.h"

namespace mirabex::registry {
namespace {

constexpr std::string_view kComputerNameKey = "Control\\ComputerName\\ComputerName";

// Reads a value of HKLM\`keyPath` whole, from the 64-bit view; false on any failure.
bool QueryValue(RegistryApi& registry, std::string_view keyPath, std::string_view valueName,
                std::vector<std::uint8_t>& data) {
  HKey key = 0;
  if (registry.RegOpenKeyExA(kHkeyLocalMachine, keyPath, 0, kKeyQueryValue | kKeyWow64_64Key, &key) != kErrorSuccess) {
    return false;
  }
  std::uint32_t size = 0;
  Status status = registry.RegQueryValueExA(key, valueName, nullptr, nullptr, &size);
  if (status == kErrorSuccess) {
    data.assign(size, 0);
    status = registry.RegQueryValueExA(key, valueName, nullptr, data.data(), &size);
    data.resize(size);
  }
  registry.RegCloseKey(key);
  return status == kErrorSuccess;
}

std::string CurrentControlSetPath(RegistryApi& registry) {
  HKey key = 0;
  if (registry.RegOpenKeyExA(kHkeyLocalMachine, "SYSTEM\\CurrentControlSet", 0, kKeyQueryValue, &key) ==
      kErrorSuccess) {
    registry.RegCloseKey(key);
    return "SYSTEM\\CurrentControlSet";
  }
  std::vector<std::uint8_t> current;
  if (!QueryValue(registry, "SYSTEM\\Select", "Current", current) || current.size() < 4) return {};
  char name[32];
  std::snprintf(name, sizeof name, "SYSTEM\\ControlSet%03u", static_cast<unsigned>(LittleEndian32(current, 0)));
  return name;
}

}  // namespace

std::string ComputerNameInRegistry(RegistryApi& registry) {
  const std::string controlSet = CurrentControlSetPath(registry);
  std::vector<std::uint8_t> name;
  if (controlSet.empty() ||
      !QueryValue(registry, controlSet + "\\" + std::string(kComputerNameKey), "ComputerName", name)) {
    return {};
  }
  // The platform's computer name: at most 255 characters, up to the first NUL.
  const std::string text = text::CutAtNul(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
  return text.substr(0, 255);
}

}  // namespace mirabex::registry
