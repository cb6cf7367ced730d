#pragma once

// Where the firmware's MSDM table comes from: the running machine (on Linux
// the kernel's copy under /sys, on Windows the firmware-table call) or a dump
// of it in a file, made on another machine for example.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mirabex::firmware {

// An MSDM table is 85 bytes; a file far larger than any ACPI table is not one.
inline constexpr std::size_t kMaxFirmwareTableBytes = 64 * 1024;

inline constexpr std::string_view kSysfsMsdmTablePath = "/sys/firmware/acpi/tables/MSDM";

struct FirmwareTable {
  bool ok = false;
  std::vector<std::uint8_t> bytes;  // empty unless ok
  std::string name;                 // what the table is called in messages
  std::string error;                // why it could not be read, naming it
};

// The table dumped into a file (path in UTF-8).
FirmwareTable ReadFirmwareTableFile(std::string_view path);

// The table as the Linux kernel offers it at `path`: missing where the
// firmware has none, readable by root only.
FirmwareTable ReadSysfsMsdmTable(std::string_view path);

// The running machine's own table.
FirmwareTable ReadMachineMsdmTable();

}  // namespace mirabex::firmware
