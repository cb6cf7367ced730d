#pragma once

// Registries of the systems the windows are tried on, and reading and
// changing their values behind a window's back.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "registry/api/registry_path.h"
#include "tests/support/product_key_encoder.h"
#include "tests/support/registry_builder.h"
#include "tests/support/registry_probe.h"

namespace mirabex::test {

inline constexpr const char* kNtKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
inline constexpr const char* kWin9xKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
inline constexpr const char* kXpKey = "BCDFG-HJKMP-QRTVW-XY234-6789B";
inline constexpr const char* kOtherKey = "QRTVW-XY234-6789B-BCDFG-HJKMP";

// A Windows XP machine: every NT-family value, and the 98/ME key without a
// product name, as NT-family Windows keeps it.
inline RegistryBuilder& AddWindowsXp(RegistryBuilder& builder, std::string_view productName = "Microsoft Windows XP") {
  return builder.String(kNtKey, "ProductName", productName)
      .String(kNtKey, "CSDVersion", "Service Pack 3")
      .String(kNtKey, "ProductID", "55274-640-1011873-23081")
      .String(kNtKey, "RegisteredOwner", "Ada Sample")
      .String(kNtKey, "RegisteredOrganization", "Sample Workshop Ltd.")
      .Value(kNtKey, "DigitalProductId", registry::kRegBinary, MakeDigitalProductId(kXpKey))
      .String(kWin9xKey, "ProgramFilesDir", "C:\\Program Files");
}

inline RegistryBuilder& AddWindows98(RegistryBuilder& builder) {
  return builder.String(kWin9xKey, "ProductName", "Microsoft Windows 98")
      .String(kWin9xKey, "ProductKey", "AAAAA-BBBBB-CCCCC-DDDDD-EEEEE")
      .String(kWin9xKey, "RegisteredOwner", "Bea Sample")
      .String(kWin9xKey, "RegisteredOrganization", "Old Workshop");
}

inline std::unique_ptr<registry::LoadedRegistry> WindowsXpRegistry(bool writable = true) {
  RegistryBuilder builder(writable);
  return AddWindowsXp(builder).Build();
}

inline std::unique_ptr<registry::LoadedRegistry> Windows98Registry(bool writable = true) {
  RegistryBuilder builder(writable);
  return AddWindows98(builder).Build();
}

// Sets a value of the NT-family key behind the window's back.
inline void SetNtValue(registry::RegistryApi& registry, std::string_view name, std::uint32_t type,
                       const std::vector<std::uint8_t>& data) {
  registry::HKey key = 0;
  const auto path = registry::SplitRegistryPath(kNtKey, {});
  if (registry.RegOpenKeyExA(path.root, path.keyPath, 0, registry::kKeyWrite | registry::kKeyWow64_64Key, &key) !=
          registry::kErrorSuccess ||
      registry.RegSetValueExA(key, name, type, data.data(), static_cast<std::uint32_t>(data.size())) !=
          registry::kErrorSuccess) {
    throw std::runtime_error("cannot set " + std::string(name));
  }
  registry.RegCloseKey(key);
}

inline void SetNtString(registry::RegistryApi& registry, std::string_view name, std::string_view ansi) {
  std::vector<std::uint8_t> bytes(ansi.begin(), ansi.end());
  bytes.push_back(0);
  SetNtValue(registry, name, registry::kRegSz, bytes);
}

// The string stored in a value, exactly, without the read helper's trimming.
inline std::string StoredAnsiString(registry::RegistryApi& registry, std::string_view fullPath, std::string_view name) {
  const auto path = registry::SplitRegistryPath(fullPath, {});
  const std::optional<std::string> text =
      QueryString(registry, path.root, path.keyPath, name, registry::kKeyRead | registry::kKeyWow64_64Key);
  if (!text) throw std::runtime_error("cannot read " + std::string(name));
  return *text;
}

}  // namespace mirabex::test
