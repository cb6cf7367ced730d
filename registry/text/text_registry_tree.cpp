#include "registry/text/text_registry_tree.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "core/ansi_text.h"
#include "registry/text/text_lines.h"
#include "registry/text/text_section_reader.h"
#include "registry/text/upper_case_hash.h"

namespace mirabex::registry {
namespace {

// The values of one key as its sections give them, each name once: a value
// set again keeps its place and takes the later data. A few names are
// compared in turn, more are hashed, so that a key with very many values
// reads in linear time. They are gathered in `gathered`, which every key
// read uses in turn, and the key takes exactly the room they need: a
// vector grown for each key would leave a third of it unused, for each of
// the thousands of keys a search reads.
class KeyValues {
 public:
  KeyValues(std::unordered_set<const char*>& overridden, std::vector<RegistryValue>& gathered)
      : overridden_(overridden), values_(gathered) {}

  void Add(RegistryValue& value) {
    const std::size_t taken = Find(value.name);
    if (taken == kNone) {
      values_.push_back(std::move(value));
      if (!slots_.empty()) Place(values_.size() - 1);
      return;
    }
    overridden_.insert(values_[taken].sourceText.data());
    values_[taken] = std::move(value);
  }

  std::vector<RegistryValue> Take() {
    std::vector<RegistryValue> exact;
    exact.reserve(values_.size());
    std::move(values_.begin(), values_.end(), std::back_inserter(exact));
    values_.clear();
    return exact;
  }

 private:
  static constexpr std::size_t kNone = SIZE_MAX;
  static constexpr std::size_t kCompared = 16;

  std::size_t Find(std::string_view name) {
    if (values_.size() < kCompared) {
      for (std::size_t i = 0; i < values_.size(); ++i) {
        if (ansi::SameUpperCaseUtf8(values_[i].name, name)) return i;
      }
      return kNone;
    }
    if (2 * (values_.size() + 1) > slots_.size()) Grow();
    for (std::size_t slot = SlotOf(name);; slot = (slot + 1) & (slots_.size() - 1)) {
      if (slots_[slot] == kNoIndexEntry) return kNone;
      if (ansi::SameUpperCaseUtf8(values_[slots_[slot]].name, name)) return slots_[slot];
    }
  }

  std::size_t SlotOf(std::string_view name) const { return MixedHash(UpperCaseHash(name)) & (slots_.size() - 1); }

  void Place(std::size_t value) {
    std::size_t slot = SlotOf(values_[value].name);
    while (slots_[slot] != kNoIndexEntry) slot = (slot + 1) & (slots_.size() - 1);
    slots_[slot] = static_cast<std::uint32_t>(value);
  }

  void Grow() {
    slots_.assign(std::max<std::size_t>(64, 2 * slots_.size()), kNoIndexEntry);
    for (std::size_t value = 0; value < values_.size(); ++value) Place(value);
  }

  std::unordered_set<const char*>& overridden_;
  std::vector<RegistryValue>& values_;
  std::vector<std::uint32_t> slots_;  // of the values, by their upper-cased names
};

}  // namespace

std::unique_ptr<KeyNode> TextRegistryTree::LazyRoot(std::uint32_t key, RegistryStore* owner) const {
  auto root = std::make_unique<KeyNode>(std::string(document_.index.NameOf(key)), owner);
  root->storeRef = key;
  root->LeaveUnfilled();
  return root;
}

std::unique_ptr<KeyNode> TextRegistryTree::WholeRoot(std::uint32_t key, RegistryStore* owner) {
  auto root = std::make_unique<KeyNode>(std::string(document_.index.NameOf(key)), owner);
  root->storeRef = key;
  // Without recursion: a file decides how deep it goes.
  std::vector<KeyNode*> pending{root.get()};
  while (!pending.empty()) {
    KeyNode* node = pending.back();
    pending.pop_back();
    Fill(*node, false);
    for (const auto& child : node->Children()) pending.push_back(child.get());
  }
  return root;
}

KeyNode* TextRegistryTree::FilledKey(std::uint32_t key) const {
  const Filled* found = filled_.Find(key);
  return found ? found->node : nullptr;
}

// A value set since has no lines of its own, and one deleted leaves fewer.
bool TextRegistryTree::HoldsItsLines(std::uint32_t key) const {
  const Filled* found = filled_.Find(key);
  if (!found || !found->node) return true;
  const std::vector<RegistryValue>& values = std::as_const(*found->node).Values();
  return values.size() == found->valuesRead &&
         std::all_of(values.begin(), values.end(), [](const RegistryValue& value) { return !value.sourceText.empty(); });
}

void TextRegistryTree::Fill(KeyNode& key, bool leaveChildrenUnfilled) {
  const TextRegistryIndex& index = document_.index;
  const auto entry = static_cast<std::uint32_t>(key.storeRef);
  for (const std::uint32_t child : index.ChildrenOf(entry)) {
    auto node = std::make_unique<KeyNode>(std::string(index.NameOf(child)), key.Owner());
    node->storeRef = child;
    if (leaveChildrenUnfilled) node->LeaveUnfilled();
    key.AppendChild(std::move(node));
  }
  key.SortChildren();
  ReadValues(key);
  filled_[entry] = {&key, key.Values().size()};
}

// Reading them again gives the same values and finds the same damage, which
// only the first line of all is kept of.
void TextRegistryTree::ReadValues(KeyNode& key) {
  const TextRegistryIndex& index = document_.index;
  KeyValues values(document_.overridden, gathered_);
  for (const std::uint32_t section : index.SectionsOf(static_cast<std::uint32_t>(key.storeRef))) {
    const SectionLineError error =
        ReadSectionBody(document_.Body(section), dialect_, [&values](RegistryValue& value) { values.Add(value); });
    if (!error.reason.empty() && damage_.empty()) {
      const std::size_t first = LineNumberAt(document_.text->View(), index.BodyOf(section));
      damage_ = LineError(first + error.line - 1, error.reason);
    }
  }
  key.Values() = values.Take();
}

}  // namespace mirabex::registry
