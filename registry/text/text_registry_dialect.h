#pragma once

// What tells the registry's text formats apart besides their values: how a
// key line names its key, how a section for a new key begins, and which other
// lines a key may carry. The .reg formats and Wine's format each provide one.

#include <string>
#include <string_view>
#include <vector>

#include "registry/api/registry_api.h"
#include "registry/text/text_registry_format.h"

namespace mirabex::registry {

struct KeyLocation {
  HKey root = 0;
  std::vector<std::string> names;  // UTF-8, from the root down
};

class TextRegistryDialect {
 public:
  virtual ~TextRegistryDialect() = default;

  virtual TextRegistryFormat Format() const = 0;

  // Reads a key line (it begins with '['). Returns the empty text, or the reason.
  virtual std::string ParseKeyLine(std::string_view line, KeyLocation& key) const = 0;

  // The root, and the path below it (empty for the root itself), of a key
  // line whose names stand in it as they are, so that they can be read where
  // they stand: false for a format that escapes them, and for a line that is
  // not well formed as far as its root, which ParseKeyLine then tells.
  virtual bool KeyPathInPlace(std::string_view, HKey&, std::string_view&) const { return false; }

  // The lines that open a section for a key first filled after loading, each
  // ending in `newline`.
  virtual std::string NewSectionHeading(const KeyLocation& key, std::string_view newline) const = 0;

  // True for a line the format keeps beside keys, values and comments.
  virtual bool IsOptionLine(std::string_view line) const = 0;
};

// Splits a key path at its backslashes. The empty text when it could, else why
// not: a name in it is empty or otherwise no path could reach it (see
// IsReachableKeyName), or it nests deeper than Windows does.
std::string SplitKeyNames(std::string_view path, std::vector<std::string>& names);
// The same, each name left where it stands in `path`.
std::string SplitKeyNames(std::string_view path, std::vector<std::string_view>& names);

inline constexpr std::string_view kUnreachableKeyName = "a key name that is empty or begins with a NUL character";

}  // namespace mirabex::registry
