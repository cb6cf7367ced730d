#include "registry/tree/value_data.h"

#include <cstring>

#include "core/ansi_text.h"
#include "core/unicode_text.h"

namespace mirabex::registry {

std::vector<std::uint8_t> StoredData(std::uint32_t type, std::string_view ansiBytes) {
  if (IsStringType(type)) return unicode::BytesFromUtf16(ansi::ToUtf16(ansiBytes));
  return std::vector<std::uint8_t>(ansiBytes.begin(), ansiBytes.end());
}

Status CopyOut(std::string_view bytes, std::uint8_t* data, std::uint32_t* size) {
  const auto needed = static_cast<std::uint32_t>(bytes.size());
  if (!size) return data ? kErrorInvalidParameter : kErrorSuccess;
  if (!data) {
    *size = needed;
    return kErrorSuccess;
  }
  if (*size < needed) {
    *size = needed;
    return kErrorMoreData;
  }
  if (needed > 0) std::memcpy(data, bytes.data(), needed);
  *size = needed;
  return kErrorSuccess;
}

Status CopyOutAnsiData(const RegistryValue& value, std::uint8_t* data, std::uint32_t* size, AnsiConversionRoom& room) {
  const std::string_view stored(reinterpret_cast<const char*>(value.data.data()), value.data.size());
  if (IsStringType(value.type)) {
    ansi::FromUtf16Bytes(stored, room.ansi);
    return CopyOut(room.ansi, data, size);
  }
  return CopyOut(stored, data, size);
}

}  // namespace mirabex::registry
