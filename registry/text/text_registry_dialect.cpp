#include "registry/text/text_registry_dialect.h"

#include "registry/api/registry_path.h"
#include "registry/tree/key_node.h"

namespace mirabex::registry {

bool SplitKeyNames(std::string_view path, std::vector<std::string>& names) {
  if (path.empty()) return true;
  for (std::string_view name : KeyPathNames(path)) {
    if (!IsReachableKeyName(name)) return false;
    names.emplace_back(name);
  }
  return true;
}

}  // namespace mirabex::registry
