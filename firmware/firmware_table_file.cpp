#include <filesystem>
#include <fstream>
#include <system_error>

#include "firmware/firmware_table.h"

namespace mirabex::firmware {
namespace {
namespace fs = std::filesystem;

enum class FileFault { None, Missing, NotAFile, Unreadable, TooLarge };

struct FileBytes {
  FileFault fault = FileFault::None;
  std::vector<std::uint8_t> bytes;
};

// Reads at most one byte past the limit, so that a file whose size the file
// system does not tell is still bounded.
FileBytes ReadBoundedFile(std::string_view utf8Path) {
  const fs::path file(std::u8string(utf8Path.begin(), utf8Path.end()));
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (status.type() == fs::file_type::not_found) return {FileFault::Missing, {}};
  if (error) return {FileFault::Unreadable, {}};
  if (!fs::is_regular_file(status)) return {FileFault::NotAFile, {}};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {FileFault::Unreadable, {}};
  std::vector<char> bytes(kMaxFirmwareTableBytes + 1);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return {FileFault::Unreadable, {}};
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > kMaxFirmwareTableBytes) return {FileFault::TooLarge, {}};
  return {FileFault::None, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

// How a file that could not be read is told to the user; it depends on what
// the file is.
using FaultText = std::string (*)(FileFault fault, const std::string& name);

FirmwareTable ReadTable(std::string_view path, FaultText describe) {
  const std::string name(path);
  FileBytes file = ReadBoundedFile(path);
  if (file.fault == FileFault::None) return {true, std::move(file.bytes), name, {}};
  return {false, {}, name, describe(file.fault, name)};
}

std::string DumpFault(FileFault fault, const std::string& name) {
  switch (fault) {
    case FileFault::Missing: return name + ": no such file";
    case FileFault::NotAFile: return name + ": not a file";
    case FileFault::TooLarge:
      return name + ": larger than " + std::to_string(kMaxFirmwareTableBytes) + " bytes, which no MSDM table is";
    case FileFault::None:
    case FileFault::Unreadable: break;
  }
  return name + ": cannot be read";
}

// The kernel offers the table only where the firmware has one, and to root only.
std::string SysfsFault(FileFault fault, const std::string& name) {
  switch (fault) {
    case FileFault::Missing: return "this machine's firmware has no MSDM table (there is no " + name + ")";
    case FileFault::Unreadable: return name + " is readable by root only: run the command with sudo";
    case FileFault::None:
    case FileFault::NotAFile:
    case FileFault::TooLarge: break;
  }
  return DumpFault(fault, name);
}

}  // namespace

FirmwareTable ReadFirmwareTableFile(std::string_view path) { return ReadTable(path, DumpFault); }

FirmwareTable ReadSysfsMsdmTable(std::string_view path) { return ReadTable(path, SysfsFault); }

}  // namespace mirabex::firmware
