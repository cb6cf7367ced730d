#include "registry/text/text_registry_dialect.h"

#include <algorithm>

#include "registry/tree/key_node.h"

namespace mirabex::registry {

std::string SplitKeyNames(std::string_view path, std::vector<std::string>& names) {
  std::vector<std::string_view> split;
  std::string error = SplitKeyNames(path, split);
  if (error.empty()) names.insert(names.end(), split.begin(), split.end());
  return error;
}

// In one pass over the path, byte by byte, as every key line of a file is
// split and most names are short.
std::string SplitKeyNames(std::string_view path, std::vector<std::string_view>& names) {
  if (path.empty()) return {};
  const std::size_t first = names.size();
  std::size_t start = 0;
  for (std::size_t at = 0; at < path.size(); ++at) {
    if (path[at] != '\\') continue;
    names.push_back(path.substr(start, at - start));
    start = at + 1;
  }
  names.push_back(path.substr(start));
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
