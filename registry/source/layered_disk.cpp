#include "registry/source/layered_disk.h"

#include <algorithm>
#include <system_error>

namespace mirabex::registry {

namespace fs = std::filesystem;

std::string UnreadableLayer(const fs::path& file, const std::vector<fs::path>& children, const std::string& reason) {
  if (children.empty()) return UnreadableImage(file.string(), reason);
  return children.back().string() + ": its parent " + file.string() + " cannot be read: " + reason;
}

fs::path ParentBeside(const fs::path& child, const std::string& recorded) {
  const std::size_t slash = recorded.find_last_of("/\\");
  return child.parent_path() / (slash == std::string::npos ? recorded : recorded.substr(slash + 1));
}

std::string RefusedParent(const std::vector<fs::path>& children, const fs::path& parent) {
  const std::string child = children.back().string();
  std::error_code error;
  if (!fs::is_regular_file(parent, error)) {
    return child + ": its parent " + parent.string() +
           " is missing (a differencing image is read through its parent, looked for beside it)";
  }
  const bool inChain = std::any_of(children.begin(), children.end(), [&](const fs::path& known) {
    std::error_code unknown;
    return fs::equivalent(known, parent, unknown);
  });
  if (inChain) return child + ": its parent " + parent.string() + " is the image itself or one of its children";
  return {};
}

}  // namespace mirabex::registry
