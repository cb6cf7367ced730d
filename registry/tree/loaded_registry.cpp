#include "registry/tree/loaded_registry.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#include "core/ansi_text.h"
#include "registry/api/registry_path.h"
#include "registry/api/root_keys.h"
#include "registry/tree/value_data.h"

namespace mirabex::registry {
namespace {

constexpr std::uint32_t kWriteAccess = kKeySetValue | kKeyCreateSubKey;
constexpr std::uint32_t kAllAccess = kKeyRead | kKeyWrite;

// Appends a key path's names; doubled and outer backslashes name nothing.
void AppendKeyNames(std::string_view path, std::vector<std::string_view>& names) {
  const std::size_t start = names.size();
  AppendKeyPathNames(path, names);
  names.erase(std::remove(names.begin() + static_cast<std::ptrdiff_t>(start), names.end(), std::string_view{}),
              names.end());
}

// The 32-bit view of a 64-bit registry keeps HKLM\SOFTWARE\X at
// HKLM\SOFTWARE\Wow6432Node\X; a registry without that key has one view only.
void RedirectToThirtyTwoBitView(const KeyNode& machineRoot, std::vector<std::string_view>& names) {
  if (names.empty() || !NamesEqual(names[0], "SOFTWARE")) return;
  if (names.size() > 1 && NamesEqual(names[1], kWow64NodeName)) return;
  const KeyNode* software = machineRoot.FindChild("SOFTWARE");
  if (!software || !software->FindChild(kWow64NodeName)) return;
  names.insert(names.begin() + 1, kWow64NodeName);
}

// Where `name`, a view that may lie in `text`, ends in it; nothing for a name held elsewhere.
std::optional<std::size_t> EndWithin(std::string_view text, std::string_view name) {
  const std::less_equal<const char*> notAfter;
  if (!notAfter(text.data(), name.data()) || !notAfter(name.data() + name.size(), text.data() + text.size())) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(name.data() + name.size() - text.data());
}

bool IsWriteAccess(std::uint32_t access) { return (access & kWriteAccess) != 0; }

std::string CannotBeWritten(const RegistryStore* store) {
  if (!store) return "the key belongs to no source, so it cannot be written";
  if (std::string reason = store->NeverWrittenReason(); !reason.empty()) return reason;
  return store->Name() + ": cannot be written (a read-only file or folder, or a Wine prefix whose Wine is running)";
}

// Two stores may share a key only where at most one of them fills it with
// values. Walked without recursion, as a source decides how deep it goes.
std::string Conflict(const KeyNode* target, const KeyNode& tree, const std::string& where) {
  std::vector<std::pair<const KeyNode*, const KeyNode*>> pending;
  if (target) pending.emplace_back(target, &tree);
  while (!pending.empty()) {
    const auto [existing, added] = pending.back();
    pending.pop_back();
    if (!added->Values().empty() && !existing->Values().empty()) {
      const std::string below = added->Path();
      return "two sources provide the key " + where + (below.empty() ? "" : "\\" + below);
    }
    // Pushed last first, so that the first clash in the tree's order is named.
    for (auto child = added->Children().rbegin(); child != added->Children().rend(); ++child) {
      if (const KeyNode* same = existing->FindChild((*child)->Name())) pending.emplace_back(same, child->get());
    }
  }
  return {};
}

void MergeInto(KeyNode& target, KeyNode& tree) {
  if (!tree.Values().empty() || !target.Owner()) {
    target.SetOwner(tree.Owner());
    target.storeRef = tree.storeRef;
  }
  if (!tree.Values().empty()) target.Values() = std::move(tree.Values());
}

void Merge(KeyNode& target, std::unique_ptr<KeyNode> tree) {
  std::vector<std::pair<KeyNode*, std::unique_ptr<KeyNode>>> pending;
  pending.emplace_back(&target, std::move(tree));
  while (!pending.empty()) {
    auto [into, from] = std::move(pending.back());
    pending.pop_back();
    MergeInto(*into, *from);
    for (std::unique_ptr<KeyNode>& child : from->TakeChildren()) {
      if (KeyNode* existing = into->FindChild(child->Name())) {
        pending.emplace_back(existing, std::move(child));
      } else {
        into->AddChild(std::move(child));
      }
    }
  }
}

}  // namespace

LoadedRegistry::LoadedRegistry() {
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    const HKey root = kHkeyClassesRoot + static_cast<HKey>(i);
    roots_[i] = std::make_unique<KeyNode>(std::string(RootKeyName(root)), nullptr);
    rootKeys_[i] = OpenKey{roots_[i].get(), kAllAccess, false, {}};
  }
}

KeyNode& LoadedRegistry::Root(HKey root) { return *roots_.at(root - kHkeyClassesRoot); }
const KeyNode& LoadedRegistry::Root(HKey root) const { return *roots_.at(root - kHkeyClassesRoot); }

RegistryStore& LoadedRegistry::AddStore(std::unique_ptr<RegistryStore> store) {
  stores_.push_back(std::move(store));
  return *stores_.back();
}

std::string LoadedRegistry::Mount(HKey root, std::string_view path, std::unique_ptr<KeyNode> tree) {
  if (!IsPredefinedRoot(root)) return "no such root";
  std::vector<std::string_view> names;
  AppendKeyNames(path, names);
  const KeyNode* existing = &Root(root);
  std::string where(RootKeyName(root));
  for (std::string_view name : names) {
    where += '\\';
    where += name;
    existing = existing ? existing->FindChild(name) : nullptr;
  }
  if (std::string error = Conflict(existing, *tree, where); !error.empty()) return error;

  lastResolved_ = {};
  lastListed_ = {};
  KeyNode* target = &Root(root);
  for (std::string_view name : names) target = &target->GetOrAddChild(name, nullptr);
  Merge(*target, std::move(tree));
  return {};
}

std::vector<std::pair<HKey, LoadedRegistry::OpenKey>>::iterator LoadedRegistry::HandleAt(HKey key) {
  // The handle opened last is the one mostly used, and a new one mostly goes after it.
  if (handles_.empty() || handles_.back().first < key) return handles_.end();
  if (handles_.back().first == key) return handles_.end() - 1;
  return std::lower_bound(handles_.begin(), handles_.end(), key,
                          [](const auto& open, HKey wanted) { return open.first < wanted; });
}

LoadedRegistry::OpenKey* LoadedRegistry::Find(HKey key) {
  if (IsPredefinedRoot(key)) return &rootKeys_[key - kHkeyClassesRoot];
  const auto it = HandleAt(key);
  return it != handles_.end() && it->first == key ? &it->second : nullptr;
}

std::size_t LoadedRegistry::ResolvedPath::NamesBegunBy(std::string_view other) const {
  // From the deepest name up: a walk's next path mostly goes on from the whole of the last one.
  for (std::size_t begun = names.size(); begun > 0; --begun) {
    const std::size_t end = names[begun - 1].end;
    if (end <= other.size() && (end == other.size() || other[end] == '\\') &&
        std::memcmp(other.data(), path.data(), end) == 0) {
      return begun;
    }
  }
  return 0;
}

KeyNode* LoadedRegistry::Resolve(KeyNode& from, std::string_view subKey, std::uint32_t access) {
  std::size_t fromDepth = 0;
  KeyNode* top = &from;
  for (; top->Parent(); top = top->Parent()) ++fromDepth;
  const bool redirects = top == &Root(kHkeyLocalMachine) && (access & kKeyWow64_64Key) == 0;

  ResolvedPath& last = lastResolved_;
  std::size_t kept = last.from == &from && last.redirects == redirects ? last.NamesBegunBy(subKey) : 0;
  // The view is settled by the first two names of the whole path.
  if (redirects && fromDepth + kept < 2) kept = 0;
  last.from = &from;
  last.redirects = redirects;
  last.path.assign(subKey);
  last.names.resize(kept);

  pathNames_.clear();
  if (kept > 0) {
    AppendKeyNames(subKey.substr(last.names.back().end), pathNames_);
    return WalkDown(*last.names.back().key, pathNames_, subKey);
  }
  // From the root, so that the view applies to the whole path.
  for (const KeyNode* node = &from; node->Parent(); node = node->Parent()) pathNames_.push_back(node->Name());
  std::reverse(pathNames_.begin(), pathNames_.end());
  AppendKeyNames(subKey, pathNames_);
  if (redirects) RedirectToThirtyTwoBitView(*top, pathNames_);
  return WalkDown(*top, pathNames_, subKey);
}

KeyNode* LoadedRegistry::WalkDown(KeyNode& node, std::span<const std::string_view> names, std::string_view subKey) {
  KeyNode* key = &node;
  for (const std::string_view name : names) {
    key = Child(*key, name);
    if (!key) return nullptr;
    if (const std::optional<std::size_t> end = EndWithin(subKey, name)) lastResolved_.names.push_back({*end, key});
  }
  return key;
}

KeyNode* LoadedRegistry::Child(const KeyNode& node, std::string_view name) {
  if (lastListed_.parent == &node) {
    // The sub key just listed, unless an earlier one has its name in another case, which the look-up finds first.
    const auto& children = node.Children();
    const std::size_t at = lastListed_.index;
    if (at < children.size() && children[at]->Name() == name &&
        (at == 0 || ansi::CompareUpperCaseUtf8(children[at - 1]->Name(), name) != 0)) {
      return children[at].get();
    }
  }
  return node.FindChild(name);
}

Status LoadedRegistry::RegOpenKeyExA(HKey parent, std::string_view subKey, std::uint32_t /*options*/,
                                     std::uint32_t samDesired, HKey* result) {
  if (!result) return kErrorInvalidParameter;
  const OpenKey* parentKey = Find(parent);
  if (!parentKey) return kErrorInvalidHandle;
  KeyNode* node = Resolve(*parentKey->node, ansi::ToUtf8(subKey, utf8Text_), samDesired);
  if (!node) return kErrorFileNotFound;
  if (IsWriteAccess(samDesired)) {
    writeFailure_.clear();
    if (!node->Owner() || !node->Owner()->Writable()) {
      writeFailure_ = CannotBeWritten(node->Owner());
      return kErrorAccessDenied;
    }
  }

  const HKey handle = NewHandle();
  handles_.emplace(HandleAt(handle), handle, OpenKey{node, samDesired, false, {}});
  *result = handle;
  return kErrorSuccess;
}

// Handles count up below the predefined roots and start again from the
// bottom, passing any still open: a handle never reads as a root, however
// many keys were opened before.
HKey LoadedRegistry::NewHandle() {
  const auto inUse = [&](HKey handle) {
    const auto it = HandleAt(handle);
    return it != handles_.end() && it->first == handle;
  };
  while (inUse(nextHandle_) || nextHandle_ < kFirstHandle || nextHandle_ >= kHkeyClassesRoot) {
    nextHandle_ = nextHandle_ < kFirstHandle || nextHandle_ >= kHkeyClassesRoot ? kFirstHandle : nextHandle_ + 4;
  }
  const HKey handle = nextHandle_;
  nextHandle_ += 4;
  return handle;
}

Status LoadedRegistry::RegQueryValueExA(HKey key, std::string_view valueName, std::uint32_t* type, std::uint8_t* data,
                                        std::uint32_t* size) {
  const OpenKey* open = Find(key);
  if (!open) return kErrorInvalidHandle;
  if ((open->access & kKeyQueryValue) == 0) return kErrorAccessDenied;
  const RegistryValue* value = std::as_const(*open->node).FindValue(ansi::ToUtf8(valueName, utf8Text_));
  if (!value) return kErrorFileNotFound;
  if (type) *type = value->type;
  return CopyOutAnsiData(*value, data, size, conversionRoom_);
}

LoadedRegistry::OpenKey* LoadedRegistry::ForWriting(HKey key, Status& status) {
  OpenKey* open = Find(key);
  if (!open) {
    status = kErrorInvalidHandle;
    return nullptr;
  }
  if ((open->access & kKeySetValue) == 0 || !open->node->Owner() || !open->node->Owner()->Writable()) {
    status = kErrorAccessDenied;
    return nullptr;
  }
  if (!open->written) open->valuesBeforeWrite = open->node->Values();
  status = kErrorSuccess;
  return open;
}

Status LoadedRegistry::RegSetValueExA(HKey key, std::string_view valueName, std::uint32_t type,
                                      const std::uint8_t* data, std::uint32_t size) {
  Status status = kErrorSuccess;
  OpenKey* open = ForWriting(key, status);
  if (!open) return status;
  if (!data && size > 0) return kErrorInvalidParameter;
  const std::string_view bytes(reinterpret_cast<const char*>(data), data ? size : 0);
  open->node->SetValue(ansi::ToUtf8(valueName, utf8Text_), type, StoredData(type, bytes));
  return Written(key, *open);
}

Status LoadedRegistry::RegDeleteValueA(HKey key, std::string_view valueName) {
  Status status = kErrorSuccess;
  OpenKey* open = ForWriting(key, status);
  if (!open) return status;
  if (!open->node->DeleteValue(ansi::ToUtf8(valueName, utf8Text_))) return kErrorFileNotFound;
  return Written(key, *open);
}

Status LoadedRegistry::RegEnumKeyA(HKey key, std::uint32_t index, char* name, std::uint32_t nameSize) {
  const OpenKey* open = Find(key);
  if (!open) return kErrorInvalidHandle;
  if ((open->access & kKeyEnumerateSubKeys) == 0) return kErrorAccessDenied;
  const auto& children = open->node->Children();
  if (index >= children.size()) return kErrorNoMoreItems;
  lastListed_ = {open->node, index};
  const std::string_view ansiName = ansi::FromUtf8(children[index]->Name(), ansiText_);
  if (!name || ansiName.size() + 1 > nameSize) return kErrorMoreData;
  std::memcpy(name, ansiName.data(), ansiName.size());
  name[ansiName.size()] = '\0';
  return kErrorSuccess;
}

Status LoadedRegistry::RegEnumValueA(HKey key, std::uint32_t index, char* name, std::uint32_t* nameLength,
                                     std::uint32_t* type, std::uint8_t* data, std::uint32_t* dataSize) {
  const OpenKey* open = Find(key);
  if (!open) return kErrorInvalidHandle;
  if ((open->access & kKeyQueryValue) == 0) return kErrorAccessDenied;
  const auto& values = std::as_const(*open->node).Values();
  if (index >= values.size()) return kErrorNoMoreItems;
  const RegistryValue& value = values[index];
  const std::string_view ansiName = ansi::FromUtf8(value.name, ansiText_);
  if (!name || !nameLength || ansiName.size() + 1 > *nameLength) return kErrorMoreData;
  std::memcpy(name, ansiName.data(), ansiName.size());
  name[ansiName.size()] = '\0';
  *nameLength = static_cast<std::uint32_t>(ansiName.size());
  if (type) *type = value.type;
  return CopyOutAnsiData(value, data, dataSize, conversionRoom_);
}

Status LoadedRegistry::Written(HKey key, OpenKey& open) {
  open.written = true;
  // A predefined root is never closed, so what is written through it is committed at once.
  return IsPredefinedRoot(key) ? Commit(open) : kErrorSuccess;
}

Status LoadedRegistry::Commit(OpenKey& open) {
  if (!open.written) return kErrorSuccess;
  open.written = false;
  RegistryStore& store = *open.node->Owner();
  const Status status = store.Commit(*open.node);
  if (status != kErrorSuccess) {
    open.node->Values() = std::move(open.valuesBeforeWrite);
    writeFailure_ = store.CommitFailure();
  }
  return status;
}

Status LoadedRegistry::RegCloseKey(HKey key) {
  if (IsPredefinedRoot(key)) return kErrorSuccess;
  const auto it = HandleAt(key);
  if (it == handles_.end() || it->first != key) return kErrorInvalidHandle;
  OpenKey open = std::move(it->second);
  handles_.erase(it);
  const Status status = Commit(open);
  LetGoOfValuesUnlessOpen(*open.node);
  return status;
}

// A walk of a large subtree reads tens of thousands of keys, and holds the
// values of those it has open only.
void LoadedRegistry::LetGoOfValuesUnlessOpen(KeyNode& key) {
  if (!key.HoldsValuesAsRead() || !key.Owner() || !key.Owner()->CanReadValuesAgain(key)) return;
  const bool open = std::any_of(handles_.begin(), handles_.end(),
                                [&](const std::pair<HKey, OpenKey>& handle) { return handle.second.node == &key; });
  if (!open) key.LetGoOfValues();
}

}  // namespace mirabex::registry
