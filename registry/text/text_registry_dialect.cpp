#include "registry/text/text_registry_dialect.h"

#include "registry/api/registry_path.h"
#include "registry/tree/key_node.h"

namespace mirabex::registry {

std::string SplitKeyNames(std::string_view path, std::vector<std::string>& names) {
  if (path.empty()) return {};
  const std::vector<std::string_view> split = KeyPathNames(path);
  if (split.size() > kMaxKeyDepth) {
    return "a key nested deeper than the " + std::to_string(kMaxKeyDepth) + " levels Windows allows";
  }
  names.reserve(names.size() + split.size());
  for (std::string_view name : split) {
    if (!IsReachableKeyName(name)) return std::string(kUnreachableKeyName);
    names.emplace_back(name);
  }
  return {};
}

}  // namespace mirabex::registry
