#pragma once

#include <string>

#include "registry/api/registry_api.h"

namespace mirabex::registry {

// The computer name a registry holds: ComputerName under the SYSTEM hive's
// current control set (CurrentControlSet, or the one Select\Current names).
// Empty when there is none.
std::string ComputerNameInRegistry(RegistryApi& registry);

}  // namespace mirabex::registry
