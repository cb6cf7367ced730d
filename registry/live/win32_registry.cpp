#include "registry/live/win32_registry.h"

#include <string>
#include <windows.h>

namespace mirabex::registry {
namespace {

::HKEY AsNative(void* key) { return static_cast<::HKEY>(key); }

}  // namespace

Win32Registry::~Win32Registry() {
  for (const auto& [handle, native] : handles_) ::RegCloseKey(AsNative(native));
}

void* Win32Registry::Native(HKey key) const {
  if (IsPredefinedRoot(key)) return reinterpret_cast<void*>(static_cast<ULONG_PTR>(static_cast<LONG>(key)));
  const auto it = handles_.find(key);
  return it == handles_.end() ? nullptr : it->second;
}

Status Win32Registry::RegOpenKeyExA(HKey parent, std::string_view subKey, std::uint32_t options,
                                    std::uint32_t samDesired, HKey* result) {
  void* native = Native(parent);
  if (!native || !result) return kErrorInvalidHandle;
  ::HKEY opened = nullptr;
  const LONG status = ::RegOpenKeyExA(AsNative(native), std::string(subKey).c_str(), options, samDesired, &opened);
  if (status != kErrorSuccess) return status;
  *result = nextHandle_;
  nextHandle_ += 4;
  handles_.emplace(*result, opened);
  return kErrorSuccess;
}

Status Win32Registry::RegQueryValueExA(HKey key, std::string_view valueName, std::uint32_t* type, std::uint8_t* data,
                                       std::uint32_t* size) {
  void* native = Native(key);
  if (!native) return kErrorInvalidHandle;
  DWORD nativeType = type ? *type : 0;
  DWORD nativeSize = size ? *size : 0;
  const LONG status = ::RegQueryValueExA(AsNative(native), std::string(valueName).c_str(), nullptr, &nativeType, data,
                                         size ? &nativeSize : nullptr);
  if (type) *type = nativeType;
  if (size) *size = nativeSize;
  return status;
}

Status Win32Registry::RegSetValueExA(HKey key, std::string_view valueName, std::uint32_t type, const std::uint8_t* data,
                                     std::uint32_t size) {
  void* native = Native(key);
  if (!native) return kErrorInvalidHandle;
  return ::RegSetValueExA(AsNative(native), std::string(valueName).c_str(), 0, type, data, size);
}

Status Win32Registry::RegDeleteValueA(HKey key, std::string_view valueName) {
  void* native = Native(key);
  if (!native) return kErrorInvalidHandle;
  return ::RegDeleteValueA(AsNative(native), std::string(valueName).c_str());
}

Status Win32Registry::RegEnumKeyA(HKey key, std::uint32_t index, char* name, std::uint32_t nameSize) {
  void* native = Native(key);
  if (!native) return kErrorInvalidHandle;
  return ::RegEnumKeyA(AsNative(native), index, name, nameSize);
}

Status Win32Registry::RegEnumValueA(HKey key, std::uint32_t index, char* name, std::uint32_t* nameLength,
                                    std::uint32_t* type, std::uint8_t* data, std::uint32_t* dataSize) {
  void* native = Native(key);
  if (!native || !nameLength) return kErrorInvalidHandle;
  DWORD nativeNameLength = *nameLength;
  DWORD nativeType = 0;
  DWORD nativeDataSize = dataSize ? *dataSize : 0;
  const LONG status = ::RegEnumValueA(AsNative(native), index, name, &nativeNameLength, nullptr, &nativeType, data,
                                      dataSize ? &nativeDataSize : nullptr);
  *nameLength = nativeNameLength;
  if (type) *type = nativeType;
  if (dataSize) *dataSize = nativeDataSize;
  return status;
}

Status Win32Registry::RegCloseKey(HKey key) {
  if (IsPredefinedRoot(key)) return kErrorSuccess;
  const auto it = handles_.find(key);
  if (it == handles_.end()) return kErrorInvalidHandle;
  const LONG status = ::RegCloseKey(AsNative(it->second));
  handles_.erase(it);
  return status;
}

std::string LocalComputerName() {
  char name[256] = {};
  DWORD size = sizeof name;
  if (!::GetComputerNameA(name, &size)) return {};
  return std::string(name, strnlen(name, sizeof name));
}

}  // namespace mirabex::registry
