#pragma once

// A registry text file as it was read: every line that is not a value is kept
// as it stood, and each value keeps its own lines (RegistryValue::sourceText),
// so that writing the file back changes only what was changed. The values
// themselves live in the loaded trees.

#include <string>
#include <vector>

#include "registry/text/text_encoding.h"
#include "registry/text/text_registry_dialect.h"

namespace mirabex::registry {

struct SectionItem {
  enum class Kind { Value, Option, Comment };  // Comment: comments and blank lines
  Kind kind = Kind::Comment;
  std::string text;       // the lines of an option or comment
  std::string valueName;  // the value's name (UTF-8); its lines are its source text
};

// One key line and what follows it up to the next.
struct TextSection {
  KeyLocation key;
  std::string heading;  // the key line, and for a new key its first options
  std::vector<SectionItem> items;
};

struct TextRegistryDocument {
  TextEncoding encoding = TextEncoding::Utf8;
  std::string newline;  // the file's own line terminator
  std::string header;   // the lines before the first key line
  std::vector<TextSection> sections;
  std::vector<HKey> roots;  // where its trees are mounted
};

}  // namespace mirabex::registry
