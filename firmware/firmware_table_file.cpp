#include <filesystem>
#include <system_error>

#include "files/utf8_path.h"
#include "files/whole_file.h"
#include "firmware/firmware_table.h"

namespace mirabex::firmware {

FirmwareTable ReadFirmwareTableFile(std::string_view path) {
  const std::string name(path);
  const files::FileContent read = files::ReadWholeFile(files::PathFromUtf8(path), kMaxFirmwareTableBytes);
  if (!read.ok) return {false, {}, name, name + ": " + read.error};
  return {true, std::vector<std::uint8_t>(read.bytes.begin(), read.bytes.end()), name, {}};
}

// The kernel offers the table only where the firmware has one, and to root only.
FirmwareTable ReadSysfsMsdmTable(std::string_view path) {
  const std::string name(path);
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(files::PathFromUtf8(path), error);
  if (status.type() == std::filesystem::file_type::not_found) {
    return {false, {}, name, "this machine's firmware has no MSDM table (there is no " + name + ")"};
  }
  FirmwareTable table = ReadFirmwareTableFile(path);
  if (!table.ok && std::filesystem::is_regular_file(status)) {
    table.error += "; it is readable by root only: run the command with sudo";
  }
  return table;
}

}  // namespace mirabex::firmware
