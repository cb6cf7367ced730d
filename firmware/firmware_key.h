#pragma once

// The firmware's product key, from wherever its table comes.

#include <optional>
#include <string>

#include "core/firmware_key_table.h"
#include "firmware/firmware_table.h"

namespace mirabex::firmware {

// The key the table holds, or why there is none, naming the table.
FirmwareKey FirmwareKeyOf(const FirmwareTable& table);

// The key of the table dumped into `tableFile` (a UTF-8 path), or of the
// running machine's own table when no file is named.
FirmwareKey ReadFirmwareKey(const std::optional<std::string>& tableFile);

}  // namespace mirabex::firmware
