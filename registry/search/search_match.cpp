#include "registry/search/search_match.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/ansi_text.h"

namespace mirabex::registry {
namespace {

// Every ANSI byte's upper-case byte, from the code page's own case rules; a
// letter whose upper case the code page lacks stays as it is.
std::array<unsigned char, 256> UpperCaseBytes() {
  std::array<unsigned char, 256> table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte) {
    const std::string original(1, static_cast<char>(byte));
    const std::string upper = ansi::FromUtf8(ansi::UpperCaseUtf8(ansi::ToUtf8(original)));
    const bool kept = upper.size() == 1 && (upper[0] != ansi::kSubstitute || original[0] == ansi::kSubstitute);
    table[byte] = static_cast<unsigned char>(kept ? upper[0] : original[0]);
  }
  return table;
}

using UpperCaseTable = std::array<unsigned char, 256>;

const UpperCaseTable& UpperCase() {
  static const UpperCaseTable upper = UpperCaseBytes();
  return upper;
}

bool SameIgnoringCase(const UpperCaseTable& upper, char a, char b) {
  return upper[static_cast<unsigned char>(a)] == upper[static_cast<unsigned char>(b)];
}

bool EqualAt(const UpperCaseTable& upper, std::string_view text, std::size_t at, std::string_view part) {
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (!SameIgnoringCase(upper, text[at + i], part[i])) return false;
  }
  return true;
}

}  // namespace

// The sizes are compared first: most texts differ in theirs.
bool MatchesSearch(std::string_view text, std::string_view searchString, std::uint32_t flags) {
  if ((flags & kSearchWholeText) != 0) {
    return text.size() == searchString.size() && EqualAt(UpperCase(), text, 0, searchString);
  }
  if (searchString.size() > text.size()) return false;
  const UpperCaseTable& upper = UpperCase();
  for (std::size_t at = 0; at + searchString.size() <= text.size(); ++at) {
    if (EqualAt(upper, text, at, searchString)) return true;
  }
  return false;
}

bool CanMatchTextOf(std::string_view characters, std::string_view searchString) {
  const UpperCaseTable& upper = UpperCase();
  return std::ranges::all_of(searchString, [&](char wanted) {
    return std::ranges::any_of(characters, [&](char given) { return SameIgnoringCase(upper, wanted, given); });
  });
}

}  // namespace mirabex::registry
