#pragma once

// Writing a registry text file back: its lines as they were read, the values
// its store's keys now hold in place of the values they held, and a section
// at the end for each key of the store that has values but had no section.

#include <string>
#include <vector>

#include "registry/text/text_registry_document.h"
#include "registry/tree/loaded_registry.h"

namespace mirabex::registry {

// A section added for a key filled since loading, which owns its heading.
struct NewTextSection {
  std::string heading;
  std::vector<SectionItem> items;
};

struct WrittenRegistryText {
  std::string bytes;                        // the file's content, in its own encoding
  std::vector<NewTextSection> newSections;  // the sections added for keys filled since loading
};

WrittenRegistryText WriteRegistryText(const TextRegistryDocument& document, const TextRegistryDialect& dialect,
                                      const LoadedRegistry& registry, const RegistryStore& owner);

}  // namespace mirabex::registry
