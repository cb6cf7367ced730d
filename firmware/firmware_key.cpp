#include "firmware/firmware_key.h"

namespace mirabex::firmware {

FirmwareKey FirmwareKeyOf(const FirmwareTable& table) {
  if (!table.ok) return {false, {}, {}, {}, table.error};
  FirmwareKey key = ReadFirmwareKeyTable(table.bytes);
  if (!key.ok) key.error = table.name + ": " + key.error;
  return key;
}

FirmwareKey ReadFirmwareKey(const std::optional<std::string>& tableFile) {
  return FirmwareKeyOf(tableFile ? ReadFirmwareTableFile(*tableFile) : ReadMachineMsdmTable());
}

}  // namespace mirabex::firmware
