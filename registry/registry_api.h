#pragma once

// The seven registry operations the system uses, with the semantics of the
// Windows ANSI registry API: Windows status codes, predefined root handles,
// opaque key handles, access masks and the 32/64-bit views. Key paths, value
// names and string data are ANSI bytes (see core/ansi_text.h).

#include <cstdint>
#include <string_view>

namespace mirabex::registry {

using HKey = std::uint32_t;
using Status = std::int32_t;

inline constexpr HKey HKEY_CLASSES_ROOT = 0x80000000;
inline constexpr HKey HKEY_CURRENT_USER = 0x80000001;
inline constexpr HKey HKEY_LOCAL_MACHINE = 0x80000002;
inline constexpr HKey HKEY_USERS = 0x80000003;
inline constexpr HKey HKEY_PERFORMANCE_DATA = 0x80000004;
inline constexpr HKey HKEY_CURRENT_CONFIG = 0x80000005;
inline constexpr HKey HKEY_DYN_DATA = 0x80000006;

inline constexpr bool IsPredefinedRoot(HKey key) {
  return key >= HKEY_CLASSES_ROOT && key <= HKEY_DYN_DATA;
}

inline constexpr Status ERROR_SUCCESS = 0;
inline constexpr Status ERROR_FILE_NOT_FOUND = 2;
inline constexpr Status ERROR_ACCESS_DENIED = 5;
inline constexpr Status ERROR_INVALID_HANDLE = 6;
inline constexpr Status ERROR_WRITE_FAULT = 29;
inline constexpr Status ERROR_INVALID_PARAMETER = 87;
inline constexpr Status ERROR_MORE_DATA = 234;
inline constexpr Status ERROR_NO_MORE_ITEMS = 259;

inline constexpr std::uint32_t KEY_QUERY_VALUE = 0x0001;
inline constexpr std::uint32_t KEY_SET_VALUE = 0x0002;
inline constexpr std::uint32_t KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr std::uint32_t KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr std::uint32_t KEY_NOTIFY = 0x0010;
inline constexpr std::uint32_t KEY_WOW64_64KEY = 0x0100;
inline constexpr std::uint32_t KEY_WOW64_32KEY = 0x0200;
inline constexpr std::uint32_t STANDARD_RIGHTS_READ = 0x20000;
inline constexpr std::uint32_t KEY_READ =
    STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;  // 0x20019
inline constexpr std::uint32_t KEY_WRITE =
    STANDARD_RIGHTS_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;  // 0x20006

inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;
inline constexpr std::uint32_t REG_DWORD_BIG_ENDIAN = 5;
inline constexpr std::uint32_t REG_LINK = 6;
inline constexpr std::uint32_t REG_MULTI_SZ = 7;
inline constexpr std::uint32_t REG_QWORD = 11;

inline constexpr bool IsStringType(std::uint32_t type) {
  return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// A registry as the system's callers see it. Sizes are in bytes; string
// values come back converted to ANSI, their size counting the terminating NUL
// as stored. A buffer too small gives ERROR_MORE_DATA and no usable data.
// Every key a caller opens is closed by that caller with RegCloseKey; a write
// (set or delete) is made durable when the written key is closed.
class RegistryApi {
 public:
  virtual ~RegistryApi() = default;

  virtual Status RegOpenKeyExA(HKey parent, std::string_view subKey, std::uint32_t options,
                               std::uint32_t samDesired, HKey* result) = 0;

  // `type` and `size` may be null; with `data` null the size is reported.
  virtual Status RegQueryValueExA(HKey key, std::string_view valueName, std::uint32_t* type,
                                  std::uint8_t* data, std::uint32_t* size) = 0;

  virtual Status RegSetValueExA(HKey key, std::string_view valueName, std::uint32_t type,
                                const std::uint8_t* data, std::uint32_t size) = 0;

  virtual Status RegDeleteValueA(HKey key, std::string_view valueName) = 0;

  // `nameSize` counts the terminating NUL that is written after the name.
  virtual Status RegEnumKeyA(HKey key, std::uint32_t index, char* name, std::uint32_t nameSize) = 0;

  // `nameLength` is in: the buffer's size, out: the name's length without NUL.
  virtual Status RegEnumValueA(HKey key, std::uint32_t index, char* name, std::uint32_t* nameLength,
                               std::uint32_t* type, std::uint8_t* data, std::uint32_t* dataSize) = 0;

  // Reports a failure to make a written key durable.
  virtual Status RegCloseKey(HKey key) = 0;
};

}  // namespace mirabex::registry
