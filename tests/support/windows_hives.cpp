#include "tests/support/windows_hives.h"

#include "registry/hex_text.h"
#include "registry/registry_api.h"
#include "tests/support/product_key_encoder.h"

namespace mirabex::test {
namespace {

using registry::REG_BINARY;
using registry::REG_DWORD;
using registry::REG_EXPAND_SZ;
using registry::REG_SZ;

constexpr const char* kCurrentVersion = "Microsoft\\Windows NT\\CurrentVersion";
constexpr const char* kWow64CurrentVersion = "Wow6432Node\\Microsoft\\Windows NT\\CurrentVersion";
// A 32-bit Office registers in the 32-bit view.
constexpr const char* kOfficeRegistration =
    "Wow6432Node\\Microsoft\\Office\\11.0\\Registration\\{90110409-6000-11D3-8CFE-0150048383C9}";

}  // namespace

const std::vector<HiveEntry>& XpSoftwareEntries() {
  static const std::vector<HiveEntry> entries = {
      {kCurrentVersion, "CurrentBuildNumber", REG_SZ, StoredString("3790")},
      {kCurrentVersion, "CSDVersion", REG_SZ, StoredString("Service Pack 2")},
      {kCurrentVersion, "ProductName", REG_SZ, StoredString("Microsoft Windows XP")},
      {kCurrentVersion, "ProductId", REG_SZ, StoredString("76588-OEM-2111907-00102")},
      {kCurrentVersion, "RegisteredOwner", REG_SZ, StoredString("Zoë Offline")},
      {kCurrentVersion, "RegisteredOrganization", REG_SZ, StoredString("Dépôt & Co.")},
      {kCurrentVersion, "SystemRoot", REG_EXPAND_SZ, StoredString("C:\\WINDOWS")},
      {kCurrentVersion, "InstallDate", REG_DWORD, StoredDword(0x4a1f2b80)},
      {kCurrentVersion, "DigitalProductId", REG_BINARY, MakeDigitalProductId(kXpKey)},
      {kWow64CurrentVersion, "ProductName", REG_SZ, StoredString("Microsoft Windows XP")},
      {kWow64CurrentVersion, "RegisteredOwner", REG_SZ, StoredString("Zoë Offline")},
      {kWow64CurrentVersion, "DigitalProductId", REG_BINARY, MakeDigitalProductId(kXpThirtyTwoBitViewKey)},
      {"Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", REG_SZ, StoredString("C:\\Program Files")},
      {kOfficeRegistration, "ProductName", REG_SZ, StoredString("Microsoft Office Professional Edition 2003")},
      {kOfficeRegistration, "DigitalProductID", REG_BINARY, MakeDigitalProductId(kOfficeKey)},
  };
  return entries;
}

const std::vector<HiveEntry>& SystemEntries() {
  static const std::vector<HiveEntry> entries = {
      {"Select", "Current", REG_DWORD, StoredDword(2)},
      {"Select", "Default", REG_DWORD, StoredDword(2)},
      {"ControlSet001\\Control\\ComputerName\\ComputerName", "ComputerName", REG_SZ, StoredString("OLD-NAME")},
      {"ControlSet002\\Control\\ComputerName\\ComputerName", "ComputerName", REG_SZ,
       StoredString(kOfflineComputerName)},
  };
  return entries;
}

HiveBuilder HiveOf(const std::vector<HiveEntry>& entries) {
  HiveBuilder builder;
  for (const HiveEntry& entry : entries) builder.Value(entry.path, entry.name, entry.type, entry.data);
  return builder;
}

void AddEntries(RegistryBuilder& builder, std::string_view mountPath, const std::vector<HiveEntry>& entries) {
  for (const HiveEntry& entry : entries) {
    builder.Value(std::string(mountPath) + "\\" + entry.path, entry.name, entry.type, entry.data);
  }
}

std::string RegFileOf(std::string_view mountPath, const std::vector<HiveEntry>& entries) {
  std::string text = "Windows Registry Editor Version 5.00\r\n";
  const std::string* section = nullptr;
  for (const HiveEntry& entry : entries) {
    if (!section || *section != entry.path) {
      section = &entry.path;
      text += "\r\n[" + std::string(mountPath) + "\\" + entry.path + "]\r\n";
    }
    text += entry.name.empty() ? std::string("@") : "\"" + entry.name + "\"";
    text += "=hex(" + registry::LowerHex(entry.type) + "):";
    for (std::size_t i = 0; i < entry.data.size(); ++i) text += (i == 0 ? "" : ",") + registry::LowerHex(entry.data[i], 2);
    text += "\r\n";
  }
  return text;
}

}  // namespace mirabex::test
