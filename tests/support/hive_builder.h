#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "registry/tree/key_node.h"
#include "tests/support/hive_entry.h"

namespace mirabex::test {

// Builds a regf hive at test time with libhivex, on a copy of the `minimal`
// fixture (a hive holding an empty root key). Paths are below the hive's
// root, backslash-separated; the empty path is the root itself.
class HiveBuilder {
 public:
  HiveBuilder& Key(std::string_view path);
  HiveBuilder& Value(std::string_view path, std::string_view name, std::uint32_t type, std::vector<std::uint8_t> data);

  // Writes the hive to `file`; false when libhivex refuses.
  bool Save(const std::filesystem::path& file) const;

 private:
  struct PendingKey {
    std::string path;
    std::vector<registry::RegistryValue> values;
  };

  PendingKey& Find(std::string_view path);

  std::vector<PendingKey> keys_;
};

// A hive of `entries`, ready to save.
HiveBuilder HiveOf(const std::vector<HiveEntry>& entries);

}  // namespace mirabex::test
