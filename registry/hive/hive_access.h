#pragma once

// Moving keys and values between an open libhivex hive and loaded trees.
// A hive is read one key at a time, when the key is first used: its values
// and the names of its sub keys, names as UTF-8 (an embedded NUL kept) and
// data as stored. What libhivex cannot read is left out and counted, so that
// the readable part of a damaged hive still loads; however far it is walked,
// the tree never loops, never goes deeper than Windows nests keys, and never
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

#include "registry/hive/mapped_file.h"
#include "registry/hive/regf_format.h"
#include "registry/tree/key_node.h"

namespace mirabex::registry {

// What libhivex hands out in memory of malloc's, freed with free.
struct FreeDeleter {
  void operator()(void* memory) const { std::free(memory); }
};
template <typename T>
using Malloced = std::unique_ptr<T, FreeDeleter>;

// Where the names of records are read: straight from the file's bytes while
// libhivex reads that very file read-only, and through libhivex once the
// hive is open for writing (its records may then have moved in memory),
// with the file's bytes for the names libhivex cannot recode.
struct NameSource {
  hive_h* hive;
  std::string_view mapped;  // empty: the hive is open for writing
  const std::filesystem::path& file;

  std::optional<std::string> Name(std::uint64_t record, RegfRecord kind) const;
};

// Fills the keys of one hive for the store that owns them; each key's
// storeRef is its hivex node handle.
class HiveReader {
 public:
  HiveReader(hive_h* hive, const std::filesystem::path& file, RegistryStore* owner);

  // Reads through `hive` from now on: the same file, opened anew for writing.
  void Switch(hive_h* hive);

  // The hive's root key, unfilled; null, with the reason, when it cannot be read.
  std::unique_ptr<KeyNode> Root(std::string& damage);

  // Reads the values and the sub keys (unfilled) of `key`.
  void Fill(KeyNode& key);

  // What could not be read so far; empty while everything could.
  std::string Damage() const;

 private:
  std::unique_ptr<KeyNode> Unfilled(std::string name, hive_node_h node);
  NameSource Names() const;
  std::size_t DepthOf(const KeyNode& key) const;  // below the hive's root
  bool Sighted(hive_node_h node);                 // false for a key met before
  bool Charge(std::uint64_t cost);

  hive_h* hive_;
  std::filesystem::path file_;
  RegistryStore* owner_;
  std::unique_ptr<MappedFile> mapping_;  // the file libhivex reads, while it reads it read-only
  hive_node_h root_ = 0;
  std::uint64_t budget_ = 0;
  bool overBudget_ = false;
  std::size_t unreadable_ = 0;
  std::size_t tooDeep_ = 0;       // keys left out, each with everything below it
  Malloced<std::uint64_t> seen_;  // a bit for each place in the file a key may start
  std::size_t seenWords_ = 0;
};

// Fills every key below `root`, so that all of a hive's damage is known.
void ReadWholeTree(const KeyNode& root);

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
