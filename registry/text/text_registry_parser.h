#pragma once

// Reading a registry text file into its document: its text decoded, and the
// index of its key lines.

#include <cstddef>
#include <string>

#include "registry/text/text_encoding.h"
#include "registry/text/text_registry_document.h"

namespace mirabex::registry {

// Texts up to this size are read whole as they open: every line of them is
// checked. A larger text is checked as far as opening needs (its first line,
// the lines before its first key, every key line and the last section, where
// a cut file shows), and each key's lines when the key is first read.
inline constexpr std::size_t kTextCheckedWholeSize = 4u << 20;

struct ParsedRegistryText {
  TextRegistryDocument document;
  std::string error;  // "line N: reason"; then the document is empty
};

// Reads a registry text file of the dialect's format from its decoded text,
// which becomes the document's text; a decoding error is the file's error.
// A file that is not well formed as far as it is checked gives an error and
// nothing else.
ParsedRegistryText ParseRegistryText(DecodedText text, const TextRegistryDialect& dialect);

}  // namespace mirabex::registry
