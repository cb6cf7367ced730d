#pragma once

// Writing a registry text file back: its lines as they were read, the values
// its store's keys now hold in place of the values they held, and a section
// at the end for each key of the store that has values but had no section.
// A key never read holds what its lines hold, which are written as they stand.

#include <cstdint>
#include <string>
#include <vector>

#include "registry/text/text_registry_document.h"
#include "registry/text/text_registry_tree.h"
#include "registry/tree/loaded_registry.h"

namespace mirabex::registry {

// A section added for a key filled since loading: its heading, then the lines
// of each value in turn.
struct NewTextSection {
  std::string text;
  std::size_t headingSize = 0;
  std::vector<std::size_t> valueSizes;
  std::uint32_t key = 0;  // its entry in the index
};

struct WrittenRegistryText {
  std::string bytes;                        // the file's content, in its own encoding
  std::vector<NewTextSection> newSections;  // the sections added for keys filled since loading
};

// Adds the sections written for new keys to the document, which keeps their text.
void KeepNewSections(TextRegistryDocument& document, std::vector<NewTextSection> sections);

WrittenRegistryText WriteRegistryText(const TextRegistryDocument& document, const TextRegistryDialect& dialect,
                                      const LoadedRegistry& registry, const TextRegistryTree& tree,
                                      const RegistryStore& owner);

}  // namespace mirabex::registry
