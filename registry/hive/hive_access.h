#pragma once

// The writing side of a hive, through libhivex: the values of a key as the
// open hive holds them, and their replacement.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <hivex.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "registry/hive/regf_format.h"
#include "registry/tree/key_node.h"

namespace mirabex::registry {

// What libhivex hands out in memory of malloc's, freed with free.
struct FreeDeleter {
  void operator()(void* memory) const { std::free(memory); }
};
template <typename T>
using Malloced = std::unique_ptr<T, FreeDeleter>;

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
