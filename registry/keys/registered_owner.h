#pragma once

// Writing back the registered owner and organization that start-up shows.

#include <string>
#include <string_view>

#include "registry/api/registry_path.h"

namespace mirabex::registry {

struct OwnerChange {
  bool written = false;  // both values
  std::string failure;   // why not, for the user, where the registry can tell
};

// Stores `owner` as RegisteredOwner and `organization` as
// RegisteredOrganization in the existing key at `keyFullPath`, in the 64-bit
// view from which start-up reads them. Both writes are attempted; written
// only when both were.
OwnerChange WriteRegisteredOwner(RegistryApi& registry, std::string_view keyFullPath, std::string_view owner,
                                 std::string_view organization, const FormatComplaint& complain);

}  // namespace mirabex::registry
