#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "registry/api/registry_api.h"

namespace mirabex::test {

// Everything below `path` of `root` as the registry interface enumerates it,
// opened with `view`: a line "KEY" per key and "KEY|NAME|TYPE|HEX DATA" per
// value, in enumeration order. Keys that cannot be opened by their
// enumerated name appear as "KEY (cannot be opened)".
std::vector<std::string> DumpRegistry(registry::RegistryApi& registry, registry::HKey root, std::string_view path,
                                      std::uint32_t view = 0);

}  // namespace mirabex::test
