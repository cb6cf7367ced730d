#include "registry/tree/key_node.h"

#include <algorithm>
#include <utility>

#include "core/ansi_text.h"
#include "registry/tree/key_arena.h"
#include "registry/tree/registry_store.h"

namespace mirabex::registry {
namespace {

// Sub keys are sorted by their names in upper case, which are compared
// without being kept: a walk makes tens of thousands of keys and looks few of them up.
bool BeforeInUpperCase(std::string_view a, std::string_view b) { return ansi::CompareUpperCaseUtf8(a, b) < 0; }

auto LowerBound(const std::vector<std::unique_ptr<KeyNode>>& children, std::string_view name) {
  return std::lower_bound(children.begin(), children.end(), name,
                          [](const std::unique_ptr<KeyNode>& child, std::string_view key) {
                            return BeforeInUpperCase(child->Name(), key);
                          });
}

}  // namespace

bool NamesEqual(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ansi::SameUpperCaseUtf8(a, b);
}

bool IsReachableKeyName(std::string_view name) {
  return !name.empty() && name.front() != '\0' && name.find('\\') == std::string_view::npos;
}

KeyNode::KeyNode(std::string name, RegistryStore* owner) : name_(std::move(name)), owner_(owner) {}

std::unique_ptr<KeyNode> KeyNode::InArena(KeyArena& arena, std::string name, RegistryStore* owner) {
  void* room = arena.Take(sizeof(KeyNode));
  if (!room) return std::make_unique<KeyNode>(std::move(name), owner);
  auto* key = new (room) KeyNode(std::move(name), owner);
  key->arena_ = &arena;
  arena.Hold();
  return std::unique_ptr<KeyNode>(key);
}

void KeyNode::operator delete(KeyNode* key, std::destroying_delete_t) {
  KeyArena* const arena = key->arena_;
  key->~KeyNode();
  if (arena) {
    arena->GiveBack(key, sizeof(KeyNode));
  } else {
    ::operator delete(key);
  }
}

void KeyNode::FillFromOwner() const {
  const Contents missing = std::exchange(contents_, Contents::Filled);
  // Filling reads what the key holds; it does not change what the key is,
  // and every key lives in a tree that is not itself const.
  auto& key = const_cast<KeyNode&>(*this);
  if (missing == Contents::Unfilled) {
    owner_->Fill(key);
  } else {
    owner_->ReadValuesAgain(key);
  }
  valuesAsRead_ = true;
}

void KeyNode::LetGoOfValues() {
  if (!HoldsValuesAsRead()) return;
  std::vector<RegistryValue>().swap(values_);
  contents_ = Contents::ValuesLetGo;
}

KeyNode::~KeyNode() {
  std::vector<std::unique_ptr<KeyNode>> doomed = std::move(children_);
  while (!doomed.empty()) {
    std::unique_ptr<KeyNode> next = std::move(doomed.back());
    doomed.pop_back();
    for (auto& child : next->children_) doomed.push_back(std::move(child));
    next->children_.clear();
  }
}

KeyNode* KeyNode::FindChild(std::string_view name) const {
  FillChildren();
  const auto it = LowerBound(children_, name);
  return it != children_.end() && ansi::CompareUpperCaseUtf8((*it)->Name(), name) == 0 ? it->get() : nullptr;
}

KeyNode& KeyNode::AddChild(std::unique_ptr<KeyNode> child) {
  FillChildren();
  child->parent_ = this;
  const auto it = std::upper_bound(
      children_.begin(), children_.end(), child->Name(),
      [](const std::string& key, const std::unique_ptr<KeyNode>& c) { return BeforeInUpperCase(key, c->Name()); });
  return **children_.insert(it, std::move(child));
}

KeyNode& KeyNode::GetOrAddChild(std::string_view name, RegistryStore* owner) {
  if (KeyNode* existing = FindChild(name)) return *existing;
  return AddChild(std::make_unique<KeyNode>(std::string(name), owner));
}

std::vector<std::unique_ptr<KeyNode>> KeyNode::TakeChildren() {
  FillChildren();
  std::vector<std::unique_ptr<KeyNode>> taken = std::move(children_);
  children_.clear();
  for (auto& child : taken) child->parent_ = nullptr;
  return taken;
}

KeyNode& KeyNode::AppendChild(std::unique_ptr<KeyNode> child) {
  FillChildren();
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

void KeyNode::SortChildren() {
  FillChildren();
  const auto byUpperName = [](const std::unique_ptr<KeyNode>& a, const std::unique_ptr<KeyNode>& b) {
    return BeforeInUpperCase(a->Name(), b->Name());
  };
  // Loaders mostly append in order already, and sorting takes room of its own.
  if (!std::is_sorted(children_.begin(), children_.end(), byUpperName)) {
    std::stable_sort(children_.begin(), children_.end(), byUpperName);
  }
}

// What it gives may be changed, as setting and deleting a value do.
RegistryValue* KeyNode::FindValue(std::string_view name) {
  auto* const value = const_cast<RegistryValue*>(std::as_const(*this).FindValue(name));
  valuesAsRead_ = false;
  return value;
}

const RegistryValue* KeyNode::FindValue(std::string_view name) const {
  const std::vector<RegistryValue>& values = Values();
  const auto it = std::find_if(values.begin(), values.end(),
                               [&](const RegistryValue& value) { return NamesEqual(value.name, name); });
  return it == values.end() ? nullptr : &*it;
}

void KeyNode::SetValue(std::string_view name, std::uint32_t type, std::vector<std::uint8_t> data) {
  if (RegistryValue* existing = FindValue(name)) {
    existing->type = type;
    existing->data = std::move(data);
    existing->sourceText = {};
    return;
  }
  values_.push_back(RegistryValue{std::string(name), type, std::move(data), {}});
}

bool KeyNode::DeleteValue(std::string_view name) {
  const RegistryValue* value = FindValue(name);
  if (!value) return false;
  values_.erase(values_.begin() + (value - values_.data()));
  return true;
}

std::string KeyNode::Path() const {
  std::vector<const std::string*> names;
  for (const KeyNode* node = this; node->parent_; node = node->parent_) names.push_back(&node->name_);
  std::string path;
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    if (!path.empty()) path += '\\';
    path += **name;
  }
  return path;
}

}  // namespace mirabex::registry
