#include "registry/text/text_registry_tree.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <vector>

#include "core/ansi_text.h"
#include "registry/text/text_lines.h"
#include "registry/text/text_section_reader.h"

namespace mirabex::registry {
namespace {

// The names of one key's values, upper-cased, to find one that repeats. A
// few are compared in turn, more are indexed, so that a key with very many
// values reads in linear time.
class ValueNames {
 public:
  static constexpr std::size_t kNew = SIZE_MAX;

  // Where the name was inserted before, in the order of insertion; kNew
  // for a name not taken, which is inserted.
  std::size_t Insert(std::string_view name) {
    std::string& upper = upper_.emplace_back(ansi::UpperCaseUtf8(name));
    const std::size_t count = upper_.size() - 1;
    if (count < kCompared) {
      const auto end = upper_.begin() + static_cast<std::ptrdiff_t>(count);
      if (const auto found = std::find(upper_.begin(), end, upper); found != end) {
        upper_.pop_back();
        return static_cast<std::size_t>(found - upper_.begin());
      }
      return kNew;
    }
    if (index_.empty()) {
      for (std::size_t i = 0; i < count; ++i) index_.emplace(upper_[i], i);
    }
    if (const auto [at, inserted] = index_.emplace(upper, count); !inserted) {
      upper_.pop_back();
      return at->second;
    }
    return kNew;
  }

 private:
  static constexpr std::size_t kCompared = 16;
  std::deque<std::string> upper_;  // its strings stay in place, for the index to point into
  std::unordered_map<std::string_view, std::size_t> index_;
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
  const auto found = filled_.find(key);
  return found == filled_.end() ? nullptr : found->second.node;
}

// A value set since has no lines of its own, and one deleted leaves fewer.
bool TextRegistryTree::HoldsItsLines(std::uint32_t key) const {
  const auto found = filled_.find(key);
  if (found == filled_.end()) return true;
  const std::vector<RegistryValue>& values = found->second.node->Values();
  return values.size() == found->second.valuesRead &&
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

  // A value set again keeps its place among the key's values and takes the later data.
  std::vector<RegistryValue> values;
  ValueNames names;
  for (const std::uint32_t section : index.SectionsOf(entry)) {
    const SectionLineError error = ReadSectionBody(document_.Body(section), dialect_, [&](RegistryValue& value) {
      if (const std::size_t taken = names.Insert(value.name); taken != ValueNames::kNew) {
        document_.overridden.insert(values[taken].sourceText.data());
        values[taken] = std::move(value);
      } else {
        values.push_back(std::move(value));
      }
    });
    if (!error.reason.empty() && damage_.empty()) {
      const std::size_t first = LineNumberAt(*document_.text, index.sections[section].body);
      damage_ = LineError(first + error.line - 1, error.reason);
    }
  }
  filled_[entry] = {&key, values.size()};
  key.Values() = std::move(values);
}

}  // namespace mirabex::registry
