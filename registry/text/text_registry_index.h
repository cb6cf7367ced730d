#pragma once

// Where the keys of a registry text file are: its key lines, found in one
// scan of the text, and the tree of keys they name, where a key named in
// several sections is one key. A key's values are read from its sections
// only when the key is first used. The index takes about 30 bytes a key,
// beside the text, which it points into.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "registry/text/chunked_vector.h"
#include "registry/text/text_registry_dialect.h"

namespace mirabex::registry {

inline constexpr std::uint32_t kNoIndexEntry = UINT32_MAX;

struct IndexedKey {
  // Where its name is: in the text, or with kNameInPool in TextRegistryIndex::names.
  std::uint32_t nameStart = 0;
  std::uint32_t nameSize = 0;
  std::uint32_t parent = kNoIndexEntry;
  // Its sub keys, the one named last first, each linking to the one named before it.
  std::uint32_t lastChild = kNoIndexEntry;
  std::uint32_t previousSibling = kNoIndexEntry;
  // Its last section; those before, for a key named more than once, in TextRegistryIndex::earlierSection.
  std::uint32_t lastSection = kNoIndexEntry;
};

// A name that the text does not hold as it is (one with escapes, or a root's).
inline constexpr std::uint32_t kNameInPool = 1u << 31;

// A section is a key line and the lines that follow it up to the next key
// line; sections are known by where their key line begins.
struct TextRegistryIndex {
  std::string_view text;                  // the text indexed, which the document keeps
  ChunkedVector<IndexedKey> keys;
  ChunkedVector<std::uint32_t> sections;  // where each key line begins, in the file's order
  std::unordered_map<std::uint32_t, std::uint32_t> earlierSection;  // the same key's section before
  std::string names;                      // of the keys in the pool, one after the other
  std::vector<std::pair<HKey, std::uint32_t>> roots;  // each root's key, in the order the file names them
  std::size_t end = 0;                    // where the last section ends

  std::string_view NameOf(std::uint32_t key) const {
    const IndexedKey& entry = keys[key];
    const std::string_view from = (entry.nameStart & kNameInPool) != 0 ? std::string_view(names) : text;
    return from.substr(entry.nameStart & ~kNameInPool, entry.nameSize);
  }
  // Where the line after the section's key line begins.
  std::size_t BodyOf(std::size_t section) const;
  std::size_t EndOf(std::size_t section) const {
    return section + 1 < sections.size() ? sections[section + 1] : end;
  }
  // In the order the file first names them.
  std::vector<std::uint32_t> ChildrenOf(std::uint32_t key) const;
  // In the file's order.
  std::vector<std::uint32_t> SectionsOf(std::uint32_t key) const;
  // The key of each section.
  std::vector<std::uint32_t> SectionKeys() const;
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
