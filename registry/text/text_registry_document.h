#pragma once

// A registry text file as it was read: its text, and the index of its key
// lines. Each value read keeps its own lines (RegistryValue::sourceText), so
// that writing the file back changes only what was changed, and a key never
// read is written back as its lines stood. The lines are views into the
// file's text, which the document keeps; the values themselves live in the
// loaded trees.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "registry/text/text_encoding.h"
#include "registry/text/text_registry_dialect.h"
#include "registry/text/text_registry_index.h"

namespace mirabex::registry {

// A run of lines of one kind.
struct SectionItem {
  enum class Kind { Value, Option, Comment };  // Comment: comments and blank lines
  std::string_view text;                       // its lines; a value's tell its name
  Kind kind = Kind::Value;
};

// The kind of a line of a section below its key line, from its content
// without blanks about it: a line that is neither a comment nor a value is an
// option where the dialect takes it as one.
SectionItem::Kind KindOfItemLine(std::string_view content);

// The items of the lines below a key line: each value with the lines it
// takes, and each run of comments or of options.
std::vector<SectionItem> SectionItemsOf(std::string_view body, TextRegistryFormat format);

// A section written at the end of the file for a key that had none: its key
// line, then a value's lines in each item. Its text is the document's.
struct AddedSection {
  std::string_view heading;
  std::vector<SectionItem> items;
  std::uint32_t key = 0;
};

struct TextRegistryDocument {
  std::shared_ptr<const files::GrowingBytes> text;  // the file's text, which the views point into
  TextEncoding encoding = TextEncoding::Utf8;
  std::string newline;      // the file's own line terminator
  std::string_view header;  // the lines before the first key line
  TextRegistryIndex index;
  std::deque<std::string> addedText;  // of the sections added since, kept in place
  std::vector<AddedSection> added;
  // The value items that a later item of the same name in the same key
  // overrides, as regedit reads them, by where their text starts: kept as
  // they stand while their value lives, the later item holding the value.
  // Known for the keys read.
  std::unordered_set<const char*> overridden;

  std::string_view Heading(std::size_t section) const {
    const std::size_t start = index.sections[section];
    return text->View().substr(start, index.BodyOf(section) - start);
  }
  std::string_view Body(std::size_t section) const {
    const std::size_t body = index.BodyOf(section);
    return text->View().substr(body, index.EndOf(section) - body);
  }
};

}  // namespace mirabex::registry
