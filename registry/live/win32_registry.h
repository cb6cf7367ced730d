#pragma once

// The live registry of the running Windows, through the Win32 ANSI calls.
// Built on Windows only.

#include <map>

#include "registry/api/registry_api.h"

namespace mirabex::registry {

class Win32Registry final : public RegistryApi {
 public:
  ~Win32Registry() override;

  Status RegOpenKeyExA(HKey parent, std::string_view subKey, std::uint32_t options, std::uint32_t samDesired,
                       HKey* result) override;
  Status RegQueryValueExA(HKey key, std::string_view valueName, std::uint32_t* type, std::uint8_t* data,
                          std::uint32_t* size) override;
  Status RegSetValueExA(HKey key, std::string_view valueName, std::uint32_t type, const std::uint8_t* data,
                        std::uint32_t size) override;
  Status RegDeleteValueA(HKey key, std::string_view valueName) override;
  Status RegEnumKeyA(HKey key, std::uint32_t index, char* name, std::uint32_t nameSize) override;
  Status RegEnumValueA(HKey key, std::uint32_t index, char* name, std::uint32_t* nameLength, std::uint32_t* type,
                       std::uint8_t* data, std::uint32_t* dataSize) override;
  Status RegCloseKey(HKey key) override;

 private:
  // Native handles are pointers; callers see small numbers of our own.
  void* Native(HKey key) const;

  std::map<HKey, void*> handles_;
  HKey nextHandle_ = 0x1000;
};

// The computer's name as the platform gives it, at most 255 characters.
std::string LocalComputerName();

}  // namespace mirabex::registry
