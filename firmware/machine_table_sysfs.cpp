#include "firmware/firmware_table.h"

namespace mirabex::firmware {

FirmwareTable ReadMachineMsdmTable() { return ReadSysfsMsdmTable(kSysfsMsdmTablePath); }

}  // namespace mirabex::firmware
