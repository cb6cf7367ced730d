#include "tests/support/windows_hives.h"

#include "core/hex_text.h"
#include "registry/api/registry_api.h"
#include "tests/support/product_key_encoder.h"

namespace mirabex::test {
namespace {

using registry::kRegBinary;
using registry::kRegDword;
using registry::kRegExpandSz;
using registry::kRegSz;

constexpr const char* kCurrentVersion = "Microsoft\\Windows NT\\CurrentVersion";
constexpr const char* kWow64CurrentVersion = "Wow6432Node\\Microsoft\\Windows NT\\CurrentVersion";
// A 32-bit Office registers in the 32-bit view.
constexpr const char* kOfficeRegistration =
    "Wow6432Node\\Microsoft\\Office\\11.0\\Registration\\{90110409-6000-11D3-8CFE-0150048383C9}";

}  // namespace

const std::vector<HiveEntry>& XpSoftwareEntries() {
  static const std::vector<HiveEntry> entries = {
      {kCurrentVersion, "CurrentBuildNumber", kRegSz, StoredString("3790")},
      {kCurrentVersion, "CSDVersion", kRegSz, StoredString("Service Pack 2")},
      {kCurrentVersion, "ProductName", kRegSz, StoredString("Microsoft Windows XP")},
      {kCurrentVersion, "ProductId", kRegSz, StoredString("76588-OEM-2111907-00102")},
      {kCurrentVersion, "RegisteredOwner", kRegSz, StoredString("Zoë Offline")},
      {kCurrentVersion, "RegisteredOrganization", kRegSz, StoredString("Dépôt & Co.")},
      {kCurrentVersion, "SystemRoot", kRegExpandSz, StoredString("C:\\WINDOWS")},
      {kCurrentVersion, "InstallDate", kRegDword, StoredDword(0x4a1f2b80)},
      {kCurrentVersion, "DigitalProductId", kRegBinary, MakeDigitalProductId(kXpKey)},
      {kWow64CurrentVersion, "ProductName", kRegSz, StoredString("Microsoft Windows XP")},
      {kWow64CurrentVersion, "RegisteredOwner", kRegSz, StoredString("Zoë Offline")},
      {kWow64CurrentVersion, "DigitalProductId", kRegBinary, MakeDigitalProductId(kXpThirtyTwoBitViewKey)},
      {"Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", kRegSz, StoredString("C:\\Program Files")},
      {kOfficeRegistration, "ProductName", kRegSz, StoredString("Microsoft Office Professional Edition 2003")},
      {kOfficeRegistration, "DigitalProductID", kRegBinary, MakeDigitalProductId(kOfficeKey)},
  };
  return entries;
}

std::vector<HiveEntry> ModernSoftwareEntries(std::string_view buildNumber, std::string_view key,
                                             std::string_view backupKey) {
  // Windows 10 and 11 keep "6.3" as CurrentVersion, and the same name.
  std::vector<HiveEntry> entries = {
      {kCurrentVersion, "CurrentVersion", kRegSz, StoredString("6.3")},
      {kCurrentVersion, "CurrentMajorVersionNumber", kRegDword, StoredDword(10)},
      {kCurrentVersion, "CurrentMinorVersionNumber", kRegDword, StoredDword(0)},
      {kCurrentVersion, "CurrentBuild", kRegSz, StoredString(buildNumber)},
      {kCurrentVersion, "CurrentBuildNumber", kRegSz, StoredString(buildNumber)},
      {kCurrentVersion, "UBR", kRegDword, StoredDword(3803)},
      {kCurrentVersion, "DisplayVersion", kRegSz, StoredString("22H2")},
      {kCurrentVersion, "ReleaseId", kRegSz, StoredString("2009")},
      {kCurrentVersion, "EditionID", kRegSz, StoredString("Professional")},
      {kCurrentVersion, "ProductName", kRegSz, StoredString("Windows 10 Pro")},
      {kCurrentVersion, "ProductId", kRegSz, StoredString("00330-80000-00000-AA123")},
      {kCurrentVersion, "RegisteredOwner", kRegSz, StoredString("Zoë Modern")},
      {kCurrentVersion, "RegisteredOrganization", kRegSz, StoredString("")},
      {kCurrentVersion, "DigitalProductId", kRegBinary, MakeDigitalProductId(key)},
      {"Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", kRegSz, StoredString("C:\\Program Files")},
  };
  if (!backupKey.empty()) {
    entries.push_back({"Microsoft\\Windows NT\\CurrentVersion\\SoftwareProtectionPlatform", "BackupProductKeyDefault",
                       kRegSz, StoredString(backupKey)});
  }
  return entries;
}

const std::vector<HiveEntry>& SystemEntries() {
  static const std::vector<HiveEntry> entries = {
      {"Select", "Current", kRegDword, StoredDword(2)},
      {"Select", "Default", kRegDword, StoredDword(2)},
      {"ControlSet001\\Control\\ComputerName\\ComputerName", "ComputerName", kRegSz, StoredString("OLD-NAME")},
      {"ControlSet002\\Control\\ComputerName\\ComputerName", "ComputerName", kRegSz,
       StoredString(kOfflineComputerName)},
  };
  return entries;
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
    text += "=hex(" + text::LowerHex(entry.type) + "):";
    for (std::size_t i = 0; i < entry.data.size(); ++i) (text += i == 0 ? "" : ",") += text::LowerHex(entry.data[i], 2);
    text += "\r\n";
  }
  return text;
}

}  // namespace mirabex::test
