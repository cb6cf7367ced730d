#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "registry/tree/loaded_registry.h"

namespace mirabex::test {

// Builds an in-memory registry from full paths ("HKEY_LOCAL_MACHINE\\...").
// Strings are UTF-8 and stored as Windows stores them: UTF-16LE with a NUL.
class RegistryBuilder {
 public:
  explicit RegistryBuilder(bool writable = true);

  RegistryBuilder& Key(std::string_view fullPath);
  RegistryBuilder& String(std::string_view fullPath, std::string_view name, std::string_view utf8);
  RegistryBuilder& Dword(std::string_view fullPath, std::string_view name, std::uint32_t value);
  RegistryBuilder& Value(std::string_view fullPath, std::string_view name, std::uint32_t type,
                         std::vector<std::uint8_t> data);

  std::unique_ptr<registry::LoadedRegistry> Build() { return std::move(registry_); }

 private:
  registry::KeyNode& Node(std::string_view fullPath);

  std::unique_ptr<registry::LoadedRegistry> registry_;
  registry::RegistryStore* store_;
};

// UTF-16LE bytes with a terminating NUL, as a REG_SZ is stored.
std::vector<std::uint8_t> StoredString(std::string_view utf8);

// Four little-endian bytes, as a REG_DWORD is stored.
std::vector<std::uint8_t> StoredDword(std::uint32_t value);

}  // namespace mirabex::test
