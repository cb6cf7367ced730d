#include "registry/search/value_data_text.h"

#include <charconv>

#include "core/plain_text.h"
#include "registry/api/registry_api.h"

namespace mirabex::registry {
namespace {

constexpr std::string_view kUpperHexDigits = "0123456789ABCDEF";

void WriteDwordText(std::span<const std::uint8_t> data, std::string& text) {
  std::uint32_t number = 0;
  for (std::size_t i = 0; i < 4 && i < data.size(); ++i) number |= static_cast<std::uint32_t>(data[i]) << (8 * i);
  text = "0x";
  for (int shift = 28; shift >= 0; shift -= 4) text += kUpperHexDigits[(number >> shift) & 0xF];
  char decimal[16];
  const auto written = std::to_chars(std::begin(decimal), std::end(decimal), static_cast<std::int32_t>(number));
  text += '(';
  text.append(decimal, written.ptr);
  text += ')';
}

void WriteBinaryText(std::span<const std::uint8_t> data, std::string& text) {
  // Each byte's pair at 3 * i, the separating spaces between them.
  text.assign(data.empty() ? 0 : data.size() * 3 - 1, ' ');
  for (std::size_t i = 0; i < data.size(); ++i) {
    text[3 * i] = kUpperHexDigits[data[i] >> 4];
    text[3 * i + 1] = kUpperHexDigits[data[i] & 0xF];
  }
}

}  // namespace

DataTextForm DataTextFormOf(std::uint32_t type) {
  switch (type) {
    case kRegNone:
    case kRegSz: return DataTextForm::Stored;
    case kRegDword: return DataTextForm::Number;
    case kRegBinary: return DataTextForm::Bytes;
    default: return DataTextForm::Unsupported;
  }
}

std::string_view CharactersOf(DataTextForm form) {
  switch (form) {
    case DataTextForm::Stored: return {};
    case DataTextForm::Number: return "0123456789ABCDEFx()-";
    case DataTextForm::Bytes: return "0123456789ABCDEF ";
    case DataTextForm::Unsupported: return kUnsupportedDataText;
  }
  return {};
}

std::string_view ValueDataTextIn(std::uint32_t type, std::span<const std::uint8_t> data, std::string& room) {
  switch (DataTextFormOf(type)) {
    case DataTextForm::Stored:
      return text::UpToNul(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    case DataTextForm::Number: WriteDwordText(data, room); return room;
    case DataTextForm::Bytes: WriteBinaryText(data, room); return room;
    case DataTextForm::Unsupported: return kUnsupportedDataText;
  }
  return {};
}

void WriteValueDataText(std::uint32_t type, std::span<const std::uint8_t> data, std::string& text) {
  const std::string_view written = ValueDataTextIn(type, data, text);
  if (written.data() != text.data()) text.assign(written);
}

std::string ValueDataText(std::uint32_t type, std::span<const std::uint8_t> data) {
  std::string text;
  WriteValueDataText(type, data, text);
  return text;
}

}  // namespace mirabex::registry
