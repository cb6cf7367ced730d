#pragma once

// Value data between its stored form and the form the ANSI API hands out:
// string types are stored as UTF-16LE and travel as ANSI bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "registry/api/registry_api.h"
#include "registry/tree/key_node.h"

namespace mirabex::registry {

// The stored form of data given to the ANSI API.
std::vector<std::uint8_t> StoredData(std::uint32_t type, std::string_view ansiBytes);

// Copies `bytes` out as the query and enumeration calls do: with `data` null
// only the size is reported; a buffer too small gives ERROR_MORE_DATA.
Status CopyOut(std::string_view bytes, std::uint8_t* data, std::uint32_t* size);

// Room the string conversions of CopyOutAnsiData reuse from call to call: a
// search converts every string value it lists.
struct AnsiConversionRoom {
  std::string ansi;
};

// CopyOut of the value's data as the ANSI API returns it; data of the other
// types goes out as stored, without a copy of its own.
Status CopyOutAnsiData(const RegistryValue& value, std::uint8_t* data, std::uint32_t* size, AnsiConversionRoom& room);

}  // namespace mirabex::registry
