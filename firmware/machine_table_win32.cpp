#include <string_view>
#include <system_error>
#include <windows.h>

#include "core/firmware_key_table.h"
#include "firmware/firmware_table.h"

namespace mirabex::firmware {
namespace {

constexpr const char* kTableName = "the firmware's MSDM table";

// The firmware-table call arrived after Windows XP: looked up when needed, so
// that the program still starts where it is missing.
using GetSystemFirmwareTableFunction = UINT(WINAPI*)(DWORD provider, DWORD tableId, PVOID buffer, DWORD size);

GetSystemFirmwareTableFunction FindGetSystemFirmwareTable() {
  const HMODULE kernel32 = ::GetModuleHandleA("kernel32.dll");
  if (!kernel32) return nullptr;
  // Through the one function type that matches every other.
  const auto found = reinterpret_cast<void (*)()>(::GetProcAddress(kernel32, "GetSystemFirmwareTable"));
  return reinterpret_cast<GetSystemFirmwareTableFunction>(found);
}

// The provider is named by its four letters read as a big-endian number, an
// ACPI table by its signature's bytes as they lie in memory.
constexpr DWORD FourLetters(std::string_view name, bool bigEndian) {
  DWORD number = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    number |= DWORD{static_cast<unsigned char>(name[i])} << 8 * (bigEndian ? 3 - i : i);
  }
  return number;
}
constexpr DWORD kAcpiProvider = FourLetters("ACPI", true);
constexpr DWORD kMsdmTableId = FourLetters(kFirmwareKeyTableSignature, false);
static_assert(kAcpiProvider == 0x41435049 && kMsdmTableId == 0x4D44534D);

FirmwareTable Failed(std::string error) { return {false, {}, kTableName, std::move(error)}; }

FirmwareTable CallFailed() {
  const DWORD error = ::GetLastError();
  if (error == ERROR_NOT_FOUND || error == ERROR_FILE_NOT_FOUND) {
    return Failed("this machine's firmware has no MSDM table");
  }
  return Failed(std::string("Windows could not read ") + kTableName + ": " +
                std::system_category().message(static_cast<int>(error)) + " (error " + std::to_string(error) + ")");
}

}  // namespace

FirmwareTable ReadMachineMsdmTable() {
  const GetSystemFirmwareTableFunction getTable = FindGetSystemFirmwareTable();
  if (!getTable) {
    return Failed("this version of Windows cannot read firmware tables (Windows Vista and later can)");
  }
  const UINT size = getTable(kAcpiProvider, kMsdmTableId, nullptr, 0);
  if (size == 0) return CallFailed();
  if (size > kMaxFirmwareTableBytes) {
    return Failed(std::string(kTableName) + " is larger than " + std::to_string(kMaxFirmwareTableBytes) + " bytes");
  }
  std::vector<std::uint8_t> bytes(size);
  const UINT copied = getTable(kAcpiProvider, kMsdmTableId, bytes.data(), size);
  if (copied == 0) return CallFailed();
  if (copied > size) return Failed(std::string(kTableName) + " changed while it was read");
  bytes.resize(copied);
  return {true, std::move(bytes), kTableName, {}};
}

}  // namespace mirabex::firmware
