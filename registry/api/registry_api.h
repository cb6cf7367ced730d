#pragma once

// The seven registry operations the system uses, with the semantics of the
// Windows ANSI registry API: Windows status codes, predefined root handles,
// opaque key handles, access masks and the 32/64-bit views. Key paths, value
// names and string data are ANSI bytes (see core/ansi_text.h).

#include <cstdint>
#include <string>
#include <string_view>

namespace mirabex::registry {

using HKey = std::uint32_t;
using Status = std::int32_t;

inline constexpr HKey kHkeyClassesRoot = 0x80000000;
inline constexpr HKey kHkeyCurrentUser = 0x80000001;
inline constexpr HKey kHkeyLocalMachine = 0x80000002;
inline constexpr HKey kHkeyUsers = 0x80000003;
inline constexpr HKey kHkeyPerformanceData = 0x80000004;
inline constexpr HKey kHkeyCurrentConfig = 0x80000005;
inline constexpr HKey kHkeyDynData = 0x80000006;

inline constexpr bool IsPredefinedRoot(HKey key) { return key >= kHkeyClassesRoot && key <= kHkeyDynData; }

inline constexpr Status kErrorSuccess = 0;
inline constexpr Status kErrorFileNotFound = 2;
inline constexpr Status kErrorAccessDenied = 5;
inline constexpr Status kErrorInvalidHandle = 6;
inline constexpr Status kErrorWriteFault = 29;
inline constexpr Status kErrorInvalidParameter = 87;
inline constexpr Status kErrorMoreData = 234;
inline constexpr Status kErrorNoMoreItems = 259;

inline constexpr std::uint32_t kKeyQueryValue = 0x0001;
inline constexpr std::uint32_t kKeySetValue = 0x0002;
inline constexpr std::uint32_t kKeyCreateSubKey = 0x0004;
inline constexpr std::uint32_t kKeyEnumerateSubKeys = 0x0008;
inline constexpr std::uint32_t kKeyNotify = 0x0010;
inline constexpr std::uint32_t kKeyWow64_64Key = 0x0100;
inline constexpr std::uint32_t kKeyWow64_32Key = 0x0200;
inline constexpr std::uint32_t kStandardRightsRead = 0x20000;
inline constexpr std::uint32_t kKeyRead =
    kStandardRightsRead | kKeyQueryValue | kKeyEnumerateSubKeys | kKeyNotify;                      // 0x20019
inline constexpr std::uint32_t kKeyWrite = kStandardRightsRead | kKeySetValue | kKeyCreateSubKey;  // 0x20006

inline constexpr std::uint32_t kRegNone = 0;
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;
inline constexpr std::uint32_t kRegDwordBigEndian = 5;
inline constexpr std::uint32_t kRegLink = 6;
inline constexpr std::uint32_t kRegMultiSz = 7;
inline constexpr std::uint32_t kRegQword = 11;

inline constexpr bool IsStringType(std::uint32_t type) {
  return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz;
}

// A registry as the system's callers see it. Sizes are in bytes; string
// values come back converted to ANSI, their size counting the terminating NUL
// as stored. A buffer too small gives ERROR_MORE_DATA and no usable data.
// Every key a caller opens is closed by that caller with RegCloseKey; a write
// (set or delete) is made durable when the written key is closed.
class RegistryApi {
 public:
  virtual ~RegistryApi() = default;

  virtual Status RegOpenKeyExA(HKey parent, std::string_view subKey, std::uint32_t options, std::uint32_t samDesired,
                               HKey* result) = 0;

  // `type` and `size` may be null; with `data` null the size is reported.
  virtual Status RegQueryValueExA(HKey key, std::string_view valueName, std::uint32_t* type, std::uint8_t* data,
                                  std::uint32_t* size) = 0;

  virtual Status RegSetValueExA(HKey key, std::string_view valueName, std::uint32_t type, const std::uint8_t* data,
                                std::uint32_t size) = 0;

  virtual Status RegDeleteValueA(HKey key, std::string_view valueName) = 0;

  // `nameSize` counts the terminating NUL that is written after the name.
  virtual Status RegEnumKeyA(HKey key, std::uint32_t index, char* name, std::uint32_t nameSize) = 0;

  // `nameLength` is in: the buffer's size, out: the name's length without NUL.
  virtual Status RegEnumValueA(HKey key, std::uint32_t index, char* name, std::uint32_t* nameLength,
                               std::uint32_t* type, std::uint8_t* data, std::uint32_t* dataSize) = 0;

  // Reports a failure to make a written key durable.
  virtual Status RegCloseKey(HKey key) = 0;

  // Why the last write that failed did, for the user ("FILE: reason"):
  // refused for writing, or not made durable. Empty when the registry cannot
  // tell; cleared by the next open for writing.
  virtual std::string WriteFailure() const { return {}; }
};

}  // namespace mirabex::registry
