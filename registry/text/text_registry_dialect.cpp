#include "registry/text/text_registry_dialect.h"

#include <algorithm>

#include "registry/tree/key_node.h"

namespace mirabex::registry {

bool SplitKeyNames(std::string_view path, std::vector<std::string>& names) {
  if (path.empty()) return true;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(path.find('\\', start), path.size());
    const std::string_view name = path.substr(start, end - start);
    if (!IsReachableKeyName(name)) return false;
    names.emplace_back(name);
    if (end == path.size()) return true;
    start = end + 1;
  }
}

}  // namespace mirabex::registry
