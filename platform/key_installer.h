#pragma once

#include <string_view>
#include <vector>

namespace mirabex::platform {

// What installing a Windows product key through the system's management
// service gave: whether the service and its product-activation class could
// be reached, and for each instance of that class, in order, whether it
// accepted the key.
struct KeyInstallation {
  bool reached = false;
  std::vector<bool> accepted;
};

// Installs a Windows product key (25 characters, no dashes).
class KeyInstaller {
 public:
  virtual ~KeyInstaller() = default;
  virtual KeyInstallation Install(std::string_view ansiInstallString) = 0;
};

}  // namespace mirabex::platform
