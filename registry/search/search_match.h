#pragma once

// What counts as a match in a registry search: a whole text equal to the
// search text, or one containing it, either way without regard to case.
// Texts are ANSI.

#include <cstdint>
#include <string_view>

namespace mirabex::registry {

// The search flags, any combination. Key names are always searched.
inline constexpr std::uint32_t kSearchValueNames = 1;
inline constexpr std::uint32_t kSearchValueData = 2;
inline constexpr std::uint32_t kSearchWholeText = 4;

// With kSearchWholeText in `flags`: `text` equals `searchString`; otherwise
// `text` contains it (an empty search text is in every text).
bool MatchesSearch(std::string_view text, std::string_view searchString, std::uint32_t flags);

// False when no text made of `characters` alone matches `searchString`,
// whatever the flags: a character of it is none of them in any case. True
// otherwise, an empty search text included.
bool CanMatchTextOf(std::string_view characters, std::string_view searchString);

}  // namespace mirabex::registry
