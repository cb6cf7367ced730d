#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mirabex::test {

// One value of a test registry, at a path below a hive's root.
struct HiveEntry {
  std::string path;
  std::string name;
  std::uint32_t type;
  std::vector<std::uint8_t> data;
};

}  // namespace mirabex::test
