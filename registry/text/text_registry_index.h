#pragma once

// Where the keys of a registry text file are: its key lines, found in one
// scan of the text, and the tree of keys they name, where a key named in
// several sections is one key. A key's values are read from its sections
// only when the key is first used. The index takes a few dozen bytes a key,
// beside the text.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "registry/text/text_registry_dialect.h"

namespace mirabex::registry {

inline constexpr std::uint32_t kNoIndexEntry = UINT32_MAX;

struct IndexedKey {
  std::uint32_t nameStart = 0;  // in TextRegistryIndex::names
  std::uint32_t nameSize = 0;
  std::uint32_t parent = kNoIndexEntry;
  // Its sub keys, the one named last first, each linking to the one named before it.
  std::uint32_t lastChild = kNoIndexEntry;
  std::uint32_t previousSibling = kNoIndexEntry;
  // Its sections, the last in the file first, linked by IndexedSection::previousOfKey.
  std::uint32_t lastSection = kNoIndexEntry;
};

// A key line and the lines that follow it up to the next key line.
struct IndexedSection {
  std::uint32_t start = 0;  // of the key line, in the text
  std::uint32_t body = 0;   // of the line after it
  std::uint32_t key = 0;
  std::uint32_t previousOfKey = kNoIndexEntry;
};

struct TextRegistryIndex {
  std::deque<IndexedKey> keys;            // deques: they grow without moving what they hold
  std::deque<IndexedSection> sections;    // in the file's order
  std::string names;                      // of the keys, one after the other
  std::vector<std::pair<HKey, std::uint32_t>> roots;  // each root's key, in the order the file names them
  std::size_t textSize = 0;

  std::string_view NameOf(std::uint32_t key) const {
    return std::string_view(names).substr(keys[key].nameStart, keys[key].nameSize);
  }
  std::size_t EndOf(std::size_t section) const {
    return section + 1 < sections.size() ? sections[section + 1].start : textSize;
  }
  // In the order the file first names them.
  std::vector<std::uint32_t> ChildrenOf(std::uint32_t key) const;
  // In the file's order.
  std::vector<std::uint32_t> SectionsOf(std::uint32_t key) const;
};

struct IndexedText {
  TextRegistryIndex index;
  std::size_t headerEnd = 0;  // where the first key line begins
  std::string error;          // the reason a key line is refused; then the index ends before it
  std::size_t errorAt = 0;    // where that key line begins
};

// Indexes the key lines of `text` that follow its first line. A line is a
// key line where it begins with '[' (after blanks) and does not continue a
// value's list of bytes.
IndexedText IndexRegistryText(std::string_view text, const TextRegistryDialect& dialect);

}  // namespace mirabex::registry
