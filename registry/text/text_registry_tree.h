#pragma once

// The keys of a registry text file, made from its index as they are first
// used: a key's sub keys when it is first listed or opened, and its values
// from all its sections, merged as regedit merges them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "registry/text/sparse_array.h"
#include "registry/text/text_registry_document.h"
#include "registry/tree/registry_store.h"

namespace mirabex::registry {

class TextRegistryTree {
 public:
  TextRegistryTree(TextRegistryDocument& document, const TextRegistryDialect& dialect)
      : document_(document), dialect_(dialect) {}

  // The key of the index's entry `key` (a root's), owned by `owner`, which
  // fills it through Fill when it is first used.
  std::unique_ptr<KeyNode> LazyRoot(std::uint32_t key, RegistryStore* owner) const;
  // The same, with every key below it filled at once.
  std::unique_ptr<KeyNode> WholeRoot(std::uint32_t key, RegistryStore* owner);

  // Fills `key`, made here: its sub keys, left unfilled, and its values.
  void Fill(KeyNode& key) { Fill(key, true); }
  // Reads the values of `key`, filled here, again from the text, which does not change.
  void ReadValues(KeyNode& key);

  // The key made from the index's entry `key`, once it was filled; null before.
  KeyNode* FilledKey(std::uint32_t key) const;
  // Where a root's key went when it was mounted: its contents joined a key of the registry.
  void Mounted(std::uint32_t key, KeyNode& into) { filled_[key].node = &into; }
  // True while the key of the index's entry `key` holds what its lines
  // hold: it was never filled, or its values are still those read.
  bool HoldsItsLines(std::uint32_t key) const;

  // "line N: reason" for the first line that a key was read without, as it
  // could not be read; empty when there is none.
  const std::string& Damage() const { return damage_; }

 private:
  void Fill(KeyNode& key, bool leaveChildrenUnfilled);

  TextRegistryDocument& document_;
  const TextRegistryDialect& dialect_;
  struct Filled {
    KeyNode* node = nullptr;
    std::size_t valuesRead = 0;
  };
  SparseArray<Filled> filled_;  // by the index's entry
  std::vector<RegistryValue> gathered_;  // of the key being filled
  std::string damage_;
};

}  // namespace mirabex::registry
