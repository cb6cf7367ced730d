#pragma once

#include <string>
#include <string_view>
#include <vector>

// HiveOf, which makes hive files of these entries.
#include "tests/support/hive_builder.h"
#include "tests/support/hive_entry.h"
#include "tests/support/modern_windows.h"
#include "tests/support/registry_builder.h"

namespace mirabex::test {

inline constexpr std::string_view kXpKey = "M7RBX-D3MQ8-TK6PF-WJ2HC-V9YG4";
inline constexpr std::string_view kXpThirtyTwoBitViewKey = "QQ7TV-CHX8R-9P3KW-B6MYD-FG2J4";
inline constexpr std::string_view kOfficeKey = "BCDFG-HJKMP-QRTVW-XY234-6789B";
inline constexpr std::string_view kOfflineComputerName = "OFFLINE-PC";

// The SOFTWARE hive of a 64-bit Windows XP: CurrentVersion with its
// DigitalProductId, the 32-bit view's copy under Wow6432Node, and a 32-bit
// Office's registration there.
const std::vector<HiveEntry>& XpSoftwareEntries();

// The SOFTWARE hive of a 64-bit Windows 10 or 11 Pro (as its build number
// says: 19045 or 22631) whose record holds `key`, with the key Windows keeps
// in plain text beside it where `backupKey` is not empty.
std::vector<HiveEntry> ModernSoftwareEntries(std::string_view buildNumber, std::string_view key,
                                             std::string_view backupKey);

// A SYSTEM hive whose current control set (Select\Current) is ControlSet002.
const std::vector<HiveEntry>& SystemEntries();

// The same entries in memory, below `mountPath` ("HKEY_LOCAL_MACHINE\SOFTWARE").
void AddEntries(RegistryBuilder& builder, std::string_view mountPath, const std::vector<HiveEntry>& entries);

// The same entries as the text of a version 5.00 .reg file, below `mountPath`,
// every value written as hex(TYPE) so that its bytes stay exactly as stored.
std::string RegFileOf(std::string_view mountPath, const std::vector<HiveEntry>& entries);

}  // namespace mirabex::test
