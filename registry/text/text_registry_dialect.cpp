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
  // Split where they stand: every key line of a file is split.
  if (static_cast<std::size_t>(std::count(path.begin(), path.end(), '\\')) + 1 > kMaxKeyDepth) {
    return "a key nested deeper than the " + std::to_string(kMaxKeyDepth) + " levels Windows allows";
  }
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(path.find('\\', start), path.size());
    const std::string_view name = path.substr(start, end - start);
    if (!IsReachableKeyName(name)) return std::string(kUnreachableKeyName);
    names.emplace_back(name);
    if (end == path.size()) return {};
    start = end + 1;
  }
}

}  // namespace mirabex::registry
