#include "registry/text/text_registry_writer.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/ansi_text.h"
#include "registry/text/registry_value_syntax.h"

namespace mirabex::registry {
namespace {

using Kind = SectionItem::Kind;

class Writer {
 public:
  Writer(const TextRegistryDocument& document, const TextRegistryDialect& dialect, const LoadedRegistry& registry,
         const TextRegistryTree& tree, const RegistryStore& owner)
      : document_(document), dialect_(dialect), registry_(registry), tree_(tree), owner_(owner) {
    for (const AddedSection& added : document_.added) addedKeys_.insert(added.key);
  }

  WrittenRegistryText Run() {
    out_.reserve(document_.text->View().size() + document_.text->View().size() / 8);
    out_ = document_.header;
    const TextRegistryIndex& index = document_.index;
    const std::vector<std::uint32_t> sectionKeys = index.SectionKeys();
    for (std::size_t i = 0; i < index.sections.size(); ++i) {
      const std::uint32_t key = sectionKeys[i];
      if (tree_.HoldsItsLines(key)) {
        out_ += document_.Heading(i);
        out_ += document_.Body(i);
        continue;
      }
      // A key's new values go to its last section, after what all its sections name.
      WriteSection(document_.Heading(i), SectionItemsOf(document_.Body(i), dialect_.Format()), tree_.FilledKey(key),
                   index.keys[key].lastSection == i && !addedKeys_.contains(key), NamedInSections(key));
    }
    for (const AddedSection& added : document_.added) {
      WriteSection(added.heading, added.items, tree_.FilledKey(added.key), true, nullptr);
    }
    for (const auto& [root, key] : index.roots) AddNewSections(root);
    return {EncodeRegistryText(out_, document_.encoding), std::move(newSections_)};
  }

 private:
  // The values of the key as this store holds them; none where another store does.
  const std::vector<RegistryValue>* ValuesOf(const KeyNode* node) const {
    return node && node->Owner() == &owner_ ? &node->Values() : nullptr;
  }

  // Where the text of each value as read begins, in order: the item that holds it.
  class Sources {
   public:
    explicit Sources(const std::vector<RegistryValue>* values) {
      if (!values) return;
      starts_.reserve(values->size());
      for (const RegistryValue& value : *values) {
        if (!value.sourceText.empty()) starts_.push_back(value.sourceText.data());
      }
      std::sort(starts_.begin(), starts_.end(), std::less<>());
    }
    bool Holds(const SectionItem& item) const {
      return std::binary_search(starts_.begin(), starts_.end(), item.text.data(), std::less<>());
    }

   private:
    std::vector<const char*> starts_;
  };

  // Upper-cased, of the value items that hold no value as it was read (one
  // a later item overrides, or whose value changed or is gone); none for the
  // other items. Only these are looked up by name: a value as read is
  // written as its item stands, and its name, which no other value has, is
  // named by its item.
  std::vector<std::optional<std::string>> NamesNotRead(const std::vector<SectionItem>& items,
                                                       const Sources& sources) const {
    std::vector<std::optional<std::string>> names(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].kind == Kind::Value && !sources.Holds(items[i])) {
        names[i] = ansi::UpperCaseUtf8(ValueNameOf(items[i].text, dialect_.Format()));
      }
    }
    return names;
  }

  // Those names in every section of a key that has several, which the key's
  // new values must not repeat; null for a key with one.
  const std::unordered_set<std::string>* NamedInSections(std::uint32_t key) {
    const std::vector<std::uint32_t> sections = document_.index.SectionsOf(key);
    if (sections.size() < 2) return nullptr;
    const auto [named, first] = namedInSections_.try_emplace(key);
    if (first) {
      const Sources sources(ValuesOf(tree_.FilledKey(key)));
      for (const std::uint32_t section : sections) {
        for (std::optional<std::string>& name :
             NamesNotRead(SectionItemsOf(document_.Body(section), dialect_.Format()), sources)) {
          if (name) named->second.insert(std::move(*name));
        }
      }
    }
    return &named->second;
  }

  void WriteSection(std::string_view heading, const std::vector<SectionItem>& items, const KeyNode* node,
                    bool lastOfKey, const std::unordered_set<std::string>* namedInSections) {
    out_ += heading;
    const std::vector<RegistryValue>* values = ValuesOf(node);
    const Sources sources(values);
    const std::vector<std::optional<std::string>> itemNames = NamesNotRead(items, sources);
    std::unordered_set<std::string> named;
    std::size_t insertAt = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (itemNames[i]) named.insert(*itemNames[i]);
      if (items[i].kind != Kind::Comment) insertAt = i + 1;
    }
    std::unordered_map<std::string, const RegistryValue*> byName;
    if (values && !named.empty()) {
      byName.reserve(values->size());
      for (const RegistryValue& value : *values) byName.emplace(ansi::UpperCaseUtf8(value.name), &value);
    }
    // New values go after the key's last value or option, before the comments and blank lines that end it.
    for (std::size_t i = 0; i <= items.size(); ++i) {
      if (i == insertAt && values && lastOfKey) WriteValuesNotIn(*values, namedInSections ? *namedInSections : named);
      if (i == items.size()) break;
      if (items[i].kind != Kind::Value || sources.Holds(items[i])) {
        out_ += items[i].text;
      } else {
        WriteItemNotRead(items[i], *itemNames[i], byName);
      }
    }
  }

  // A value is written where it stands; an item that a later one overrides
  // stays as it stood while its value lives.
  void WriteItemNotRead(const SectionItem& item, const std::string& upperName,
                        const std::unordered_map<std::string, const RegistryValue*>& values) {
    const auto value = values.find(upperName);
    if (value == values.end()) return;
    if (document_.overridden.contains(item.text.data())) {
      out_ += item.text;
    } else {
      WriteValue(*value->second);
    }
  }

  // The values set since loading whose names no item gives.
  void WriteValuesNotIn(const std::vector<RegistryValue>& values, const std::unordered_set<std::string>& named) {
    for (const RegistryValue& value : values) {
      if (value.sourceText.empty() && !named.contains(ansi::UpperCaseUtf8(value.name))) WriteValue(value);
    }
  }

  void WriteValue(const RegistryValue& value) {
    if (!value.sourceText.empty()) {
      out_ += value.sourceText;
      return;
    }
    EndLine();
    out_ += FormatValueLine(value, dialect_.Format(), document_.newline);
  }

  // Ends the last line where the file ended without a line terminator.
  void EndLine() {
    if (!out_.empty() && out_.back() != '\n' && out_.back() != '\r') out_ += document_.newline;
  }

  bool EndsWithBlankLine() const {
    return out_.empty() || out_.ends_with("\n\n") || out_.ends_with("\n\r\n") || out_.ends_with("\r\r");
  }

  // Whether a key of this store has lines in the file.
  bool HasSection(std::uint32_t key) const {
    return document_.index.keys[key].lastSection != kNoIndexEntry || addedKeys_.contains(key);
  }

  // Every key of the store that has values and no section yet, in the
  // tree's order, walked without recursion: a file decides how deep it goes.
  // A key never read, and so its sub keys, holds what the file holds.
  void AddNewSections(HKey root) {
    std::vector<const KeyNode*> pending{&registry_.Root(root)};
    while (!pending.empty()) {
      const KeyNode* node = pending.back();
      pending.pop_back();
      if (node->Owner() == &owner_) {
        const auto key = static_cast<std::uint32_t>(node->storeRef);
        if (tree_.FilledKey(key) != node) continue;
        if (!node->Values().empty() && !HasSection(key)) AddNewSection(*node, key, {root, PathNames(*node)});
      }
      for (auto child = node->Children().rbegin(); child != node->Children().rend(); ++child) {
        pending.push_back(child->get());
      }
    }
  }

  static std::vector<std::string> PathNames(const KeyNode& node) {
    std::vector<std::string> names;
    for (const KeyNode* key = &node; key->Parent(); key = key->Parent()) names.push_back(key->Name());
    std::reverse(names.begin(), names.end());
    return names;
  }

  // The section's text begins with what sets it apart, so that writing it
  // again writes the same.
  void AddNewSection(const KeyNode& node, std::uint32_t key, const KeyLocation& location) {
    const std::size_t start = out_.size();
    EndLine();
    if (!EndsWithBlankLine()) out_ += document_.newline;
    out_ += dialect_.NewSectionHeading(location, document_.newline);
    NewTextSection section{{}, out_.size() - start, {}, key};
    for (const RegistryValue& value : node.Values()) {
      EndLine();
      const std::size_t valueStart = out_.size();
      WriteValue(value);
      section.valueSizes.push_back(out_.size() - valueStart);
    }
    section.text = out_.substr(start);
    newSections_.push_back(std::move(section));
  }

  const TextRegistryDocument& document_;
  const TextRegistryDialect& dialect_;
  const LoadedRegistry& registry_;
  const TextRegistryTree& tree_;
  const RegistryStore& owner_;
  std::unordered_set<std::uint32_t> addedKeys_;
  std::unordered_map<std::uint32_t, std::unordered_set<std::string>> namedInSections_;
  std::string out_;
  std::vector<NewTextSection> newSections_;
};

}  // namespace

void KeepNewSections(TextRegistryDocument& document, std::vector<NewTextSection> sections) {
  for (NewTextSection& added : sections) {
    const std::string_view text = document.addedText.emplace_back(std::move(added.text));
    AddedSection& section = document.added.emplace_back();
    section.heading = text.substr(0, added.headingSize);
    section.key = added.key;
    std::size_t at = added.headingSize;
    for (const std::size_t size : added.valueSizes) {
      section.items.push_back({text.substr(at, size), SectionItem::Kind::Value});
      at += size;
    }
  }
}

WrittenRegistryText WriteRegistryText(const TextRegistryDocument& document, const TextRegistryDialect& dialect,
                                      const LoadedRegistry& registry, const TextRegistryTree& tree,
                                      const RegistryStore& owner) {
  return Writer(document, dialect, registry, tree, owner).Run();
}

}  // namespace mirabex::registry
