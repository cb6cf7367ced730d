#pragma once

// The firmware's key as the command line shows it, in the firmware-key
// command and in the report: text rows, or a JSON object. A key that could
// not be read shows why.

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/firmware_key_table.h"

namespace mirabex::cli {

// "  LABEL" padded to the report's value column, then the value.
void PrintRow(std::string_view label, std::string_view value, std::ostream& out);

void PrintFirmwareKeyRows(const FirmwareKey& key, std::ostream& out);

nlohmann::ordered_json FirmwareKeyJson(const FirmwareKey& key);

}  // namespace mirabex::cli
