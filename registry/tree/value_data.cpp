#include "registry/tree/value_data.h"

#include <cstring>

#include "core/ansi_text.h"
#include "core/unicode_text.h"

namespace mirabex::registry {

std::vector<std::uint8_t> StoredData(std::uint32_t type, std::string_view ansiBytes) {
  if (IsStringType(type)) return unicode::BytesFromUtf16(ansi::ToUtf16(ansiBytes));
  return std::vector<std::uint8_t>(ansiBytes.begin(), ansiBytes.end());
}

namespace {

// CopyOut of `neededBytes` bytes, which `write` writes where they go when they do.
template <typename Write>
Status CopyOutWritten(std::size_t neededBytes, std::uint8_t* data, std::uint32_t* size, Write write) {
  const auto needed = static_cast<std::uint32_t>(neededBytes);
  if (!size) return data ? kErrorInvalidParameter : kErrorSuccess;
  if (!data) {
    *size = needed;
    return kErrorSuccess;
  }
  if (*size < needed) {
    *size = needed;
    return kErrorMoreData;
  }
  if (needed > 0) write(reinterpret_cast<char*>(data));
  *size = needed;
  return kErrorSuccess;
}

}  // namespace

Status CopyOut(std::string_view bytes, std::uint8_t* data, std::uint32_t* size) {
  return CopyOutWritten(bytes.size(), data, size, [bytes](char* to) { std::memcpy(to, bytes.data(), bytes.size()); });
}

// Stored text is mostly ASCII, whose ANSI text is its units' low bytes: they
// are written straight where they go.
Status CopyOutAnsiData(const RegistryValue& value, std::uint8_t* data, std::uint32_t* size, AnsiConversionRoom& room) {
  const std::string_view stored(reinterpret_cast<const char*>(value.data.data()), value.data.size());
  if (!IsStringType(value.type)) return CopyOut(stored, data, size);
  const std::string_view units = stored.substr(0, stored.size() & ~std::size_t{1});
  if (unicode::AsciiUnitsPrefixLength(units) == units.size()) {
    return CopyOutWritten(units.size() / 2, data, size, [units](char* to) { unicode::CopyAsciiUnits(units, to); });
  }
  ansi::FromUtf16Bytes(stored, room.ansi);
  return CopyOut(room.ansi, data, size);
}

}  // namespace mirabex::registry
