#pragma once

#include <string_view>

namespace mirabex::registry {

// The keys that hold the running Windows' version, owner and organization,
// as registry full paths: the NT family's and Windows 98/ME's.
inline constexpr std::string_view kNtCurrentVersionPath =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
inline constexpr std::string_view kWin9xCurrentVersionPath =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

}  // namespace mirabex::registry
