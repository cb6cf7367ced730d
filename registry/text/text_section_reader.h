#pragma once

// Reading the lines of a section below its key line: its values, its
// comments and the options its format keeps beside them.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "registry/text/text_lines.h"
#include "registry/text/text_registry_dialect.h"
#include "registry/tree/key_node.h"

namespace mirabex::registry {

struct SectionLineError {
  std::size_t line = 0;  // counting from 1 at the body's first line
  std::string reason;
};

// Reads `body`, handing each value to `value`. A line that is none of the
// above is left out, with the values it would have held; the first such is
// the result's, whose reason is empty when there is none.
SectionLineError ReadSectionBody(std::string_view body, const TextRegistryDialect& dialect,
                                 const std::function<void(RegistryValue&)>& value);

// "line N: reason", as a file's errors are given.
std::string LineError(std::size_t line, const std::string& reason);

// A line as an error message may quote it: one short line of text.
std::string QuotedLine(std::string_view line);

}  // namespace mirabex::registry
