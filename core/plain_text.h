#pragma once

// Small cuts of plain text that the registry formats, the registry reads and
// the file dialogs share.

#include <string>
#include <string_view>
#include <vector>

namespace mirabex::text {

// `text` without the characters of `blanks` it begins or ends with.
std::string_view Trim(std::string_view text, std::string_view blanks = " \t");

// `text` up to, not including, its first NUL; the whole text when it holds none.
std::string CutAtNul(std::string_view text);
// The same without a copy; inline, as the search cuts every name and text it lists.
inline std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

// `psLine` with every occurrence of `psRemoveStr` removed (compared exactly),
// including those that the removals bring together.
std::string Strip(std::string_view psLine, std::string_view psRemoveStr);

// `text` split at every `separator`, empty parts kept; an empty text has no
// parts at all.
std::vector<std::string> Split(std::string_view text, char separator);

}  // namespace mirabex::text
