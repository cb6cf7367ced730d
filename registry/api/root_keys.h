#pragma once

// The seven predefined roots by name, spelled exactly as Windows spells them.

#include <string_view>

#include "registry/api/registry_api.h"

namespace mirabex::registry {

// The key that holds the 32-bit view's copy of HKLM\SOFTWARE on 64-bit Windows.
inline constexpr std::string_view kWow64NodeName = "Wow6432Node";

// The root's handle for its exact (case-sensitive) name; 0 for any other name.
HKey RootKeyFromName(std::string_view name);

// The root's name for its handle; the empty text for any other handle.
std::string_view RootKeyName(HKey root);

}  // namespace mirabex::registry
