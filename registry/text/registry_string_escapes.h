#pragma once

// The escaped strings of the registry's text formats. A .reg file escapes
// only the backslash and the quote (and, as Windows' tools read them, \n, \r
// and \0). Wine escapes as C does: \a \b \e \f \n \r \t \v, octal \NNN, hex
// \xNNNN (one to four digits) for every character outside printable ASCII,
// and a backslash before the backslash and the format's delimiters.

#include <cstddef>
#include <string>
#include <string_view>

namespace mirabex::registry {

enum class EscapeStyle { RegFile, Wine };

struct EscapedText {
  std::u16string units;     // the text as UTF-16
  std::size_t end = 0;      // the offset of the closing delimiter in the input
  bool terminated = false;  // false: the input ended before the delimiter
};

// Reads escaped UTF-8 `text` up to the first unescaped `delimiter`.
EscapedText ParseEscaped(std::string_view text, char delimiter, EscapeStyle style);

// Writes `units` as UTF-8, escaped for `style`; `delimiters` are the
// characters that must be escaped besides the backslash.
std::string WriteEscaped(std::u16string_view units, EscapeStyle style, std::string_view delimiters);

}  // namespace mirabex::registry
