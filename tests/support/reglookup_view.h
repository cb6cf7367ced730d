#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "registry/tree/key_node.h"

namespace mirabex::test {

// A hive as the independent reader `reglookup` lists it: a line "PATH,KEY,,"
// per key and "PATH/NAME,TYPE,DATUM," per value, quoted its way, without its
// time stamps. Sorted, so that listings compare whatever their order.
std::vector<std::string> RunReglookup(const std::filesystem::path& hive);

// The same listing made from a loaded tree, following reglookup's rules:
// names and data that do not convert to ASCII are quoted as stored, a NUL
// ends an ASCII name or string, data too short for its type is quoted raw.
std::vector<std::string> ReglookupListingOf(const registry::KeyNode& hiveRoot);

}  // namespace mirabex::test
