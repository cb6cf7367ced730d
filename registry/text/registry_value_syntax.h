#pragma once

// The value lines both text formats share: "name"=DATA or @=DATA (the
// default value), where DATA is a quoted string, dword:XXXXXXXX, hex:BYTES
// (REG_BINARY), hex(T):BYTES (any type T, in hex) or, in Wine's files only,
// str(T):"string". A list of bytes continues on the next line after a
// trailing backslash. In a REGEDIT4 file the bytes of hex(T) for a string
// type are ANSI text; elsewhere they are the stored UTF-16LE.

#include <string>
#include <string_view>

#include "registry/text/text_lines.h"
#include "registry/text/text_registry_format.h"
#include "registry/tree/key_node.h"

namespace mirabex::registry {

// Reads the value that starts on `first` (a line beginning with '"' or '@'),
// taking continuation lines from `lines`. Fills `value`, its source text being
// every line it took. Returns the empty text, or the reason, which is the
// first line's.
std::string ParseValueLine(const TextLine& first, LineCursor& lines, TextRegistryFormat format, RegistryValue& value);

// True when the line `content` (without blanks about it) begins a value that
// ParseValueLine reads on into the next line: a list of bytes ending in a
// backslash. Tells where a value ends without reading it.
bool ValueContinues(std::string_view content, TextRegistryFormat format);

// The name of the value whose lines (as ParseValueLine read them, or
// FormatValueLine wrote them) are `lines`.
std::string ValueNameOf(std::string_view lines, TextRegistryFormat format);

// The lines that hold `value` in `format`, each ending in `newline`, laid out
// as the format's own tools write them.
std::string FormatValueLine(const RegistryValue& value, TextRegistryFormat format, std::string_view newline);

}  // namespace mirabex::registry
