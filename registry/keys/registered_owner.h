#pragma once

// Writing back the registered owner and organization that start-up shows.

#include <string_view>

#include "registry/api/registry_path.h"

namespace mirabex::registry {

// Stores `owner` as RegisteredOwner and `organization` as
// RegisteredOrganization in the existing key at `keyFullPath`, in the 64-bit
// view from which start-up reads them. Both writes are attempted; true only
// when both were written.
bool WriteRegisteredOwner(RegistryApi& registry, std::string_view keyFullPath, std::string_view owner,
                          std::string_view organization, const FormatComplaint& complain);

}  // namespace mirabex::registry
