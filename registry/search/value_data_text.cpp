#include "registry/search/value_data_text.h"

#include "core/plain_text.h"
#include "registry/api/registry_api.h"

namespace mirabex::registry {
namespace {

constexpr std::string_view kUpperHexDigits = "0123456789ABCDEF";

std::string DwordText(std::span<const std::uint8_t> data) {
  std::uint32_t number = 0;
  for (std::size_t i = 0; i < 4 && i < data.size(); ++i) number |= static_cast<std::uint32_t>(data[i]) << (8 * i);
  std::string text = "0x";
  for (int shift = 28; shift >= 0; shift -= 4) text += kUpperHexDigits[(number >> shift) & 0xF];
  return text + "(" + std::to_string(static_cast<std::int32_t>(number)) + ")";
}

std::string BinaryText(std::span<const std::uint8_t> data) {
  std::string text;
  text.reserve(data.size() * 3);
  for (const std::uint8_t byte : data) {
    if (!text.empty()) text += ' ';
    text += kUpperHexDigits[byte >> 4];
    text += kUpperHexDigits[byte & 0xF];
  }
  return text;
}

}  // namespace

std::string ValueDataText(std::uint32_t type, std::span<const std::uint8_t> data) {
  switch (type) {
    case kRegNone:
    case kRegSz: return text::CutAtNul(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    case kRegDword: return DwordText(data);
    case kRegBinary: return BinaryText(data);
    default: return std::string(kUnsupportedDataText);
  }
}

}  // namespace mirabex::registry
