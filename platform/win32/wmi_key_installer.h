#pragma once

// The Windows product key installed through the management service: the
// product-activation class's SetProductKey, on each of its instances.

#include "platform/key_installer.h"

namespace mirabex::platform::win32 {

class WmiKeyInstaller final : public KeyInstaller {
 public:
  KeyInstallation Install(std::string_view ansiInstallString) override;
};

}  // namespace mirabex::platform::win32
