#pragma once

// Reading a registry text file into its document and its trees.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "registry/text/text_encoding.h"
#include "registry/text/text_registry_document.h"
#include "registry/tree/key_node.h"

namespace mirabex::registry {

struct MountTree {
  HKey root = 0;
  std::unique_ptr<KeyNode> tree;  // the root's key, mounted at the root itself
};

struct ParsedRegistryText {
  TextRegistryDocument document;
  std::vector<MountTree> trees;  // their keys owned by the store given to the parser
  std::string error;             // "line N: reason"; then there are no trees
};

// Reads a whole registry text file of the dialect's format from its decoded
// text, which becomes the document's text; a decoding error is the file's
// error. A file that is not entirely well formed gives an error and nothing
// else.
ParsedRegistryText ParseRegistryText(DecodedText text, const TextRegistryDialect& dialect, RegistryStore* owner);

}  // namespace mirabex::registry
