#pragma once

// Looking into a registry from a test: the stored form of a value, and a
// string read through the registry interface with a chosen access mask.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "registry/api/root_keys.h"
#include "registry/source/registry_source.h"
#include "registry/tree/loaded_registry.h"

namespace mirabex::test {

inline registry::LoadedRegistry& Loaded(const registry::OpenedSource& source) {
  return static_cast<registry::LoadedRegistry&>(*source.registry);
}

// The value as its store holds it, by the key's full path ("HKEY_...\\A\\B"); null when absent.
inline const registry::RegistryValue* StoredValue(const registry::LoadedRegistry& loaded, std::string_view fullPath,
                                                  std::string_view name) {
  std::size_t end = fullPath.find('\\');
  const registry::KeyNode* node = &loaded.Root(registry::RootKeyFromName(fullPath.substr(0, end)));
  while (node && end != std::string_view::npos) {
    const std::size_t start = end + 1;
    end = fullPath.find('\\', start);
    node = node->FindChild(fullPath.substr(start, end == std::string_view::npos ? end : end - start));
  }
  return node ? node->FindValue(name) : nullptr;
}

// A string value read with RegOpenKeyExA and RegQueryValueExA, without its
// terminating NUL; nothing when it cannot be read. No key stays open.
inline std::optional<std::string> QueryString(registry::RegistryApi& api, registry::HKey root, std::string_view path,
                                              std::string_view name, std::uint32_t access = registry::kKeyQueryValue) {
  registry::HKey key = 0;
  if (api.RegOpenKeyExA(root, path, 0, access, &key) != registry::kErrorSuccess) return std::nullopt;
  std::vector<std::uint8_t> data(1024);
  auto size = static_cast<std::uint32_t>(data.size());
  const registry::Status status = api.RegQueryValueExA(key, name, nullptr, data.data(), &size);
  api.RegCloseKey(key);
  if (status != registry::kErrorSuccess) return std::nullopt;
  std::string text(data.begin(), data.begin() + size);
  if (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

}  // namespace mirabex::test
