#include "registry/text/text_registry_dialect.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "registry/tree/key_node.h"

namespace mirabex::registry {

std::string SplitKeyNames(std::string_view path, std::vector<std::string>& names) {
  std::vector<std::string_view> split;
  std::string error = SplitKeyNames(path, split);
  if (error.empty()) names.insert(names.end(), split.begin(), split.end());
  return error;
}

namespace {

// Where the first backslash from `at` on lies, or the path's size. Eight
// bytes are tested at a time, without a library call: every key line of a
// file is split, and most names are short.
std::size_t NextBackslash(std::string_view path, std::size_t at) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  constexpr std::uint64_t kBackslashes = kOnes * '\\';
  for (std::uint64_t word = 0; at + 8 <= path.size(); at += 8) {
    std::memcpy(&word, path.data() + at, sizeof word);
    const std::uint64_t zeroWhereBackslash = word ^ kBackslashes;
    if (((zeroWhereBackslash - kOnes) & ~zeroWhereBackslash & kHighBits) != 0) break;
  }
  while (at < path.size() && path[at] != '\\') ++at;
  return at;
}

}  // namespace

// In one pass over the path.
std::string SplitKeyNames(std::string_view path, std::vector<std::string_view>& names) {
  if (path.empty()) return {};
  const std::size_t first = names.size();
  for (std::size_t start = 0;;) {
    const std::size_t end = NextBackslash(path, start);
    names.push_back(path.substr(start, end - start));
    if (end == path.size()) break;
    start = end + 1;
  }
  // The depth is refused before a name is.
  if (names.size() - first > kMaxKeyDepth) {
    return "a key nested deeper than the " + std::to_string(kMaxKeyDepth) + " levels Windows allows";
  }
  // The names hold no backslash, split as they are: what is left to check of a reachable name.
  const bool reachable = std::all_of(names.begin() + static_cast<std::ptrdiff_t>(first), names.end(),
                                     [](std::string_view name) { return !name.empty() && name.front() != '\0'; });
  return reachable ? std::string() : std::string(kUnreachableKeyName);
}

}  // namespace mirabex::registry
