#pragma once

// The registry's text formats and the first line that announces each.

#include <string_view>

namespace mirabex::registry {

enum class TextRegistryFormat { None, Regedit4, Regedit5, Wine };

inline constexpr std::string_view kRegedit4Header = "REGEDIT4";
inline constexpr std::string_view kRegedit5Header = "Windows Registry Editor Version 5.00";
inline constexpr std::string_view kWineHeader = "WINE REGISTRY Version 2";

inline constexpr std::string_view HeaderLineOf(TextRegistryFormat format) {
  switch (format) {
    case TextRegistryFormat::Regedit4: return kRegedit4Header;
    case TextRegistryFormat::Regedit5: return kRegedit5Header;
    case TextRegistryFormat::Wine: return kWineHeader;
    case TextRegistryFormat::None: break;
  }
  return {};
}

}  // namespace mirabex::registry
