#pragma once

// One key of a loaded registry tree. Names are UTF-8 (as the stores hold them
// in UTF-16, an embedded NUL included); string data stays UTF-16LE bytes as
// Windows stores it. Sub keys are kept in Windows' order: sorted by their
// upper-cased names. Values keep their stored order. A store may leave a key
// unfilled: its sub keys and values are then read from the store when they
// are first asked for, and kept. Values that the store can read again as
// they were may be let go while nothing uses them, and are then read again
// when next asked for.

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "registry/tree/value_bytes.h"

namespace mirabex::registry {

class KeyArena;
class RegistryStore;

struct RegistryValue {
  std::string name;  // UTF-8; the empty name is the key's default value
  std::uint32_t type = 0;
  ValueBytes data;
  // The value's text as a text-format file held it, written back unchanged
  // while the value is not changed; it points into the text its store keeps.
  // Empty for values set since loading.
  std::string_view sourceText;
};

class KeyNode {
 public:
  KeyNode(std::string name, RegistryStore* owner);
  // A key whose room comes from `arena`, and goes back there when it is
  // deleted; from the heap where the arena has none.
  static std::unique_ptr<KeyNode> InArena(KeyArena& arena, std::string name, RegistryStore* owner);
  // Frees a tree of any depth without recursion.
  ~KeyNode();
  // Gives a key's room back to its arena, or to the heap.
  void operator delete(KeyNode* key, std::destroying_delete_t);
  KeyNode(const KeyNode&) = delete;
  KeyNode& operator=(const KeyNode&) = delete;

  const std::string& Name() const { return name_; }
  KeyNode* Parent() const { return parent_; }

  // The store that holds this key; null for a key that only joins mounted stores.
  RegistryStore* Owner() const { return owner_; }
  void SetOwner(RegistryStore* owner) { owner_ = owner; }

  const std::vector<std::unique_ptr<KeyNode>>& Children() const {
    FillChildren();
    return children_;
  }
  KeyNode* FindChild(std::string_view name) const;    // name in UTF-8, any case
  KeyNode& AddChild(std::unique_ptr<KeyNode> child);  // keeps the order
  KeyNode& GetOrAddChild(std::string_view name, RegistryStore* owner);
  // All sub keys, in their order; the key is left without any.
  std::vector<std::unique_ptr<KeyNode>> TakeChildren();

  // For a loader that adds many sub keys in any order and finds them by its
  // own index meanwhile: appends without keeping the order, which
  // SortChildren then restores in one go. Names must not repeat.
  KeyNode& AppendChild(std::unique_ptr<KeyNode> child);
  void SortChildren();
  // Room for `count` sub keys in all, for a loader that knows how many it appends.
  void ReserveChildren(std::size_t count) { children_.reserve(count); }

  // Values that may be changed through what this gives are no longer taken
  // to be as the store read them.
  std::vector<RegistryValue>& Values() {
    FillValues();
    valuesAsRead_ = false;
    return values_;
  }
  const std::vector<RegistryValue>& Values() const {
    FillValues();
    return values_;
  }
  RegistryValue* FindValue(std::string_view name);  // name in UTF-8, any case
  const RegistryValue* FindValue(std::string_view name) const;
  void SetValue(std::string_view name, std::uint32_t type, std::vector<std::uint8_t> data);
  bool DeleteValue(std::string_view name);

  // Opaque to everyone but the owning store (a hive's node).
  std::uint64_t storeRef = 0;

  // The path from the root of the tree, names joined by backslashes.
  std::string Path() const;

  // Makes the owner fill this key (RegistryStore::Fill) when its sub keys or
  // values are first asked for.
  void LeaveUnfilled() { contents_ = Contents::Unfilled; }

  // Whether the key holds its values as its store read them: read, and not
  // asked for in a way that may change them since.
  bool HoldsValuesAsRead() const { return contents_ == Contents::Filled && valuesAsRead_; }
  // Gives back the room of values held as read, for the owner to read them
  // again (RegistryStore::ReadValuesAgain) when they are next asked for. No
  // one may still look at them.
  void LetGoOfValues();

 private:
  enum class Contents : std::uint8_t { Filled, Unfilled, ValuesLetGo };

  // Checked on every read of the key, so kept inline; filling itself is not.
  void FillChildren() const {
    if (contents_ == Contents::Unfilled) FillFromOwner();
  }
  void FillValues() const {
    if (contents_ != Contents::Filled) FillFromOwner();
  }
  void FillFromOwner() const;

  std::string name_;
  KeyNode* parent_ = nullptr;
  RegistryStore* owner_ = nullptr;
  KeyArena* arena_ = nullptr;  // null for a key on the heap
  std::vector<std::unique_ptr<KeyNode>> children_;
  std::vector<RegistryValue> values_;
  mutable Contents contents_ = Contents::Filled;
  mutable bool valuesAsRead_ = false;
};

// Compares registry names the way Windows does: without regard to case.
bool NamesEqual(std::string_view a, std::string_view b);

// Windows makes no key whose name is empty up to a NUL or holds a backslash.
// No path reaches such a key: through the registry interface its name would
// lead back to its parent, and a walk of the tree would never end. Stores
// leave such keys out.
bool IsReachableKeyName(std::string_view name);

// Windows nests keys no deeper than this below a hive's root. Stores refuse
// deeper keys: every walk opens a key by its whole path, so one thousands of
// levels deep would take the program minutes.
inline constexpr std::size_t kMaxKeyDepth = 512;

}  // namespace mirabex::registry
