#include "registry/tree/value_data.h"

#include <cstring>

#include "core/ansi_text.h"

namespace mirabex::registry {

std::u16string Utf16FromBytes(const std::vector<std::uint8_t>& bytes) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  return text;
}

std::vector<std::uint8_t> BytesFromUtf16(std::u16string_view text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

std::string AnsiData(const RegistryValue& value) {
  if (IsStringType(value.type)) return ansi::FromUtf16(Utf16FromBytes(value.data));
  return std::string(value.data.begin(), value.data.end());
}

std::vector<std::uint8_t> StoredData(std::uint32_t type, std::string_view ansiBytes) {
  if (IsStringType(type)) return BytesFromUtf16(ansi::ToUtf16(ansiBytes));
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

}  // namespace mirabex::registry
