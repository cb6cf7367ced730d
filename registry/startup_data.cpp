#include "registry/startup_data.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "registry/product_key_reader.h"
#include "registry/registry_path.h"

namespace mirabex::registry {
namespace {

constexpr std::string_view kComputerNameKey = "Control\\ComputerName\\ComputerName";

// Reads a value of HKLM\`keyPath` whole, from the 64-bit view; false on any failure.
bool QueryValue(RegistryApi& registry, std::string_view keyPath, std::string_view valueName,
                std::vector<std::uint8_t>& data) {
  HKey key = 0;
  if (registry.RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) !=
      ERROR_SUCCESS) {
    return false;
  }
  std::uint32_t size = 0;
  Status status = registry.RegQueryValueExA(key, valueName, nullptr, nullptr, &size);
  if (status == ERROR_SUCCESS) {
    data.assign(size, 0);
    status = registry.RegQueryValueExA(key, valueName, nullptr, data.data(), &size);
    data.resize(size);
  }
  registry.RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

std::string CurrentControlSetPath(RegistryApi& registry) {
  HKey key = 0;
  if (registry.RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet", 0, KEY_QUERY_VALUE, &key) ==
      ERROR_SUCCESS) {
    registry.RegCloseKey(key);
    return "SYSTEM\\CurrentControlSet";
  }
  std::vector<std::uint8_t> current;
  if (!QueryValue(registry, "SYSTEM\\Select", "Current", current) || current.size() < 4) return {};
  const std::uint32_t number = current[0] | (current[1] << 8) | (current[2] << 16) |
                               (static_cast<std::uint32_t>(current[3]) << 24);
  char name[32];
  std::snprintf(name, sizeof name, "SYSTEM\\ControlSet%03u", static_cast<unsigned>(number));
  return name;
}

}  // namespace

StartupData GatherStartupData(RegistryApi& registry, std::string computerName) {
  StartupData data;
  data.text19 = std::move(computerName);
  data.text2 = sGetXPCDKey(registry);

  data.text7 = ReadRegistryValue(registry, kWin9xCurrentVersionPath, "ProductName");
  data.text8 = ReadRegistryValue(registry, kWin9xCurrentVersionPath, "ProductKey");
  data.text14 = ReadRegistryValue(registry, kWin9xCurrentVersionPath, "RegisteredOwner");
  data.text15 = ReadRegistryValue(registry, kWin9xCurrentVersionPath, "RegisteredOrganization");

  // The family is told only by whether the 98/ME product name can be read.
  if (data.text7 != kReadFailureText) {
    data.visiblePanel = Panel::Windows98;
    return data;
  }
  data.command24Enabled = false;

  data.text24 = ReadRegistryValue(registry, kNtCurrentVersionPath, "ProductID");
  data.text25 = ReadRegistryValue(registry, kNtCurrentVersionPath, "CSDVersion");
  if (data.text25 == kReadFailureText) data.text25 = kNoServicePackText;
  data.text1 = ReadRegistryValue(registry, kNtCurrentVersionPath, "ProductName");
  if (data.text1 != kKeyChangeProductName) data.command10Enabled = false;
  data.text3 = ReadRegistryValue(registry, kNtCurrentVersionPath, "RegisteredOwner");
  data.text4 = ReadRegistryValue(registry, kNtCurrentVersionPath, "RegisteredOrganization");
  return data;
}

std::string ComputerNameInRegistry(RegistryApi& registry) {
  const std::string controlSet = CurrentControlSetPath(registry);
  std::vector<std::uint8_t> name;
  if (controlSet.empty() ||
      !QueryValue(registry, controlSet + "\\" + std::string(kComputerNameKey), "ComputerName", name)) {
    return {};
  }
  // The platform's computer name: at most 255 characters, up to the first NUL.
  std::string text(name.begin(), name.end());
  text = text.substr(0, text.find('\0'));
  return text.substr(0, 255);
}

}  // namespace mirabex::registry
