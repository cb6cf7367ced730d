#pragma once

// Moving keys and values between an open libhivex hive and loaded trees.
// A hive is read whole, once: every key with its values, names as UTF-8 (an
// embedded NUL kept) and data as stored. What libhivex cannot read is left
// out and counted, so that the readable part of a damaged hive still loads;
// the walk never loops, never goes deeper than Windows nests keys, and never
// holds much more than the file itself.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <hivex.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "registry/tree/key_node.h"

namespace mirabex::registry {

// What libhivex hands out in memory of malloc's, freed with free.
struct FreeDeleter {
  void operator()(void* memory) const { std::free(memory); }
};
template <typename T>
using Malloced = std::unique_ptr<T, FreeDeleter>;

struct HiveTree {
  std::unique_ptr<KeyNode> root;  // null when the hive has no readable root key
  std::string damage;             // what could not be read; empty for the whole hive
};

// The keys of `hive`, opened from `file`, owned by `owner`; each key's
// storeRef is its hivex node handle.
HiveTree ReadHiveTree(hive_h* hive, const std::filesystem::path& file, RegistryStore* owner);

// The values of one key as the hive holds them now; nothing when one of them
// cannot be read.
std::optional<std::vector<RegistryValue>> ReadHiveValues(hive_h* hive, hive_node_h node,
                                                         const std::filesystem::path& file);

// Replaces the values of one key in the hive (not yet in its file). Names
// must be NUL-free UTF-8: see HivexCanWriteName.
bool WriteHiveValues(hive_h* hive, hive_node_h node, const std::vector<RegistryValue>& values);

// False for a name libhivex would store changed: one holding a NUL or an
// unpaired surrogate.
bool HivexCanWriteName(std::string_view name);

}  // namespace mirabex::registry
