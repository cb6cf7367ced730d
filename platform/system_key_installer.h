#pragma once

#include <memory>

#include "platform/key_installer.h"

namespace mirabex::platform {

// The platform's key installer: the management service on Windows; none
// elsewhere, where there is no such service to reach.
std::unique_ptr<KeyInstaller> MakeSystemKeyInstaller();

}  // namespace mirabex::platform
