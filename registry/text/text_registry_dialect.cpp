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

std::string SplitKeyNames(std::string_view path, std::vector<std::string_view>& names) {
  if (path.empty()) return {};
  const std::size_t first = names.size();
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(path.find('\\', start), path.size());
    names.push_back(path.substr(start, end - start));
    if (end == path.size()) break;
    start = end + 1;
  }
  // In one pass over the path, as every key line of a file is split; the depth is refused before a name is.
  if (names.size() - first > kMaxKeyDepth) {
    return "a key nested deeper than the " + std::to_string(kMaxKeyDepth) + " levels Windows allows";
  }
  const bool reachable = std::all_of(names.begin() + static_cast<std::ptrdiff_t>(first), names.end(),
                                     [](std::string_view name) { return IsReachableKeyName(name); });
  return reachable ? std::string() : std::string(kUnreachableKeyName);
}

}  // namespace mirabex::registry
