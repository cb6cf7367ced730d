#include "registry/search/search_match.h"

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

bool SameIgnoringCase(char a, char b) {
  static const std::array<unsigned char, 256> upper = UpperCaseBytes();
  return upper[static_cast<unsigned char>(a)] == upper[static_cast<unsigned char>(b)];
}

bool EqualAt(std::string_view text, std::size_t at, std::string_view part) {
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (!SameIgnoringCase(text[at + i], part[i])) return false;
  }
  return true;
}

}  // namespace

bool MatchesSearch(std::string_view text, std::string_view searchString, std::uint32_t flags) {
  if ((flags & kSearchWholeText) != 0) return text.size() == searchString.size() && EqualAt(text, 0, searchString);
  if (searchString.size() > text.size()) return false;
  for (std::size_t at = 0; at + searchString.size() <= text.size(); ++at) {
    if (EqualAt(text, at, searchString)) return true;
  }
  return false;
}

}  // namespace mirabex::registry
